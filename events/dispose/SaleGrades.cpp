#include "events/dispose/SaleGrades.h"

#include "events/dispose/Sale.h"
#include "events/mating/MatingRound.h"
#include "finance/StockPriceClass.h"

#include <limits>

// TSaleGrade

float TSaleGrade::PricePerHead() const
{
    TSale* sale = FParent ? FParent->Parent() : nullptr;
    const TStockPriceClass* priceClass = sale ? sale->PriceClass() : nullptr;
    return priceClass ? priceClass->PricePerHead(sale->MonthCode(), FCarcassWt, false, false) : 0;
}

float TSaleGrade::PricePerKg() const
{
    return FCarcassWt > 0 ? PricePerHead() / FCarcassWt : 0;
}

// TSaleGrades

TSaleGrade* TSaleGrades::Add()
{
    FGrades.push_back(std::make_unique<TSaleGrade>(this));
    return FGrades.back().get();
}

std::int32_t TSaleGrades::TotNumber() const
{
    std::int64_t total = 0;
    for (const auto& grade : FGrades)
        total += grade->Number();
    return ClampCount(total);
}

float TSaleGrades::CarcassWt() const
{
    const std::int32_t total = TotNumber();
    if (total <= 0)
        return 0;
    float weight = 0;
    for (const auto& grade : FGrades)
        weight += static_cast<float>(grade->Number()) * grade->CarcassWt();
    return weight / static_cast<float>(total);
}

float TSaleGrades::PriceTotal() const
{
    float total = 0;
    for (const auto& grade : FGrades)
        total += grade->PriceTotal();
    return total;
}

float TSaleGrades::PricePerHead() const
{
    const std::int32_t total = TotNumber();
    return total > 0 ? PriceTotal() / static_cast<float>(total) : 0;
}

float TSaleGrades::PricePerKg() const
{
    const float weight = CarcassWt();
    return weight > 0 ? PricePerHead() / weight : 0;
}

void TSaleGrades::FixNumbers(std::int32_t Total)
{
    std::int64_t sum = 0;
    for (const auto& grade : FGrades)
        sum += grade->Number();
    if (sum == Total || sum == 0)
        return;
    std::int64_t difference = sum - Total;
    const int middle = Count() / 2;
    while (difference != 0) {
        // A pass that finds no grade with animals would be followed by
        // another just like it.
        bool changed = false;
        for (int visit = 0; visit < Count(); ++visit) {
            const int step = (visit + 1) / 2;
            const int index = visit % 2 == 1 ? middle - step : middle + step;
            if (index < 0 || index >= Count())
                continue;
            TSaleGrade& grade = *FGrades[static_cast<std::size_t>(index)];
            if (!grade.Any())
                continue;
            if (difference > 0) {
                grade.SetNumber(grade.Number() - 1);
                --difference;
                changed = true;
            }
            if (difference < 0 && grade.Number() < std::numeric_limits<std::int32_t>::max()) {
                grade.SetNumber(grade.Number() + 1);
                ++difference;
                changed = true;
            }
        }
        if (!changed)
            break;
    }
}
