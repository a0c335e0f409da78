/*
 * Derives a day's pasture figures on demand from a few stored values and averages them over ranges
 * of days. Forward figures turn the base rate into growth; backward ones start from the recorded
 * end cover and net growth and solve for the rate. Reset must come first, as records are found by
 * their distance from its first day. ApplyCoverEvent bends only what the backward figures read.
 */
#include "pasture/model/FarmDay.h"

#include "core/calendar/DateTime.h"
#include "core/calendar/MonthCode.h"
#include "pasture/model/GrowthResponse.h"
#include "pasture/periods/Pools.h"

#include <QDate>

#include <algorithm>

void TFarmDay::SetDate(int Value)
{
    FDate = Value;
    const QDate date = DateOf(Value);
    FDayNumber = date.dayOfYear();
    FMonth = date.month();
}

float TFarmDay::NetGrowth1() const
{
    // Nitrogen joins the base rate before scaling, so season and cover act on it too.
    return DailyGrowthFromRate(FDayNumber, FMonth, FCoverPre1 * FGreenPct, FCoverPre1,
                               FGrowthRate1 + FNBoost) -
           FCoverPre1 * FDecayPct;
}

float TFarmDay::GrowthRate2() const
{
    if (FDecayPct >= 1)
        return 0;
    const float pre = CoverPre2();
    // Undoes the scaling of NetGrowth1, here on the backward cover, then takes off the nitrogen
    // that was scaled along with the rate.
    const float rate = BaseRateFromGrowth(FDayNumber, FMonth, pre * FGreenPct, pre, GrossGrowth2()) - FNBoost;
    return std::max(rate, 0.0f);
}

float TFarmDay::NetGrowthStdDM1() const
{
    // Compares energy, not mass, so a change in quality counts as growth even when the cover
    // stands still.
    return (CoverPost1() * FQualityPost - FCoverPre1 * FQualityPre) / StdMJPerKg;
}

float TFarmDay::NetGrowthStdDM2() const
{
    return (FCoverPost2 * FQualityPost - CoverPre2() * FQualityPre) / StdMJPerKg;
}

float TFarmDay::Figure(TFarmDayCode Code) const
{
    switch (Code) {
    case fdcGrowthRate1:
        return FGrowthRate1;
    case fdcGrowthRate2:
        return GrowthRate2();
    case fdcNetGrowth1:
        return NetGrowth1();
    case fdcNetGrowth2:
        return FNetGrowth2;
    case fdcNetGrowthStdDM1:
        return NetGrowthStdDM1();
    case fdcNetGrowthStdDM2:
        return NetGrowthStdDM2();
    case fdcGrossGrowth1:
        return GrossGrowth1();
    case fdcGrossGrowth2:
        return GrossGrowth2();
    case fdcNBoost:
        return FNBoost;
    case fdcDecay2:
        return Decay2();
    }
    return 0;
}

void TFarmDayList::Reset(int FirstDay, int LastDay)
{
    FList.clear();
    FFirstDay = FirstDay;
    FList.resize(static_cast<std::size_t>(std::max(LastDay - FirstDay + 1, 0)));
    for (int i = 0; i < Count(); ++i)
        FList[static_cast<std::size_t>(i)].SetDate(FirstDay + i);
}

float TFarmDayList::ByRange(TFarmDayCode Code, int D1, int D2) const
{
    if (D2 < D1)
        return 0;
    // Only the days the list holds add to the sum: the others read 0.
    const int first = std::max(D1, FFirstDay);
    const int last = std::min(D2, FFirstDay + Count() - 1);
    double sum = 0;
    for (int day = first; day <= last; ++day)
        sum += FList[static_cast<std::size_t>(day - FFirstDay)].Figure(Code);
    // Divides by the days asked for, not those held: ten days asked with five held at 20 each give
    // 10.
    return static_cast<float>(sum / (D2 - D1 + 1));
}

float TFarmDayList::ByMonth(TFarmDayCode Code, int MonthCode) const
{
    return ByRange(Code, DayNumber(MonthStartDate(MonthCode)), DayNumber(MonthEndDate(MonthCode)));
}

float TFarmDayList::BySubMonth(TFarmDayCode Code, int MonthCode, int SubCode) const
{
    const int start = DayNumber(MonthStartDate(MonthCode));
    switch (SubCode) {
    case 1:
        return ByRange(Code, start, start + 9);
    case 2:
        return ByRange(Code, start + 10, start + 19);
    case 3:
        return ByRange(Code, start + 20, DayNumber(MonthEndDate(MonthCode)));
    default:
        return ByMonth(Code, MonthCode);
    }
}

void TFarmDayList::ApplyCoverEvent(int Day, float Cover, int PreviousDay)
{
    const int from = DayNumber(MonthStartDate(PrevMonthCode(DateToMonthCode(Day))));
    const int start = std::max(PreviousDay + 1, from);
    const TFarmDay* end = ByDate(Day);
    if (Day < start || !end)
        return;
    // Worked out before the loop, which changes the end cover read here. With 2000 recorded, 2100
    // measured on day 10 and the previous assessment on day 6, days 7 to 10 take four steps of 25.
    const float step = (Cover - end->CoverPost2()) / static_cast<float>(Day - start + 1);
    for (int day = start, k = 1; day <= Day; ++day, ++k) {
        if (TFarmDay* record = ByDate(day)) {
            record->SetCoverPost2(record->CoverPost2() + static_cast<float>(k) * step);
            // One step more net growth lifts CoverPre2 by k - 1 steps, matching the raised end
            // cover of the day before.
            record->SetNetGrowth2(record->NetGrowth2() + step);
        }
    }
}
