#pragma once

#include "shell/frames/FramePlotReport.h"
#include "shell/frames/ReportLegend.h"
#include "views/pasture/ReportTools.h"

#include <vector>

class QPainter;
class TModelPeriodList;
class TReportCell;
class TReportCellDraw;

// What the quality chart draws, per model period of the display range:
// the total cover, the cover without stem and the green cover at its start
// and end. Drawn in that order, each covers the lower part of the one
// before, so the bands read green, dead and stem from the bottom.
struct TQualitySeries
{
    struct TBar
    {
        float X0 = 0;
        float X1 = 0;
        float Total0 = 0;
        float Total1 = 0;
        float NonStem0 = 0;
        float NonStem1 = 0;
        float Green0 = 0;
        float Green1 = 0;
    };
    std::vector<TBar> Bars;
};

// The composition of the pasture cover (green leaf, dead and stem, per
// grazed hectare) at the end of each month and its quality, of a plan, a
// farm's Actual (or Plan) or all farms, as a stacked chart and a table.
class TFrameQuality : public TFramePlotReport
{
public:
    enum TColumn
    {
        colDate,
        colGreen,
        colDead,
        colStem,
        colTotal,
        colMD,
        ColumnCount
    };
    static constexpr int PlotGroup = 0;
    static constexpr int TableGroup = 1;

    explicit TFrameQuality(QWidget* Parent = nullptr);
    ~TFrameQuality() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameQuality>(); }

    void Refresh() override;
    TQualitySeries PlotSeries();

private:
    void ColHeaderGetCell(TReportCell& ACell);
    void DataGetCell(TReportCell& ACell);
    void PlotGetCell(TReportCell& ACell);
    void DrawPlot(TReportCellDraw& ACell);
    void LegendGetCell(TReportCell& ACell);

    TModelPeriodList* FModelPeriods = nullptr;
    TModelErrorOnce FModelError;
    TReportLegend* FLegend;
};
