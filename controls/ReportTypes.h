#pragma once

#include <QColor>

#include <cstdint>

// The report grid's enumerations and colours. The order of each
// enumeration's values is part of the grid's contract with the views.

enum TBandType
{
    btPageHeader,
    btTitle,
    btSubTitle,
    btGroupHeader,
    btColHeader,
    btData,
    btTotal,
    btPageFooter,
    btContinued,
    btFootNote
};
inline constexpr int BandTypeCount = btFootNote + 1;

// csDisplay cells are shown only; csEditable cells take the selection and
// the editor; csSelectable cells take the selection but are not edited.
enum TCellState
{
    csDisplay,
    csEditable,
    csSelectable
};

enum TCellStyle
{
    csText,
    csList,
    csCombo,
    csCheckBox,
    csDate,
    csDate1
};

enum TCellAlignment
{
    caLeft,
    caCenterLeft,
    caCenter,
    caCenterRight,
    caRight
};

enum TReportPaging
{
    rpButton,
    rpTab,
    rpScroll,
    rpNone
};

enum TTabAction
{
    taRight,
    taDown,
    taNone,
    taBlur
};

enum TPrintDestType
{
    dtScreen,
    dtPrinter,
    dtExternal
};

// A colour as the views give it: red in the lowest byte, then green, then
// blue (14745599 is pale yellow). Values with the top byte 0xFF name a
// system colour by its index.
using TColor = std::int32_t;

inline constexpr TColor SystemColor(int Index)
{
    return static_cast<TColor>(0xFF000000u | static_cast<std::uint32_t>(Index));
}

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clHighlight = SystemColor(13);
inline constexpr TColor clHighlightText = SystemColor(14);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clGrayText = SystemColor(17);
inline constexpr TColor clBtnText = SystemColor(18);
inline constexpr TColor clBtnHighlight = SystemColor(20);
inline constexpr TColor cl3DDkShadow = SystemColor(21);
inline constexpr TColor cl3DLight = SystemColor(22);

// The colour as painted. System colours take fixed values so that the grid
// looks the same on every desktop and in print.
QColor ColorToQColor(TColor Color);
// The colour's red, green and blue bytes as one 0xRRGGBB value.
std::uint32_t ColorToRGB(TColor Color);
