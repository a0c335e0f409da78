/*
 * Keeps the list of grazings and works out the opening and closing capital value of each species
 * from a plan's price schedule. The six sums are stored results, replaced as a whole at each
 * update and zeroed when the list is cleared.
 */
#include "finance/records/AnnualFinancial.h"

#include "core/farm/Plan.h"
#include "finance/Price.h"

TAFGrazing* TAFGrazingList::Add()
{
    FList.push_back(std::make_unique<TAFGrazing>());
    return FList.back().get();
}

void TAFGrazingList::Clear()
{
    FList.clear();
    ZeroCapitalValues();
}

void TAFGrazingList::ZeroCapitalValues()
{
    for (float* value : {&FCapValOpenSheep, &FCapValOpenBeef, &FCapValOpenDeer, &FCapValCloseSheep,
                         &FCapValCloseBeef, &FCapValCloseDeer})
        *value = 0;
}

void TAFGrazingList::UpdateCapitalValuesFromPlan(TPlan& Plan)
{
    // Zeroing comes before the schedule check, so repeated updates don't pile up and a plan
    // without a schedule leaves zeros, not old values.
    ZeroCapitalValues();
    TPrice* schedule = Plan.Schedule();
    if (!schedule)
        return;
    TStockPrices& prices = schedule->StockPrices();
    const int month = Plan.CapValMonthCode();
    for (const auto& grazing : FList) {
        float* open = nullptr;
        float* close = nullptr;
        switch (grazing->Species()) {
        case 0:
            open = &FCapValOpenSheep;
            close = &FCapValCloseSheep;
            break;
        case 1:
            open = &FCapValOpenBeef;
            close = &FCapValCloseBeef;
            break;
        case 2:
            open = &FCapValOpenDeer;
            close = &FCapValCloseDeer;
            break;
        default:
            // Goes on to the next grazing, so the null pointers are never written through.
            continue;
        }
        // 100 sheep worth 150 each at their opening weight add 15000 to the opening sheep value.
        const int priceClass = grazing->PriceStockClass();
        *open += prices.GetCapitalValueByPriceStockClass(month, priceClass, grazing->OpenWt()) *
                 static_cast<float>(grazing->OpenNum());
        *close += prices.GetCapitalValueByPriceStockClass(month, priceClass, grazing->CloseWt()) *
                  static_cast<float>(grazing->CloseNum());
    }
}
