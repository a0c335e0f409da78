#include "events/dispose/SaleGrades.h"

#include "events/dispose/Sale.h"
#include "events/mating/MatingRound.h"
#include "finance/StockPriceClass.h"

#include <algorithm>
#include <limits>
#include <vector>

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
    // Heads go one a pass to each grade that holds animals, from the middle
    // grade outwards, until the sum is the total; a grade that runs empty
    // (or full) drops out. So every grade moves by the whole passes it took
    // part in, and the grades first in the order by one more: found at once
    // rather than head by head.
    const bool take = sum > Total;
    const std::int64_t heads = take ? sum - Total : Total - sum;
    const int count = Count();
    const int middle = count / 2;
    std::vector<TSaleGrade*> order;
    order.reserve(FGrades.size());
    for (int visit = 0; visit < count; ++visit) {
        const int step = (visit + 1) / 2;
        const int index = visit % 2 == 1 ? middle - step : middle + step;
        if (index >= 0 && index < count)
            order.push_back(FGrades[static_cast<std::size_t>(index)].get());
    }
    // How many heads each grade can give (or take) before it drops out.
    std::vector<std::int64_t> room;
    room.reserve(order.size());
    for (const TSaleGrade* grade : order) {
        if (!grade->Any())
            room.push_back(0);
        else
            room.push_back(take ? grade->Number()
                                : std::numeric_limits<std::int32_t>::max() - std::int64_t{grade->Number()});
    }
    // The heads moved in the first Passes whole passes.
    const auto moved = [&room](std::int64_t Passes) {
        std::int64_t total = 0;
        for (const std::int64_t r : room)
            total += std::min(r, Passes);
        return total;
    };
    // The most whole passes that move no more heads than asked.
    std::int64_t low = 0;
    std::int64_t high = std::numeric_limits<std::int32_t>::max();
    while (low < high) {
        const std::int64_t passes = low + (high - low + 1) / 2;
        if (moved(passes) <= heads)
            low = passes;
        else
            high = passes - 1;
    }
    std::int64_t left = heads - moved(low);
    for (std::size_t i = 0; i < order.size(); ++i) {
        std::int64_t change = std::min(room[i], low);
        if (left > 0 && room[i] > low) {
            ++change;
            --left;
        }
        TSaleGrade& grade = *order[i];
        grade.SetNumber(static_cast<std::int32_t>(grade.Number() + (take ? -change : change)));
    }
}
