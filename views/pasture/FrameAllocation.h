#pragma once

#include "shell/frames/FramePlotReport.h"
#include "shell/frames/ReportLegend.h"
#include "views/pasture/ReportTools.h"

#include <memory>
#include <vector>

class TEnterprise;
class TFarmPeriodList;
class TMob;
class TPlan;
class TReportCell;
class TReportCellDraw;
class TStockPeriod;

// One period of the allocation chart: the whole demand at its start and
// end, and per item the demand still unallocated before the item is taken
// off (so the band of item j lies between entries j and j + 1), all per
// hectare, or per day without land.
class TAllocationPeriod
{
public:
    float FTotal1 = 0;
    float FTotal2 = 0;
    float X0 = 0;
    float X1 = 0;

    void Add(float Finish, float Start)
    {
        FItems1.push_back(Start);
        FItems2.push_back(Finish);
    }
    void Clear()
    {
        FItems1.clear();
        FItems2.clear();
    }
    int Count() const { return static_cast<int>(FItems1.size()); }
    float Items1(int Index) const { return FItems1.at(static_cast<std::size_t>(Index)); }
    float Items2(int Index) const { return FItems2.at(static_cast<std::size_t>(Index)); }

private:
    std::vector<float> FItems1;
    std::vector<float> FItems2;
};

class TAllocationData
{
public:
    TAllocationPeriod* AddPeriod()
    {
        FPeriods.push_back(std::make_unique<TAllocationPeriod>());
        return FPeriods.back().get();
    }
    int Count() const { return static_cast<int>(FPeriods.size()); }
    TAllocationPeriod* Periods(int Index) const { return FPeriods.at(static_cast<std::size_t>(Index)).get(); }
    void Clear() { FPeriods.clear(); }

private:
    std::vector<std::unique_ptr<TAllocationPeriod>> FPeriods;
};

// How the feed demand of a scenario (or of an enterprise) is shared among
// its enterprises (or the enterprise's mobs on the farm) over the display
// range: intake per hectare (per day without land) and percent of the
// whole demand, each as a stacked chart and a table by month. The bands
// are built once per refresh. Read only.
class TFrameAllocation : public TFramePlotReport
{
public:
    static constexpr int IntakePlot = 0;
    static constexpr int IntakeTable = 1;
    static constexpr int PercentPlot = 2;
    static constexpr int PercentTable = 3;

    explicit TFrameAllocation(QWidget* Parent = nullptr);
    ~TFrameAllocation() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameAllocation>(); }

    void Refresh() override;

    int ItemCount() const { return static_cast<int>(FItems.size()); }
    QString ItemName(int Index) const { return FItems.at(static_cast<std::size_t>(Index)).Name; }
    const TAllocationData& Data() const { return FData; }
    bool NoLand() const { return FNoLand; }
    // The charts' legend: the items, in rows where the grid is narrow.
    const TReportLegend& Legend() const { return *FLegend; }

private:
    struct TItem
    {
        QString Name;
        TMob* Mob = nullptr;
        TEnterprise* Enterprise = nullptr;
    };

    void BuildData();
    // An item's demand on a day's start or end, kg DM a day.
    float ItemDemandAt(const TItem& Item, int Day, bool AtEnd) const;
    static float MobDemandAt(TMob& Mob, int Day, bool AtEnd);
    // An item's mean daily demand over a month (0) or the display range.
    float ItemDemand(const TItem& Item, int Code) const;
    float WholeDemand(int Code) const;
    void ColHeaderGetCell(TReportCell& ACell);
    void DataGetCell(TReportCell& ACell);
    void TotalGetCell(TReportCell& ACell);
    void ValueCell(TReportCell& ACell, int Code);
    void PlotGetCell(TReportCell& ACell);
    void DrawPlot(TReportCellDraw& ACell);
    void LegendGetCell(TReportCell& ACell);

    TReportLegend* FLegend;
    std::vector<TItem> FItems;
    TAllocationData FData;
    TFarmPeriodList* FPeriods = nullptr;
    bool FNoLand = false;
    float FArea = 1;
    TModelErrorOnce FModelError;
};
