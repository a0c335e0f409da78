#pragma once

#include "shell/dialogs/SplashWindow.h"

class QLabel;

// The Lite edition's picture with its version, shown for a second and a half
// while the main window opens. The caller sets the product and version,
// shows it, and it closes itself when its timer runs out.
class TfrmRuveloLiteSplash : public TSplashWindow
{
public:
    static constexpr int SplashWidth = 500;
    static constexpr int SplashHeight = 255;

    explicit TfrmRuveloLiteSplash(QWidget* Parent = nullptr);

    QLabel* Image1() const { return FImage1; }
    QLabel* lblVersion() const { return FlblVersion; }

protected:
    // "version " and the version; the product is kept, not shown.
    void ShowVersion() override;

private:
    QLabel* FImage1;
    QLabel* FlblVersion;
};

// The picture: a pale sky over green hills, the edition's name at the top
// left, in a navy frame; the version stands below the name.
QPixmap LiteSplashPicture();
