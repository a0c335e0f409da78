/*
 * Refresh picks the supplements that earn a column and keeps plain pointers to them in FList,
 * through which the handlers read captions and figures. The plan's supplements must outlive that
 * reading, and a change to their list calls for another Refresh.
 */
#include "finance/dump/DDSupplements.h"

#include "core/farm/Plan.h"
#include "pasture/Feed.h"
#include "pasture/SuppPeriod.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"

namespace {

constexpr int SuppRowCount = 8;
const char* const RowCaptions[SuppRowCount] = {"%DM", "ME", "Open", "Buy", "Prod.", "Sell", "Feed", "Close"};

} // namespace

void TDDSupplements::Refresh()
{
    FList.clear();
    TSupplementList& supps = Plan()->Supps();
    for (int i = 0; i < supps.Count(); ++i) {
        TSupplement* supp = supps.Supps(i);
        // The handlers dereference Feed() without a test, so a supplement without a feed must not
        // enter FList.
        if (supp->Feed() && !supp->DisplaysNothing())
            FList.push_back(supp);
    }
    SetColCount(static_cast<int>(FList.size()) + 1);
    SetRowCount(tbData, SuppRowCount);
}

void TDDSupplements::ColHeaderGetCell(TTableCell& Cell, int Col, int)
{
    if (Col == 0) {
        Cell.SetText(QStringLiteral("Supplement"));
        return;
    }
    const TFeed& feed = *FList.at(static_cast<std::size_t>(Col - 1))->Feed();
    Cell.SetText(feed.UnitName() + QLatin1Char(' ') + feed.Name());
}

void TDDSupplements::DataGetCell(TTableCell& Cell, int Col, int Row)
{
    if (Col == 0) {
        Cell.SetText(QString::fromLatin1(RowCaptions[Row]));
        return;
    }
    TSupplement& supp = *FList.at(static_cast<std::size_t>(Col - 1));
    const TFeed& feed = *supp.Feed();
    const TSuppPeriodSet& display = *supp.Periods().Display();
    // The values stand in the order of RowCaptions, so both change together: row 2 is "Open" there
    // and display.Open() here.
    const float values[SuppRowCount] = {
        feed.DM(),          feed.MD(),      display.Open(),     display.BoughtInclAuto(),
        display.Produced(), display.Sold(), display.Consumed(), display.Close()};
    Cell.SetAsFloat(values[Row]);
}
