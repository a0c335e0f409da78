#include "shell/main/DialogOwner.h"

#include <QApplication>
#include <QWidget>

namespace {

// The window a dialog or a splash stands over; nullptr for a main window.
QWidget* OwnerWindow(const QWidget* Window)
{
    return Window->parentWidget() ? Window->parentWidget()->window() : nullptr;
}

bool StaysOnTop(const QWidget* Window)
{
    return Window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// Whether Window stays on top, or stands over a window that does.
bool AboveOthers(const QWidget* Window)
{
    for (const QWidget* window = Window; window; window = OwnerWindow(window))
        if (StaysOnTop(window))
            return true;
    return false;
}

// A window of the program's own that stays on top and is shown; a splash
// frees itself on its timer and owns nothing.
QWidget* ShownOnTop()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if ((type == Qt::Window || type == Qt::Dialog) && StaysOnTop(window) && window->isVisible() &&
            !window->isMinimized())
            return window;
    }
    return nullptr;
}

} // namespace

QWidget* ActiveOwner()
{
    QWidget* window = QApplication::activeWindow();
    while (window && window->windowType() == Qt::SplashScreen)
        window = OwnerWindow(window);
    return window;
}

QWidget* DialogOwner()
{
    QWidget* active = ActiveOwner();
    if (active && AboveOthers(active))
        return active;
    if (QWidget* top = ShownOnTop())
        return top;
    return active;
}
