/*
 * Reads a flow's rate at a position or on a day off the line between its two end records, and
 * joins periods into a set.
 */
#include "pasture/periods/CompoundField.h"

void TCompoundField::SetAllTotals(float Value)
{
    SetTotal(Value);
    FStart.SetTotal(Value);
    FFinish.SetTotal(Value);
}

float TCompoundField::DailyAt(TPeriodPos Position) const
{
    switch (Position) {
    case ppStart:
        return FStart.Daily();
    case ppMean:
        return Daily();
    case ppFinish:
        return FFinish.Daily();
    }
    return 0;
}

// Over 10 days from rate 20 to rate 40, DaysIn 5 gives 20 + 0.5 * 20 = 30; without days the rate
// is 0.
float TCompoundField::RateAt(float DaysIn) const
{
    const float days = Days();
    const float start = FStart.Daily();
    return days > 0 ? start + DaysIn / days * (FFinish.Daily() - start) : 0;
}

float TCompoundField::AtStartOf(TDateTime Date) const
{
    if (Date < StartDate() || Date > EndDate())
        return 0;
    return RateAt(static_cast<float>(Date - StartDate()));
}

float TCompoundField::AtEndOf(TDateTime Date) const
{
    if (Date < StartDate() || Date > EndDate())
        return 0;
    return RateAt(static_cast<float>(Date - StartDate() + 1));
}

void TCompoundField::AdjacentOf(const TCompoundField& X, bool IsFirst, bool IsLast)
{
    // Rates are carried over, not totals, so each is scaled by this record's own days, which may
    // differ from X's.
    if (IsFirst)
        FStart.SetTotal(X.FStart.Daily() * Days());
    if (IsLast)
        FFinish.SetTotal(X.FFinish.Daily() * Days());
    TSimpleField::AdjacentOf(X, IsFirst, IsLast);
}
