/*
 * Carries a window's geometry and maximised state to and from the store under a given name.
 */
#include "shell/frames/WindowPlacement.h"

#include "core/app/FormPlacement.h"
#include "core/app/RuveloPersist.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void RestoreWindowPlacement(QWidget& Window, const QString& Name)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, a 1024 by 768 area stands in for both rectangles.
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect virtualScreen = screen ? screen->virtualGeometry() : available;
    const TFormPlacement placement = RuveloPersist().LoadForm(Name, available.size(), virtualScreen);
    // Set before maximising, so that the stored rectangle is what the window returns to
    // afterwards.
    Window.setGeometry(placement.Left, placement.Top, placement.Width, placement.Height);
    if (placement.Maximised)
        Window.setWindowState(Window.windowState() | Qt::WindowMaximized);
}

void SaveWindowPlacement(const QWidget& Window, const QString& Name)
{
    TFormPlacement placement;
    // While maximised, geometry() is the maximised rectangle; normalGeometry() keeps the one to
    // restore.
    const QRect normal = Window.isMaximized() ? Window.normalGeometry() : Window.geometry();
    placement.Left = normal.left();
    placement.Top = normal.top();
    placement.Width = normal.width();
    placement.Height = normal.height();
    placement.Maximised = Window.isMaximized();
    RuveloPersist().SaveForm(Name, placement);
}
