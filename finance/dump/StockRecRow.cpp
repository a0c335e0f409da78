/*
 * Builds the rows of a stock reconciliation from farm period data. TStockRecRowList::Fill makes a
 * row per stock class of one species, rounds the model's figures through HeadCount and adds each
 * finished row into a total; the list's AddFrom then joins species into one list. Additions go
 * through Sum, so a count that leaves the 32-bit range throws instead of wrapping.
 */
#include "finance/dump/StockRecRow.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "livestock/StockClassScheme.h"
#include "livestock/StockClassSchemeList.h"
#include "pasture/periods/FarmPeriodList.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

std::int32_t Sum(std::int32_t A, std::int32_t B)
{
    std::int32_t sum = 0;
    if (__builtin_add_overflow(A, B, &sum))
        throw std::overflow_error("A stock count of the reconciliation is beyond 32 bits");
    return sum;
}

// Indexed by the species value in Fill, so the order has to follow TSpecies.
const char* const TotalCaptions[SpeciesCount] = {"Total Sheep", "Total Beef", "Total Deer", "Total Dairy"};

// The class's stock in a farm record, the class made when it is missing;
// read only, so that a class whose stock all grazes on the farm keeps one
// record.
const TStockData& ClassStockOf(TDemandData& Data, const QString& Name, bool IncludeOffFarm)
{
    const TStockClassData& stockClass = *Data.StockClasses1().FindOrCreateByName(Name);
    return stockClass.Stock(IncludeOffFarm);
}

} // namespace

// Rounds before testing the range: 2.5 becomes 2 and 3.5 becomes 4.
std::int32_t TStockRecRow::HeadCount(double Value)
{
    // The default rounding mode takes halves to the even neighbour.
    const double nearest = std::nearbyint(Value);
    // Written as a negated range test so that NaN, which fails every comparison, also throws
    // instead of reaching the cast.
    if (!(nearest >= std::numeric_limits<std::int32_t>::min() &&
          nearest <= std::numeric_limits<std::int32_t>::max()))
        throw std::overflow_error("A stock count of the reconciliation is beyond 32 bits");
    return static_cast<std::int32_t>(nearest);
}

void TStockRecRow::Clear()
{
    FCounts.fill(0);
    FByMonth.clear();
}

// Only months in the calendar's display range are added; others held by the other row are ignored.
// A month missing on either side counts as 0.
void TStockRecRow::AddFrom(const TCalendar& Calendar, const TStockRecRow& Other)
{
    for (std::size_t i = 0; i < FCounts.size(); ++i)
        FCounts[i] = Sum(FCounts[i], Other.FCounts[i]);
    const TMonthList& months = Calendar.Display().Months();
    for (int m = 0; m < months.Count(); ++m) {
        const int code = months.Months(m)->Code();
        SetByMonth(code, Sum(GetByMonth(code), Other.GetByMonth(code)));
    }
}

// Other must be a different row, because Clear empties this one before the counts are read.
void TStockRecRow::CopyFrom(const TCalendar& Calendar, const TStockRecRow& Other)
{
    Clear();
    AddFrom(Calendar, Other);
    FCaption = Other.FCaption;
    FIsTotal = Other.FIsTotal;
}

// Rows are held by pointer, so the returned address stays valid while the list grows. Fill depends
// on this for the row references it keeps.
TStockRecRow* TStockRecRowList::AddRow()
{
    FList.push_back(std::make_unique<TStockRecRow>());
    return FList.back().get();
}

void TStockRecRowList::AddFrom(const TCalendar& Calendar, const TStockRecRowList& Other)
{
    if (Other.FList.empty())
        return;
    // The separator goes in only between two filled lists, so the result never starts with one.
    if (!FList.empty())
        AddRow()->SetIsBlank(true);
    for (const auto& row : Other.FList)
        AddRow()->CopyFrom(Calendar, *row);
}

