#pragma once

#include <QRect>
#include <QSize>
#include <QString>

// Where a window stands on the screen, as the settings keep it. The shell
// copies it to and from its widgets; the arithmetic lives here so that it
// depends on nothing but the screen's rectangles.
struct TFormPlacement
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Maximised = false;

    bool operator==(const TFormPlacement&) const = default;
};

// How a panel is docked in its window; only panels docked to an edge keep a
// stored size.
enum TPanelAlign
{
    alNone,
    alTop,
    alBottom,
    alLeft,
    alRight,
    alClient,
    alCustom
};

// The built-in size of a window that has no stored placement, by its name
// in upper case.
QSize BuiltInWindowSize(const QString& Name);

// The built-in margin of a panel (its height when docked to the top or
// bottom, its width when docked left or right), by its name in upper case.
int BuiltInPanelMargin(const QString& Name, TPanelAlign Align);

// A window without a stored placement: its built-in size, shrunk to 80% of
// the screen in a direction where it does not fit, centred on the screen.
TFormPlacement DefaultFormPlacement(const QString& Name, const QSize& Screen);

// Moves and then shrinks the placement so that it lies within the virtual
// screen (the union of all monitors), 5 pixels in from an edge it crossed.
TFormPlacement FitFormToScreen(TFormPlacement Placement, const QRect& VirtualScreen);
