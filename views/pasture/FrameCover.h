#pragma once

#include "controls/ReportTypes.h"
#include "shell/frames/FramePlotReport.h"
#include "views/pasture/ReportTools.h"

#include <memory>
#include <vector>

class QPainter;
class QSplitter;
class TFrameCoverEvents;
class TLegendPanel;
class TPlan;
class TPlotFrame;
class TPlotPanel;
class TReportCell;
class TReportCellDraw;
class TReportCellEdit;

// What the cover chart draws: the forecast cover as sloped bars over the
// model's periods, the minimum cover of each period in the period's colour
// (blue feasible, red not) and a dot at each measurement of enough cover.
// Days count from the display range's first day.
struct TCoverSeries
{
    struct TBar
    {
        float X0 = 0;
        float Y0 = 0;
        float X1 = 0;
        float Y1 = 0;
    };
    using TSegment = TChartSegment;
    struct TMarker
    {
        float X = 0;
        float Y = 0;
    };

    std::vector<TBar> Cover;
    std::vector<TSegment> Minimum;
    std::vector<TMarker> Measured;
};

// The pasture cover of a plan (a farm shows its Actual scenario, or its
// Plan): by month or third of a month, the minimum cover the stock need,
// the forecast cover at the end of each part and the growth the model
// used. A forecast typed here becomes a measurement on the part's last day
// (0 removes it), a typed start cover the blocks' opening cover. Below, the
// plan's measurements with the editor of the selected one.
//
// The view opens no undo step of its own: its grid edits belong to the
// window's.
class TFrameCover : public TFramePlotReport
{
public:
    enum TColumn
    {
        colDate,
        colMinimum,
        colSetForecast,
        colForecast,
        colGrowth,
        ColumnCount
    };
    static constexpr int PlotGroup = 0;
    static constexpr int TableGroup = 1;

    explicit TFrameCover(QWidget* Parent = nullptr);
    ~TFrameCover() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameCover>(); }

    void Refresh() override;
    void TidyUp() override;
    void Splitter1Moved();

    TCoverSeries PlotSeries();
    TPlan* Plan() const { return FPlan; }
    TFrameCoverEvents* Events() const { return FFrame.get(); }
    TPlotPanel* PlotPanel() const { return FPlotPanel1; }
    TLegendPanel* LegendPanel() const { return FLegendPanel1; }
    QWidget* EventsPanel() const { return FpnlEvents; }

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    // The display month and month part of a data row (row 0 is "Start").
    bool RowMonth(int Row, int& MonthIndex, int& SubCode) const;
    void ColHeaderGetCell(TReportCell& ACell);
    void DataGetCell(TReportCell& ACell);
    void DataAfterEdit(TReportCellEdit& ACell);
    void PlotGetCell(TReportCell& ACell);
    void LegendGetCell(TReportCell& ACell);
    void LegendDrawCell(TReportCellDraw& ACell);
    void DrawPlot1(TReportCellDraw& ACell);
    void DrawSeries(TPlotFrame& Plot, QPainter& Canvas);
    void SetAxes(TPlotFrame& Plot);
    void FrameResize();

    TPlan* FPlan = nullptr;
    std::unique_ptr<TFrameCoverEvents> FFrame;
    QSplitter* FSplitter1;
    QSplitter* FSplitter2;
    QWidget* FpnlTable;
    QWidget* FpnlChart;
    TPlotPanel* FPlotPanel1;
    TLegendPanel* FLegendPanel1;
    QWidget* FpnlEvents;
    TCoverSeries FSeries;
    TModelErrorOnce FModelError;
};
