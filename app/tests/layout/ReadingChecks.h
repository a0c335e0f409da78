#pragma once

#include "app/tests/layout/LayoutCheck.h"
#include "controls/FairReport.h"

#include <QPointer>

#include <optional>
#include <vector>

class QPaintDevice;
class TTextRecorder;

// The texts the grids within a widget draw, each with its cell's room,
// heard through the grids from the watch's making to its end: a window's
// as it is rendered, a view's as it prints.
class TGridTextWatch
{
public:
    explicit TGridTextWatch(QWidget& Parent);
    ~TGridTextWatch();
    TGridTextWatch(const TGridTextWatch&) = delete;
    TGridTextWatch& operator=(const TGridTextWatch&) = delete;

    struct TGridText
    {
        const TFairReport* Grid = nullptr;
        TDrawnCellText Text;
    };
    const std::vector<TGridText>& Texts() const { return FTexts; }

private:
    std::vector<QPointer<TFairReport>> FGrids;
    std::vector<TGridText> FTexts;
};

// What is wrong with the room a cell's text keeps, measured on the device
// it was drawn on: a text closer to its room's side than half a "0", so
// that it runs together with its neighbour's across the line between
// them. Nothing for a text that keeps its room.
std::optional<QString> CellRoomFault(const TDrawnCellText& Text, const QPaintDevice* Device);

// A cell as a failure names it: its band and column or row.
QString CellPlace(const TFairReport& Grid, const TDrawnCellText& Text);

// The checks of a window rendered onto Recorder, beyond each text's size,
// room and neighbours: tab bars that cut their captions, disabled controls
// that read as enabled, cells' texts on their borders and captions run
// together, fields whose drop-down leaves a strip of them showing, the
// labels of one editor in two sizes, plots drawn in a part of their panel
// and lists given room their neighbours lack.
void CheckReading(QWidget& Window, const TTextRecorder& Recorder, const TGridTextWatch& Cells,
                  std::vector<TLayoutFault>& Faults, const TLayoutFault& Where);
