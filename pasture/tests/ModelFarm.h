#pragma once

#include "core/app/UserMessageList.h"
#include "core/calendar/MonthCode.h"
#include "pasture/CoverData.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/tests/FeedFarm.h"

#include <functional>

// The stock of one farm period: head on the farm, DM a head a day eaten,
// the most a head could eat, and how much of the cover a head can reach.
struct TStockRow
{
    float Head = 0;
    float DailyDM = 0;
    float Potential = 0;
    float Access = 0;
};

// The feed farm (July 2012 for a year) for runs of its plan's pasture model.
// Fed mobs bring no stock into the plan's farm periods, so the stock's
// demand is written into those periods by the test, after everything that
// would make them out of date; a fed mob makes the plan one with stock and
// gives the supplements a demand to meet.
class TModelFarm : public TFeedFarm
{
public:
    using TFeedFarm::TFeedFarm;

    TPastureModel& Model() { return Plan->Model(); }
    TModelPeriodList& Periods() { return Plan->Model().Periods(); }
    TModelPeriod& PeriodOn(TDateTime Date) { return *Periods().ByDate(Date); }
    const TFarmDay& DayOn(TDateTime Date) { return *Model().Days().ByDate(DayNumber(Date)); }

    // A block of Area ha growing Rate kg DM per ha a day all run, starting
    // from Cover.
    TBlock* AddGrazed(float Area, float Rate, float Cover)
    {
        TBlock* block = AddBlock(Area);
        for (int i = 0; i < Farm.Cal()->Run().Count(); ++i)
            block->SetPGRBase(Farm.Cal()->Run().Months().Months(i)->Code(), 0, Rate);
        block->Paddocks().SetInitialCover(Cover);
        return block;
    }

    TCoverEvent* Assess(TDateTime Date, float Cover)
    {
        TCoverEvent* event = Plan->Cover().Events().FindOrCreateOn(DayNumber(Date));
        event->SetBestCover(Cover);
        return event;
    }

    static int DaysOf(int Code) { return DaysInMonth(YearOfCode(Code), MonthOfCode(Code)); }

    // A mob of Head ewes eating DailyDM in every month of the run.
    TFedSheep* AddEwes(float Head, float DailyDM)
    {
        TFedSheep* ewes = AddMob();
        for (int i = 0; i < Farm.Cal()->Run().Count(); ++i) {
            const int code = Farm.Cal()->Run().Months().Months(i)->Code();
            ewes->Feed(code, Head, DailyDM, Head * DailyDM * static_cast<float>(DaysOf(code)));
        }
        return ewes;
    }

    // Writes the stock of each of the plan's farm periods; the last step
    // before the model runs.
    void SetStock(const std::function<TStockRow(const TFarmPeriod&)>& Row)
    {
        const TFarmPeriodSet& all = *Plan->Periods().All();
        for (int i = 0; i < all.Count(); ++i) {
            TFarmPeriod& period = *all.Periods(i);
            const TStockRow row = Row(period);
            const auto days = static_cast<float>(period.Days());
            TStockData& stock = period.Data().StockToWrite(false);
            stock.Number().SetAllTotals(row.Head * days);
            stock.DM().Demand().SetAllTotals(row.Head * row.DailyDM * days);
            stock.DMPot().SetAllTotals(row.Head * row.Potential * days);
            stock.DMSheep().SetAllTotals(row.Head * row.DailyDM * days);
            stock.DMK().SetAllTotals(row.Head * row.Access * days);
        }
    }
    void SetStock(const TStockRow& Row)
    {
        SetStock([Row](const TFarmPeriod&) { return Row; });
    }

    // A steady mob of HeadPerHa ewes a ha of the blocks, able to eat half as
    // much again as they do and to reach a thousandth of the cover a head.
    void GrazeEwes(float HeadPerHa, float DailyDM = 1.4f)
    {
        const float head = HeadPerHa * Plan->TotalArea();
        AddEwes(head, DailyDM);
        SetStock(TStockRow{head, DailyDM, 1.5f * DailyDM, 0.001f});
    }
};
