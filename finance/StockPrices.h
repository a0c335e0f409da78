#pragma once

#include "finance/StockPriceGroup.h"

#include <array>

class TOldSchedules;
class TOldStorePrices;

// The livestock prices of one price schedule: a group per species (beef
// cattle split into bulls and the rest), each with its indicator price, sale
// charges and priced classes. Every purchase, sale, transfer and market
// valuation finds its class and price here.
class TStockPrices : public TFarmObject
{
public:
    // Every group with its built-in prices; APriceCal is the schedule's price
    // calendar, which the groups set to the twelve months from October.
    TStockPrices(TUndoObject* AParent, TCalendar* APriceCal);

    TBullPrices& Bull() { return FBull; }
    TDairyPrices& Dairy() { return FDairy; }
    TDeerPrices& Deer() { return FDeer; }
    TPrimePrices& Prime() { return FPrime; }
    TSheepPrices& Sheep() { return FSheep; }

    TCalendar& PriceCal() const { return *FPriceCal; }
    // The months the farm runs, over which the monthly prices of older files
    // are filled in; the price calendar's own run outside a farm.
    const TMonthRange& RunRange();

    // The class of an animal of a sex, an age in months and an age class
    // (1 R1, 2 R2, 3 MA) sold to the works or as store stock: the bobby calf
    // for a dairy animal under 6 months, else the class its sex's group
    // finds; nullptr when none.
    TStockPriceClass* FindClass(TSexType Sex, float AgeMonths, int AgeClass, bool Works);
    // The store class of a price stock class 0 to 23 (sheep 0 to 8, heifers
    // 9 to 11, bulls 12 to 14, steers 15 to 17, deer 18 to 23); nullptr for
    // any other.
    TStockPriceClass* PriceStockClass(int StockClass);
    // The market value per head of a price stock class at a live weight in
    // the month of valuation; 0 for a class outside 0 to 23.
    float GetCapitalValueByPriceStockClass(int CapValMonthCode, int StockClass, float LiveWt);

    // Every group's charges and base indicator.
    void Scale(float Proportion);
    // The sheep, bull, prime and deer groups write every month of the run as
    // its own indicator and relativities.
    void NormaliseMonths();
    // Indicators, relativities and increments from the works schedules and
    // store prices of files before 6208; the dairy group keeps its own.
    void ConvertFromOldPrices(TOldSchedules& OldWorks, TOldStorePrices& OldStore);

    // The bull, deer, prime and sheep groups, then (files of 6354 on) the
    // dairy group; older layouts are converted as they are read.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    // In the order of the fields, and in the order of the record.
    std::array<TStockPriceGroup*, 5> Groups();
    std::array<TStockPriceGroup*, 5> StreamGroups();
    void FillDairyFromPrime();

    TCalendar* FPriceCal;
    TBullPrices FBull;
    TDairyPrices FDairy;
    TDeerPrices FDeer;
    TPrimePrices FPrime;
    TSheepPrices FSheep;
};
