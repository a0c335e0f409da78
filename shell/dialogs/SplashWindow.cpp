/*
 * Shows a splash that closes itself: a show event fills the labels through ShowVersion and starts
 * a single-shot timer, whose timeout closes the window.
 */
#include "shell/dialogs/SplashWindow.h"

#include "shell/main/Guard.h"

#include <QTimer>

TSplashWindow::TSplashWindow(QWidget* Parent, const char* Name)
    : QWidget(Parent, Qt::SplashScreen | Qt::FramelessWindowHint), FTimer1(new QTimer(this))
{
    setObjectName(QLatin1String(Name));
    FTimer1->setObjectName(QStringLiteral("Timer1"));
    FTimer1->setInterval(1500);
    FTimer1->setSingleShot(true);
    connect(FTimer1, &QTimer::timeout, this, [this] { RunGuarded([this] { Timer1Timer(); }); });
}

void TSplashWindow::showEvent(QShowEvent* Event)
{
    QWidget::showEvent(Event);
    RunGuarded([this] { FormShow(); });
}

void TSplashWindow::FormShow()
{
    ShowVersion();
    // Starting a timer that still runs begins its 1500 ms again, so a repeated show gets the full
    // time.
    FTimer1->start();
}

void TSplashWindow::Timer1Timer()
{
    FTimer1->stop();
    close();
}
