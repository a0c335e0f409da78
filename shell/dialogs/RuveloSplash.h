#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

// A borderless window with the product logo, the product's name and the
// version, that closes itself a second and a half after it is shown.
class TfrmRuveloSplash : public QWidget
{
public:
    explicit TfrmRuveloSplash(QWidget* Parent = nullptr);

    const QString& Product() const { return FProduct; }
    void SetProduct(const QString& Value) { FProduct = Value; }
    // The version as given; the window shows it from its second character.
    const QString& Version() const { return FVersion; }
    void SetVersion(const QString& Value) { FVersion = Value; }

    // The product and version, then the timer starts.
    void FormShow();
    // Stops the timer and closes the window.
    void Timer1Timer();

    QLabel* Image1() const { return FImage1; }
    QLabel* Label1() const { return FLabel1; }
    QLabel* lblProduct() const { return FlblProduct; }
    QLabel* lblVersion() const { return FlblVersion; }
    QTimer* Timer1() const { return FTimer1; }

protected:
    void showEvent(QShowEvent* Event) override;

private:
    QString FProduct;
    QString FVersion;
    QLabel* FImage1;
    QLabel* FLabel1;
    QLabel* FlblProduct;
    QLabel* FlblVersion;
    QTimer* FTimer1;
};
