#pragma once

#include "shell/frames/FramePlotReport.h"
#include "views/pasture/ReportTools.h"

#include <vector>

class QLabel;
class TFarmPeriodList;
class TMob;
class TReportCell;
class TReportCellDraw;
class TStockData;
class TStockPeriodList;

// What the minimum cover chart draws, x in days from the display range's
// first day: per period the minimum cover at its start and end, and the
// days on which a mob's name changes.
struct TMinCoverSeries
{
    struct TBar
    {
        float X0 = 0;
        float Y0 = 0;
        float X1 = 0;
        float Y1 = 0;
    };
    std::vector<TBar> Bars;
    std::vector<float> NameChanges;
};

// The cover below which the stock's intake suffers (at standard quality)
// and the stock's accessibility, by month, of all farms, an enterprise, a
// farm, a plan or a mob, as a chart and a table. A mob that changes its
// name within the range shows the name in force beside the months and a
// dashed line at each change. Read only.
class TFrameMinCover : public TFramePlotReport
{
public:
    enum TColumn
    {
        colName,
        colDate,
        colMinCover,
        colAccessibility,
        ColumnCount
    };
    static constexpr int PlotGroup = 0;
    static constexpr int TableGroup = 1;

    explicit TFrameMinCover(QWidget* Parent = nullptr);
    ~TFrameMinCover() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameMinCover>(); }

    void Refresh() override;
    TMinCoverSeries PlotSeries();
    bool DynamicMobName() const { return FDynamicMobName; }
    QLabel* GrazingOffLabel() const { return FlblGrazingOff; }
    bool GrazingOffShown() const;

    // Minimum cover of stock data: the minimum cover over the DM demand,
    // 0 without demand.
    static float MinCover(const TStockData& Data);

private:
    TMob* Mob() const;
    // The stock data of a display month.
    const TStockData* MonthData(int Code);
    void ColHeaderGetCell(TReportCell& ACell);
    void DataGetCell(TReportCell& ACell);
    void PlotGetCell(TReportCell& ACell);
    void DrawPlot(TReportCellDraw& ACell);
    void LegendGetCell(TReportCell& ACell);
    void LegendDrawCell(TReportCellDraw& ACell);

    TFarmPeriodList* FFarmPeriods = nullptr;
    TStockPeriodList* FStockPeriods = nullptr;
    bool FDynamicMobName = false;
    QLabel* FlblGrazingOff;
    TModelErrorOnce FModelError;
};
