#pragma once

#include "shell/dialogs/SplashWindow.h"

class QLabel;

// The program's splash: the product logo over its tagline, the product's
// name and the version below, the version shown from its second character.
class TfrmRuveloSplash : public TSplashWindow
{
public:
    explicit TfrmRuveloSplash(QWidget* Parent = nullptr);

    QLabel* Image1() const { return FImage1; }
    QLabel* Label1() const { return FLabel1; }
    QLabel* lblProduct() const { return FlblProduct; }
    QLabel* lblVersion() const { return FlblVersion; }

protected:
    void ShowVersion() override;

private:
    QLabel* FImage1;
    QLabel* FLabel1;
    QLabel* FlblProduct;
    QLabel* FlblVersion;
};
