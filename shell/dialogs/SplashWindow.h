#pragma once

#include <QString>
#include <QWidget>

class QTimer;

// A borderless window shown while the program opens, that closes itself a
// second and a half after it is shown. The caller sets the product and the
// version before it shows it; each splash shows them in its own labels.
class TSplashWindow : public QWidget
{
public:
    const QString& Product() const { return FProduct; }
    void SetProduct(const QString& Value) { FProduct = Value; }
    const QString& Version() const { return FVersion; }
    void SetVersion(const QString& Value) { FVersion = Value; }

    // The product and version, then the timer starts.
    void FormShow();
    // Stops the timer and closes the window.
    void Timer1Timer();

    QTimer* Timer1() const { return FTimer1; }

protected:
    TSplashWindow(QWidget* Parent, const char* Name);
    void showEvent(QShowEvent* Event) override;
    // Puts the product and the version into the splash's labels.
    virtual void ShowVersion() = 0;

private:
    QString FProduct;
    QString FVersion;
    QTimer* FTimer1;
};
