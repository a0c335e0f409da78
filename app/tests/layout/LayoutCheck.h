#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class QFont;
class QWidget;

// What a window shows wrong, as a user would see it.
enum TLayoutCheck
{
    // A text drawn below the smallest size that reads (6 points).
    lkSmallText,
    // A text reaching out of its room (its cell, widget or legend item)
    // without being cut with "..." or elided.
    lkOutOfRoom,
    // Two texts drawn over each other.
    lkOverlap,
    // A text partly under another widget painted over it.
    lkCovered,
    // A tab's caption cut, or two tabs of one bar reading alike: a bar
    // scrolls to tabs it has no room for rather than cut their captions.
    lkTabCut,
    // A disabled control's text drawn in the colour it has enabled.
    lkReadsEnabled,
    // A cell's text on its border, or two texts too close to read apart (a
    // printed chart's caption on its tick labels).
    lkNoRoom,
    // A field's drop-down leaving a strip of the field's box showing.
    lkFieldFrame,
    // The labels of one editor drawn in different sizes.
    lkMixedSizes,
    // A plot drawn in a part of its panel, or a list given room that its
    // neighbour lacks.
    lkRoomUnused,
    // A printed text cut, shrunk below the print size or out of its room.
    lkPrintCut,
    // Two different full texts cut to read the same in one grid column or
    // header row, button bar, legend, tab bar or list.
    lkReadAlike,
    // A tree, list, grid or plot too small to use.
    lkCollapsed,
    // A text cut short with nothing to show it: no "..." where it ends, and
    // not the lines of a caption broken between words.
    lkCutBare,
    // A selected cell's text drawn smaller, or shorter, than it reads beside
    // the cells of its row.
    lkShrunk,
    // A text too near in colour to what lies under it to be read.
    lkFaint,
    // The captions of one page in more than one size, a drop-down's list
    // in another size than its box, or a printed chart's texts, or a text of
    // a printed table, in another size than its table's.
    lkUnevenSizes,
    // A field's text off the middle of its box, a unit drawn inside it, or
    // a picture of the screen's (a toggle, a glyph) on a printed table's
    // header.
    lkMisplaced,
    // A widget cut off by its parent with no scroll bar to reach the rest.
    lkUnreachable,
    // The window changed its own width.
    lkWidened,
    // A view on the screen changed by printing it.
    lkPrintChanged,
    // Two fields one above the other whose boxes overlap: a field grown
    // with its text (a list as high as its list shows) run into the next.
    lkFieldOverlap,
};

// The check's name, as a failure and the table of known failures name it.
QString CheckName(TLayoutCheck Check);

// Where a widget lies, as a failure names it: its own name, or its nearest
// named ancestor's and its class.
QString PlaceOf(const QWidget* Widget);

// One failure: where (the view or screen, the node, the setting), which
// check, the place in the window (a widget by its name, a grid's column or
// header row) and the text there at fault, and what was measured.
struct TLayoutFault
{
    QString View;
    QString Node;
    QString Setting;
    TLayoutCheck Check = lkSmallText;
    QString Place;
    QString Text;
    QString Detail;

    // "Scenario: Sales on Farm / Plan at 1000x800 A+ twice, help open:
    // small text: FairReport data column 4: "33.2" drawn at 4 pt, row 4"
    QString Line() const;
};

// Where the checks put their faults, each at the view, node and setting of
// Where.
struct TCheckSink
{
    std::vector<TLayoutFault>& Faults;
    const TLayoutFault& Where;

    void Add(TLayoutCheck Check, const QString& Place, const QString& Text, const QString& Detail) const
    {
        TLayoutFault fault = Where;
        fault.Check = Check;
        fault.Place = Place;
        fault.Text = Text;
        fault.Detail = Detail;
        Faults.push_back(fault);
    }
};

// The smallest a pane that lists or plots still serves: a list shows its
// picture and at least the first ListLetters letters of its longest item,
// a plot is PlotWidth by PlotHeight pixels, a grid shows GridRows rows.
struct TUsableSizes
{
    static constexpr int ListLetters = 8;
    static constexpr int PlotWidth = 150;
    static constexpr int PlotHeight = 100;
    static constexpr int GridRows = 2;
};

// The faults of everything a window shows, found by rendering it onto a
// device that records each text it draws (its font, its box and its room)
// and each area painted over, and by reading the window's widgets: the
// grids' cells through their cell protocol, the full captions of buttons,
// legends, tabs and lists. View, Node and Setting name where each fault is.
std::vector<TLayoutFault> CheckLayout(QWidget& Window, const QString& View, const QString& Node,
                                      const QString& Setting);

// Where a widget lies, as a failure names it: its own name, or its nearest
// named ancestor's and its class.
QString LayoutPlace(const QWidget* Widget);
// A font's size in points, one given in pixels at the screen's resolution.
double LayoutPoints(const QFont& Font);

// The smallest size a text may be drawn in, in points.
inline constexpr double SmallestTextPoints = 6.0;
