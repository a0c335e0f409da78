#include "controls/ReportTypes.h"

#include <array>

namespace {

struct TSystemColor
{
    TColor Color;
    std::uint32_t RGB;
};

// The values of the classic desktop scheme the views were designed on.
constexpr std::array<TSystemColor, 7> SystemColors{{
    {clHighlight, 0x0078D7},
    {clHighlightText, 0xFFFFFF},
    {clBtnFace, 0xF0F0F0},
    {clBtnShadow, 0xA0A0A0},
    {clGrayText, 0x6D6D6D},
    {clBtnText, 0x000000},
    {clBtnHighlight, 0xFFFFFF},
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
