/*
 * Turns a field's stored total into rates by dividing it by days, by an area or head count, or by
 * both. The areas and head count are asked of the owning record at the field's position on each
 * call, so a later change there changes the answer.
 */
#include "pasture/periods/SimpleField.h"

#include "pasture/periods/PeriodData.h"

namespace {

float Ratio(float Value, float Divisor)
{
    // A divisor of 0, below 0 or NaN fails the test and gives 0.
    return Divisor > 0 ? Value / Divisor : 0;
}

} // namespace

float TSimpleField::Daily() const
{
    return Ratio(FTotal, Days());
}

float TSimpleField::DailyPerGrazeHa() const
{
    // A total of 3000 over 10 days on 20 ha gives 3000 / 200 = 15.
    return Ratio(FTotal, Days() * Data()->GrazeArea(Position()));
}

float TSimpleField::DailyPerTotalHa() const
{
    return Ratio(FTotal, Days() * Data()->TotalArea(Position()));
}

float TSimpleField::DailyPerHead() const
{
    return Ratio(FTotal, Days() * Data()->HeadCount(Position()));
}

float TSimpleField::PerGrazeHa() const
{
    return Ratio(FTotal, Data()->GrazeArea(Position()));
}

float TSimpleField::PerTotalHa() const
{
    return Ratio(FTotal, Data()->TotalArea(Position()));
}

float TSimpleField::PerHead() const
{
    return Ratio(FTotal, Data()->HeadCount(Position()));
}

float TSimpleField::DailyPerHa(TAreaDenom Denom) const
{
    switch (Denom) {
    case adGraze:
        return DailyPerGrazeHa();
    case adTotal:
        return DailyPerTotalHa();
    case adNone:
        return Daily();
    }
    return 0;
}

float TSimpleField::PerHa(TAreaDenom Denom) const
{
    switch (Denom) {
    case adGraze:
        return PerGrazeHa();
    case adTotal:
        return PerTotalHa();
    case adNone:
        return FTotal;
    }
    return 0;
}