void TStockRecRowList::Fill(const TCalendar& Calendar, TFarmPeriodList& Periods, TSpecies Species,
                            bool IncludeOffFarm, bool IncludeInitialAgeing)
{
    Clear();
    const TStockClassScheme* scheme = StockClassSchemes.InUse();
    TDemandData& display = Periods.Display()->Data();
    const TStockClassDataList& classes = display.StockClasses1();
    for (int i = 0; i < classes.Count(); ++i) {
        const QString& name = classes.Items(i)->Name();
        if (scheme && scheme->SpeciesByName(name) == Species) {
            TStockRecRow* row = AddRow();
            row->SetCaption(name);
            row->SetSpecies(Species);
        }
    }
    if (FList.empty())
        return;
    // Taken before the total is added, so the loop below covers the class rows and not the total
    // itself.
    const std::size_t classRows = FList.size();
    TStockRecRow& total = *AddRow();
    total.SetIsTotal(true);
    total.SetCaption(QString::fromLatin1(TotalCaptions[Species]));
    const TMonthList& months = Calendar.Display().Months();
    // Null when no month is displayed; the ageing step below is then skipped.
    TDemandData* first =
        months.Count() > 0 ? &Periods.MonthsByCode(months.Months(0)->Code(), 0)->Data() : nullptr;
    for (std::size_t i = 0; i < classRows; ++i) {
        TStockRecRow& row = *FList[i];
        const TStockData& stock = ClassStockOf(display, row.Caption(), IncludeOffFarm);
        row.SetCount(TStockRecRow::rcOpen, TStockRecRow::HeadCount(stock.Initial().Count()));
        row.SetCount(TStockRecRow::rcAgeIn, TStockRecRow::HeadCount(stock.AgeIn().Count()));
        row.SetCount(TStockRecRow::rcAgeOut, TStockRecRow::HeadCount(stock.AgeOut().Count()));
        row.SetCount(TStockRecRow::rcWean, TStockRecRow::HeadCount(stock.WeanIn().Count()));
        row.SetCount(TStockRecRow::rcDie, TStockRecRow::HeadCount(stock.Died().Count()));
        row.SetCount(TStockRecRow::rcBuy, TStockRecRow::HeadCount(stock.Bought().Count()));
        row.SetCount(TStockRecRow::rcSell, TStockRecRow::HeadCount(stock.Sold().Count()));
        row.SetCount(TStockRecRow::rcTrIn, TStockRecRow::HeadCount(stock.TransferIn().Count()));
        row.SetCount(TStockRecRow::rcTrOut, TStockRecRow::HeadCount(stock.TransferOut().Count()));
        row.SetCount(TStockRecRow::rcAdjust, TStockRecRow::HeadCount(stock.Adjust().Count()));
        row.SetCount(TStockRecRow::rcClose, TStockRecRow::HeadCount(stock.Final().Count()));
        // Moves the first month's ageing into the opening count and out of the ageing columns,
        // leaving the balance as it was. Open 100, in 50, out 40, with 20 in and 15 out in the
        // first month, becomes open 105, in 30, out 25: both come to 110.
        if (!IncludeInitialAgeing && first) {
            const TStockData& firstMonth = ClassStockOf(*first, row.Caption(), IncludeOffFarm);
            const double ageIn = firstMonth.AgeIn().Count();
            const double ageOut = firstMonth.AgeOut().Count();
            row.SetCount(TStockRecRow::rcOpen, TStockRecRow::HeadCount(row.Open() + ageIn - ageOut));
            row.SetCount(TStockRecRow::rcAgeOut, TStockRecRow::HeadCount(row.AgeOut() - ageOut));
            row.SetCount(TStockRecRow::rcAgeIn, TStockRecRow::HeadCount(row.AgeIn() - ageIn));
        }
        for (int m = 0; m < months.Count(); ++m) {
            const int code = months.Months(m)->Code();
            TDemandData& month = Periods.MonthsByCode(code, 0)->Data();
            const TStockData& monthStock = ClassStockOf(month, row.Caption(), IncludeOffFarm);
            row.SetByMonth(code, TStockRecRow::HeadCount(monthStock.Final().Count()));
        }
        // Comes last, once the row's counts and months are final. The total adds rounded counts,
        // so it agrees with the rows shown: two classes of 10.4 give 10 + 10 = 20, not 21.
        total.AddFrom(Calendar, row);
    }
}
