#include "shell/events/EditorLook.h"

#include "controls/widgets/Faces.h"

#include <QWidget>

void PaintBackground(QWidget* Widget, TColor Color)
{
    FillFace(*Widget, ColorToQColor(Color));
}

void PaintText(QWidget* Widget, TColor Color)
{
    // The enabled looks only: a disabled control keeps the greyed text
    // that tells it is disabled.
    QPalette palette = Widget->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, ColorToQColor(Color));
    Widget->setPalette(palette);
}
