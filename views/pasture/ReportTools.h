#pragma once

#include "controls/ReportTypes.h"

#include <QString>

#include <functional>

class TCalendar;
class TFairReport;
class TPlan;
class TPlotFrame;
class QPainter;
class TReportCell;
class TReportCellDraw;
class TUndoObject;

// The scenario a pasture report of Object shows: a plan itself, a farm's
// Actual scenario or else its Plan; nullptr for anything else.
TPlan* ShownScenario(TUndoObject* Object);

// A piece of a chart's line from (X0, Y0) to (X1, Y1) in Color, x in days
// from the display range's first day.
struct TChartSegment
{
    float X0 = 0;
    float Y0 = 0;
    float X1 = 0;
    float Y1 = 0;
    TColor Color = 0;
};

// Sets a chart's bottom axis to the display range: true months from its
// first month and year, in days.
void SetDisplayAxis(TPlotFrame& Plot, const TCalendar* Calendar);

// The look of a legend cell of a plot group: basic, not shrunk, left
// aligned, grey with a bottom edge on the screen, white without frame when
// printing; the left edge on the first column, the right on the last.
void InitLegendCell(TReportCell& ACell, int LastCol, bool LastRow);

// The look of a plot group's data cell, and the chart's, for the screen
// (grey, dotted grid) or printing (white, solid grid).
void InitPlotCell(TReportCell& ACell, TPlotFrame& Plot);

// Paints Plot into a grid cell for printing: the cell, then the chart over
// the cell's whole rectangle with Series drawn clipped to its plot area.
void PaintCellChart(TReportCellDraw& ACell, TPlotFrame& Plot, const std::function<void(QPainter&)>& Series);

// A report grid's tab for a view class for the run of the program: the
// tab selected when the last view of the class closed.
class TRememberedGroup
{
public:
    // Selects the remembered tab, when the grid has it.
    void Restore(TFairReport& Report) const;
    void Store(const TFairReport& Report) { FGroup = ReportSelGroup(Report); }

private:
    static int ReportSelGroup(const TFairReport& Report);
    int FGroup = 0;
};

class TFarmPeriodList;
class TFrameReport;
class TModelPeriodList;

// The pasture model's periods of what a report shows: the all-farms Actual
// aggregate's for the farm data root, else those of ShownScenario.
TModelPeriodList* ShownModelPeriods(TUndoObject* Object);
// The farm periods: the all-farms Actual aggregate's, an enterprise's or a
// block's own, else those of ShownScenario.
TFarmPeriodList* ShownFarmPeriods(TUndoObject* Object);
// The farm data root is shown: "Combined " captions and the range warning.
bool ShowsAllFarms(TUndoObject* Object);
// For the farm data root, the view's caption begins "Combined " and, where
// farms do not cover the range, its foot note's one row warns of it.
void MarkAllFarms(TFrameReport& View, TUndoObject* Object);

// Runs a view's model reading at its refresh. A model that cannot run
// raises its error the first time only: the refreshes that follow (the
// window's after each change) leave the view empty without repeating the
// message until the model runs again. Answers whether the reading ran.
class TModelErrorOnce
{
public:
    bool Run(const std::function<void()>& Read);

private:
    QString FLastError;
};
