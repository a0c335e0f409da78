#pragma once

#include "controls/ReportTypes.h"
#include "shell/frames/FramePlotReport.h"
#include "shell/frames/ReportLegend.h"
#include "views/pasture/ReportTools.h"

#include <QString>

#include <vector>

class TFarmPeriodList;
class TModelPeriodList;
class TReportCell;
class TReportCellDraw;

// What the cover report's chart draws, x in days from the display range's
// first day: the target band per farm period, the minimum cover per model
// period in the period's colour (blue feasible, red not) and the cover
// line through the model periods' starts and finishes.
struct TCoverReportSeries
{
    using TSegment = TChartSegment;
    struct TBand
    {
        float X0 = 0;
        float Min0 = 0;
        float Max0 = 0;
        float X1 = 0;
        float Min1 = 0;
        float Max1 = 0;
    };
    std::vector<TBand> Target;
    std::vector<TSegment> Minimum;
    std::vector<TSegment> Cover;
};

// One item of the cover report's legend; an empty caption is an empty cell.
using TCoverLegendItem = TLegendEntry;

// The pasture cover of a plan, a farm (its Actual scenario, else its Plan)
// or all farms, month by month: the modelled cover against the target
// range and the minimum cover the stock need, as a chart and a table. Read
// only. The home grid shows it in miniature without the target band.
class TFrameCoverReport : public TFramePlotReport
{
public:
    enum TColumn
    {
        colMonth,
        colMinimum,
        colTarget,
        colCover,
        colAvgCover,
        colGrazeArea,
        ColumnCount
    };
    static constexpr int PlotGroup = 0;
    static constexpr int TableGroup = 1;
    static constexpr TColor CoverColor = 5737262;
    static constexpr TColor TargetColor = 12179397;
    static constexpr TColor FeasibleColor = 0xFF0000;
    static constexpr TColor InfeasibleColor = 0x0000FF;

    explicit TFrameCoverReport(QWidget* Parent = nullptr);
    ~TFrameCoverReport() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameCoverReport>(); }

    void Refresh() override;
    // In miniature the printed group is headed by the page title and the
    // object shown.
    void AddToPrintQueue(bool ANewItem) override;

    bool InclTarget() const { return FInclTarget; }
    void SetInclTarget(bool Value) { FInclTarget = Value; }
    bool InclMinimum() const { return FInclMinimum; }

    // What the chart draws now; empty while nothing is shown.
    TCoverReportSeries PlotSeries();
    // The strokes of the minimum line in chart units: each period's segment
    // in its colour, and before every period but the first the vertical
    // joint from where the line stands: its first half in the
    // previous period's colour, its second half in the period's own.
    static std::vector<TCoverReportSeries::TSegment>
    MinimumStrokes(const std::vector<TCoverReportSeries::TSegment>& Minimum);
    // The legend's items by column.
    std::vector<TCoverLegendItem> LegendItems() const;
    // The items the legend sets in each row: 0 while they stand in one row
    // by LegendItems' columns; where one row is too narrow for a caption,
    // the captions alone, as many to a row as their widths allow.
    int LegendRowItems() const { return FLegend->PerRow(); }
    TModelPeriodList* ModelPeriods() const { return FModelPeriods; }
    TFarmPeriodList* Periods() const { return FPeriods; }

private:
    void ColHeaderGetCell(TReportCell& ACell);
    void DataGetCell(TReportCell& ACell);
    void PlotGetCell(TReportCell& ACell);
    void DrawPlot(TReportCellDraw& ACell);
    void LegendGetCell(TReportCell& ACell);

    TFarmPeriodList* FPeriods = nullptr;
    TModelPeriodList* FModelPeriods = nullptr;
    bool FInclTarget = true;
    bool FInclMinimum = false;
    TReportLegend* FLegend;
    TModelErrorOnce FModelError;
};
