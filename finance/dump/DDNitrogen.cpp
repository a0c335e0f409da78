/*
 * Lays out the plan's nitrogen applications as a table, one column per application behind caption,
 * units and total columns. Refresh gathers the visible applications of all blocks and sums them;
 * the cell methods then only read that list and those totals. Refresh must therefore run before
 * cells are drawn and again once applications are added or removed, since the list holds plain
 * pointers.
 */
#include "finance/dump/DDNitrogen.h"

#include "core/calendar/DateText.h"
#include "core/farm/Plan.h"
#include "pasture/BlockList.h"
#include "pasture/land/Nitrogen.h"

namespace {

// The order is that of RowLabels, which is indexed by these values, so a new row needs its label
// at the same position.
enum TNitrogenRow
{
    nrDate,
    nrRate,
    nrResponse,
    nrDuration,
    nrArea,
    nrAmount,
    nrCost,
    nrRowCount
};

struct TRowLabel
{
    const char* Caption;
    const char* Units;
};

constexpr TRowLabel RowLabels[nrRowCount] = {
    {"Date", ""},      {"Rate", "kgN/ha"}, {"Response", "kgDM/kgN"}, {"Duration", "days"}, {"Area", "ha"},
    {"Amount", "kgN"}, {"Cost", "$"},
};

} // namespace

void TDDNitrogen::Refresh()
{
    // The list and totals start afresh, or a repeated call would count each application twice.
    FList.clear();
    FTotArea = 0;
    FTotAmount = 0;
    FTotCost = 0;
    TBlockList& blocks = Plan()->Blocks();
    for (int b = 0; b < blocks.Count(); ++b) {
        TNitrogenList& list = blocks.Blocks(b)->Nitrogen();
        for (int i = 0; i < list.Count(); ++i) {
            TNitrogen* nitrogen = list.Nitrogen(i);
            // Hidden applications get no column and are left out of the totals, so the totals
            // match what is shown.
            if (!nitrogen->Visible())
                continue;
            FList.push_back(nitrogen);
            FTotArea += nitrogen->Area();
            FTotAmount += nitrogen->Amount();
            FTotCost += nitrogen->BestCost();
        }
    }
    // Three fixed columns come first: four visible applications give 7 columns, and column 3 shows
    // FList entry 0.
    SetColCount(static_cast<int>(FList.size()) + 3);
    SetRowCount(tbData, nrRowCount);
}

void TDDNitrogen::ColHeaderGetCell(TTableCell& Cell, int Col, int)
{
    switch (Col) {
    case 0:
        break;
    case 1:
        Cell.SetText(QStringLiteral("Units"));
        break;
    case 2:
        Cell.SetText(QStringLiteral("Total"));
        break;
    default:
        Cell.SetText(FList.at(static_cast<std::size_t>(Col - 3))->Name());
        break;
    }
}

void TDDNitrogen::DataGetCell(TTableCell& Cell, int Col, int Row)
{
    if (Col < 2) {
        const TRowLabel& label = RowLabels[Row];
        Cell.SetText(QString::fromLatin1(Col == 0 ? label.Caption : label.Units));
        return;
    }
    // Set before the total column is handled, so total and single areas both show one decimal.
    if (Row == nrArea)
        Cell.SetDecimals(1);
    // Only area, amount and cost are summed; the total cell of the date, rate, response and
    // duration rows stays blank.
    if (Col == 2) {
        if (Row == nrArea)
            Cell.SetAsFloat(FTotArea);
        else if (Row == nrAmount)
            Cell.SetAsFloat(FTotAmount);
        else if (Row == nrCost)
            Cell.SetAsFloat(FTotCost);
        return;
    }
    TNitrogen& nitrogen = *FList.at(static_cast<std::size_t>(Col - 3));
    switch (Row) {
    case nrDate:
        Cell.SetText(FormatDateTime(QStringLiteral(" dd mmm"), nitrogen.Date1()));
        break;
    case nrRate:
        Cell.SetAsFloat(nitrogen.Rate());
        break;
    case nrResponse:
        Cell.SetAsFloat(nitrogen.Response());
        break;
    case nrDuration:
        Cell.SetAsFloat(nitrogen.Duration());
        break;
    case nrArea:
        Cell.SetAsFloat(nitrogen.Area());
        break;
    case nrAmount:
        Cell.SetAsFloat(nitrogen.Amount());
        break;
    // Cost is the one row left here. It uses BestCost, as the total does, so the columns add up to
    // it.
    default:
        Cell.SetAsFloat(nitrogen.BestCost());
        break;
    }
}
