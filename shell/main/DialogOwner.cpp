#include "shell/main/DialogOwner.h"

#include <QApplication>
#include <QWidget>

QWidget* DialogOwner()
{
    QWidget* window = QApplication::activeWindow();
    while (window && window->windowType() == Qt::SplashScreen)
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return window;
}
