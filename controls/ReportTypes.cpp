#include "controls/ReportTypes.h"

#include <array>

namespace {

struct TSystemColor
{
    TColor Color;
    std::uint32_t RGB;
};

// The values of the classic desktop scheme the views were designed on: the
// button face is 192, 192, 192, so that a pressed button's face lightened
// halfway to white is 224, 224, 224.
constexpr std::array<TSystemColor, 11> SystemColors{{
    {clWindow, 0xFFFFFF},
    {clWindowText, 0x000000},
    {clHighlight, 0x0078D7},
    {clHighlightText, 0xFFFFFF},
    {clBtnFace, 0xC0C0C0},
    {clBtnShadow, 0x808080},
    {clGrayText, 0x808080},
    {clBtnText, 0x000000},
    {clBtnHighlight, 0xFFFFFF},
    {cl3DDkShadow, 0x404040},
    {cl3DLight, 0xE0E0E0},
}};

} // namespace

std::uint32_t ColorToRGB(TColor Color)
{
    const auto value = static_cast<std::uint32_t>(Color);
    if ((value & 0xFF000000u) != 0) {
        for (const TSystemColor& system : SystemColors) {
            if (system.Color == Color)
                return system.RGB;
        }
        return 0;
    }
    const std::uint32_t red = value & 0xFF;
    const std::uint32_t green = (value >> 8) & 0xFF;
    const std::uint32_t blue = (value >> 16) & 0xFF;
    return (red << 16) | (green << 8) | blue;
}

QColor ColorToQColor(TColor Color)
{
    return QColor::fromRgb(ColorToRGB(Color));
}
