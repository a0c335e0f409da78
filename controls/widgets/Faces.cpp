#include "controls/widgets/Faces.h"

#include "controls/ReportTypes.h"

#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The relative luminance of a colour, 0 for black to 1 for white.
double Luminance(const QColor& Color)
{
    const auto channel = [](double Value) {
        return Value <= 0.03928 ? Value / 12.92 : std::pow((Value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(Color.redF()) + 0.7152 * channel(Color.greenF()) +
           0.0722 * channel(Color.blueF());
}

// How far apart two colours read, 1 for the same to 21 for black on white.
double FaceContrast(const QColor& A, const QColor& B)
{
    const double a = Luminance(A);
    const double b = Luminance(B);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace

QColor GreyedTextOn(const QColor& Face)
{
    const QColor grey = ColorToQColor(clGrayText);
    static const double wanted = FaceContrast(grey, ColorToQColor(clBtnFace));
    if (FaceContrast(grey, Face) >= wanted)
        return grey;
    // Away from the face: darker on a face lighter than the grey, lighter
    // on a darker one, step by step until it reads as the desktop's does.
    const int step = Luminance(Face) >= Luminance(grey) ? -1 : 1;
    for (int level = grey.red(); level >= 0 && level <= 255; level += step) {
        const QColor candidate(level, level, level);
        if (FaceContrast(candidate, Face) >= wanted)
            return candidate;
    }
    return step < 0 ? QColor(Qt::black) : QColor(Qt::white);
}

void SetFace(QWidget& Widget, const QColor& Face)
{
    QPalette palette = Widget.palette();
    palette.setColor(QPalette::Window, Face);
    const QColor greyed = GreyedTextOn(Face);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, greyed);
    Widget.setPalette(palette);
}

void FillFace(QWidget& Widget, const QColor& Face)
{
    Widget.setAutoFillBackground(true);
    SetFace(Widget, Face);
}
