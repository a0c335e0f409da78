#pragma once

#include "shell/frames/FramePlotReport.h"
#include "views/pasture/ReportTools.h"

#include <vector>

class QPainter;
class QSplitter;
class QToolButton;
class TFarm;
class TLegendPanel;
class TPlan;
class TPlotFrame;
class TPlotPanel;
class TReportCell;
class TReportCellDraw;
class TReportCellEdit;

// What the target cover chart draws, x in days from the display range's
// first day: per month the band between the lowest and highest cover
// allowed and the target line, each from the previous month's end point
// (the month before the range for the first); the Plan scenario's cover
// over its model periods; and the Actual scenario's, red from the first
// future month.
struct TTargetSeries
{
    struct TMonthPoint
    {
        float X0 = 0;
        float X1 = 0;
        float Max0 = 0;
        float Min0 = 0;
        float Max1 = 0;
        float Min1 = 0;
        float Target0 = 0;
        float Target1 = 0;
    };
    using TSegment = TChartSegment;
    std::vector<TMonthPoint> Months;
    std::vector<TSegment> Plan;
    std::vector<TSegment> Actual;
    // The table's Plan and Actual columns by data row ("Start" first), each
    // empty while its series is not shown.
    std::vector<float> PlanCover;
    std::vector<float> ActualCover;
    // The legend: caption and colour of each series shown.
    std::vector<std::pair<QString, TColor>> Legend;
};

// The farm's target pasture cover by month with the range allowed above
// and below it, typed into the table, against the Plan scenario's forecast
// cover and the Actual scenario's. Four toggles choose the series; they are
// kept with the farm. The view opens no undo step of its own.
class TFrameTargetCover : public TFramePlotReport
{
public:
    enum TColumn
    {
        colDate,
        colTarget,
        colAbove,
        colBelow,
        colPlan,
        colActual,
        ColumnCount
    };
    static constexpr int PlotGroup = 0;
    static constexpr int TableGroup = 1;

    explicit TFrameTargetCover(QWidget* Parent = nullptr);
    ~TFrameTargetCover() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameTargetCover>(); }

    void Refresh() override;
    void TidyUp() override;
    // A toggle's state becomes the farm's flag.
    void btnShowClick(QToolButton* Sender);
    void Splitter1Moved();

    TTargetSeries PlotSeries();
    QToolButton* ActualButton() const { return FbtnShowActual; }
    QToolButton* PlanButton() const { return FbtnShowPlan; }
    QToolButton* TargetButton() const { return FbtnShowTarget; }
    QToolButton* RangeButton() const { return FbtnShowRange; }
    bool ActualButtonShown() const;
    TPlotPanel* PlotPanel() const { return FPlotPanel; }
    TLegendPanel* LegendPanel() const { return FLegendPanel; }

private:
    TFarm* ShownFarm() const;
    bool ShowActual() const;
    bool ShowPlan() const;
    bool ShowTarget() const;
    bool ShowRange() const;
    void ColHeaderGetCell(TReportCell& ACell);
    void DataGetCell(TReportCell& ACell);
    void DataAfterEdit(TReportCellEdit& ACell);
    void PlotGetCell(TReportCell& ACell);
    void DrawPlot1(TReportCellDraw& ACell);
    void LegendGetCell(TReportCell& ACell);
    void LegendDrawCell(TReportCellDraw& ACell);
    void DrawSeries(TPlotFrame& Plot, QPainter& Canvas);
    void SetAxes(TPlotFrame& Plot);
    // The month code of a data row: the month before the range for "Start".
    int RowCode(int Row) const;
    QToolButton* AddToggle(const char* Name, const QString& Caption, const QString& Hint);

    QToolButton* FbtnShowActual;
    QToolButton* FbtnShowPlan;
    QToolButton* FbtnShowTarget;
    QToolButton* FbtnShowRange;
    QSplitter* FSplitter1;
    QWidget* FpnlTable;
    QWidget* FpnlChart;
    TPlotPanel* FPlotPanel;
    TLegendPanel* FLegendPanel;
    TTargetSeries FSeries;
    TModelErrorOnce FModelError;
};
