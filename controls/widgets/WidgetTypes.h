#pragma once

#include "controls/ReportTypes.h"

#include <QFont>
#include <QObject>
#include <QPainter>
#include <QString>

#include <functional>

// What the program's own controls share: their event types, a font with its
// colour, the system beep and small drawing helpers in the controls'
// conventions (rectangles exclude their right and bottom edges, lines their
// last point).

// An event that only names its sender.
using TNotifyEvent = std::function<void(QObject* Sender)>;
// A key pressed or released: the handler may change Key (0 swallows it).
using TKeyEvent = std::function<void(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)>;
// A character typed: the handler may change Key (a null character swallows it).
using TKeyPressEvent = std::function<void(QObject* Sender, QChar& Key)>;

// The modifier keys and mouse buttons held at a click or key release.
struct TShiftState
{
    Qt::KeyboardModifiers Keys = Qt::NoModifier;
    Qt::MouseButtons Buttons = Qt::NoButton;

    bool Empty() const { return Keys == Qt::NoModifier && Buttons == Qt::NoButton; }
    bool operator==(const TShiftState&) const = default;
};

// A font as the controls take it: face, size and style, and its colour.
struct TControlFont
{
    QFont Font;
    TColor Color = clWindowText;

    bool operator==(const TControlFont&) const = default;
};

// Arial at a size in points, the controls' usual font.
QFont ArialFont(int PointSize, bool Bold = false);

// The system beep. Tests replace it with a hook that counts; SetBeepHook
// returns the hook it replaces, and an empty hook restores the real beep.
using TBeepHook = std::function<void()>;
void SystemBeep();
TBeepHook SetBeepHook(TBeepHook Hook);

// The nearest integer, halves going to the even neighbour.
int Nearest(double Value);

// Fills Left..Right - 1 by Top..Bottom - 1.
void FillArea(QPainter& Canvas, int Left, int Top, int Right, int Bottom, TColor Color);
// A row of pixels from X1 to X2 - 1.
void HorzLine(QPainter& Canvas, int X1, int X2, int Y, TColor Color);
// A column of pixels from Y1 to Y2 - 1.
void VertLine(QPainter& Canvas, int X, int Y1, int Y2, TColor Color);
// A one-pixel edge inside the rectangle: top and left in TopLeft, bottom
// and right in BottomRight.
void DrawEdge(QPainter& Canvas, const QRect& Rect, TColor TopLeft, TColor BottomRight);
