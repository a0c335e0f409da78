#include "shell/events/EditorLook.h"

#include <QWidget>

void PaintBackground(QWidget* Widget, TColor Color)
{
    Widget->setAutoFillBackground(true);
    QPalette palette = Widget->palette();
    palette.setColor(QPalette::Window, ColorToQColor(Color));
    Widget->setPalette(palette);
}

void PaintText(QWidget* Widget, TColor Color)
{
    QPalette palette = Widget->palette();
    palette.setColor(QPalette::WindowText, ColorToQColor(Color));
    Widget->setPalette(palette);
}
