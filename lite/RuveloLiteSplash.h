#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

// The Lite edition's picture with its version, shown for a second and a half
// while the main window opens. The caller sets the product and version,
// shows it, and it closes itself when its timer runs out.
class TfrmRuveloLiteSplash : public QWidget
{
public:
    static constexpr int SplashWidth = 500;
    static constexpr int SplashHeight = 255;

    explicit TfrmRuveloLiteSplash(QWidget* Parent = nullptr);

    // Kept, not shown.
    const QString& Product() const { return FProduct; }
    void SetProduct(const QString& Value) { FProduct = Value; }
    const QString& Version() const { return FVersion; }
    void SetVersion(const QString& Value) { FVersion = Value; }

    // "version " and the version, then the timer starts.
    void FormShow();
    // Stops the timer and closes the window.
    void Timer1Timer();

    QLabel* Image1() const { return FImage1; }
    QLabel* lblVersion() const { return FlblVersion; }
    QTimer* Timer1() const { return FTimer1; }

protected:
    void showEvent(QShowEvent* Event) override;

private:
    QString FProduct;
    QString FVersion;
    QLabel* FImage1;
    QLabel* FlblVersion;
    QTimer* FTimer1;
};

// The picture: a pale sky over green hills, the edition's name at the top
// left, in a navy frame; the version stands below the name.
QPixmap LiteSplashPicture();
