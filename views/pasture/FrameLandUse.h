#pragma once

#include "shell/frames/FramePlotReport.h"
#include "shell/frames/ReportLegend.h"
#include "views/pasture/ReportTools.h"

#include <array>
#include <vector>

class TFarmPeriodList;
class TLandData;
class TReportCell;
class TReportCellDraw;

// What the land use chart draws: per farm period of the display range, x in
// days from its first day, the tops of five stepped bars drawn in turn, each
// covering the lower part of the one before: total, crops and nitrogen
// pasture, crops, crops without conservation, feed crop.
struct TLandUseSeries
{
    struct TBar
    {
        float X0 = 0;
        float X1 = 0;
        std::array<float, 5> Tops{};
    };
    float AxisTop = 0;
    std::vector<TBar> Bars;
};

// How the area of a block, a plan, a farm's Actual (or Plan) or all farms
// is used month by month: pasture without and with nitrogen, feed crop,
// cash crop and conservation, with the total, in hectares, as a stacked
// chart and a table. Read only.
class TFrameLandUse : public TFramePlotReport
{
public:
    enum TColumn
    {
        colDate,
        colPastureNoN,
        colPastureN,
        colFeedCrop,
        colCashCrop,
        colConservation,
        colTotal,
        ColumnCount
    };
    static constexpr int PlotGroup = 0;
    static constexpr int TableGroup = 1;

    explicit TFrameLandUse(QWidget* Parent = nullptr);
    ~TFrameLandUse() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameLandUse>(); }

    void Refresh() override;
    TLandUseSeries PlotSeries();
    // Hectares of a column in land data, a mean daily area.
    static float Area(const TLandData& Land, int Column);
    // The chart's legend, in rows where the grid is narrow.
    const TReportLegend& Legend() const { return *FLegend; }

private:
    void ColHeaderGetCell(TReportCell& ACell);
    void DataGetCell(TReportCell& ACell);
    void TotalGetCell(TReportCell& ACell);
    void PlotGetCell(TReportCell& ACell);
    void DrawPlot(TReportCellDraw& ACell);
    void LegendGetCell(TReportCell& ACell);

    TReportLegend* FLegend;
    TFarmPeriodList* FPeriods = nullptr;
    TModelErrorOnce FModelError;
};
