/*
 * Fills a two-group grid of supplements against display months, cell by cell as the grid asks for
 * them. Refresh collects the supplements to show in FFeedingSupps, sizes the bands to match and
 * invalidates the grid; the cell handlers set in the constructor then find their supplement and
 * month again through GetColumnSupp and RowMonth. The handlers rely on what Refresh last stored,
 * so a change in the plan or the display range needs a new Refresh before the columns follow it.
 */
#include "lite/FrameSuppReport.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "lite/LiteReportTools.h"
#include "pasture/Feed.h"
#include "pasture/FeedList.h"
#include "pasture/SuppPeriod.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "shell/frames/ScenarioLock.h"
#include "views/pasture/ReportTools.h"
#include "views/pasture/ViewTools.h"

#include <QAction>
#include <QFontMetrics>

#include <algorithm>

namespace {

// Lives as long as the program, not the frame: the constructor restores the grid from it and the
// destructor stores into it, so a new frame starts from what the last one left.
TRememberedGroup SuppReportGroup;
// The column count of a grid that has not been refreshed yet; Refresh replaces it with one column
// per supplement plus the month column.
constexpr int SuppReportColumns = 25;
// What a cell that cannot be fed reads on.
constexpr TColor SuppReportDataColor = LiteRGB(254, 247, 214);

} // namespace

TFrameSuppReport::TFrameSuppReport(QWidget* Parent) : TFrameReport(Parent)
{
    SetEditable(true);
    SetPageName(QStringLiteral("Supplements"));
    SetPageTitle(QStringLiteral("Supplements"));
    SetHelpPage(QStringLiteral("supplements"));
    TFairReport& grid = *FairReport();
    grid.SetReadOnly(true);
    grid.SetGroupCount(2);
    grid.SetPaging(rpTab);
    grid.GroupHeader().SetRowCount(0);
    grid.SetMaxColWidth(100);
    grid.SetResizeColumns(false);

    TFairReportGroup& amounts = grid.Groups(AmountsGroup);
    amounts.SetCaption(QStringLiteral("Amounts"));
    amounts.ColHeader().SetRowCount(2);
    // Twelve rows are a starting size; Refresh sets the number of display months.
    amounts.Data().SetRowCount(12);
    amounts.Total().SetRowCount(1);
    amounts.ColHeader().SetOnGetCell(
        [this](TFairReport*, TReportCell& ACell) { AmountsColHeaderGetCell(ACell); });
    amounts.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { AmountsDataGetCell(ACell); });
    amounts.Total().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { AmountsTotalGetCell(ACell); });

    TFairReportGroup& percent = grid.Groups(PercentGroup);
    percent.SetCaption(QStringLiteral("Percent of Demand"));
    percent.ColHeader().SetRowCount(2);
    percent.Data().SetRowCount(12);
    // Shares of different months' demand do not add up to a meaningful sum, so this group has no
    // total row, and its total band needs no cell handler.
    percent.Total().SetRowCount(0);
    percent.ColHeader().SetOnGetCell(
        [this](TFairReport*, TReportCell& ACell) { PercentColHeaderGetCell(ACell); });
    percent.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { PercentDataGetCell(ACell); });
    for (TFairReportGroup* group : {&amounts, &percent})
        for (TFairReportBand* band : {&group->ColHeader(), &group->Data(), &group->Total()})
            band->SetColCount(SuppReportColumns);
    SuppReportGroup.Restore(grid);
}

TFrameSuppReport::~TFrameSuppReport()
{
    DetachControls(*this);
    // The marks stay: the screen set none, and those the supplement wizard
    // set keep what the user made from the purge at saving.
    SuppReportGroup.Store(*FairReport());
}

TSupplement* TFrameSuppReport::GetColumnSupp(int Col) const
{
    // Column 0 holds the months, so supplement columns count from 1 while the vector counts from
    // 0. With three supplements, columns 1 to 3 give entries 0 to 2, and column 4 gives nullptr.
    if (Col < 1 || Col > static_cast<int>(FFeedingSupps.size()))
        return nullptr;
    return FFeedingSupps[static_cast<std::size_t>(Col - 1)];
}

void TFrameSuppReport::Refresh()
{
    TFrameReport::Refresh();
    PanelFrame()->setVisible(true);
    setVisible(true);
    EnablePrintExport(true, true);
    // Set before the grid is drawn again, because Locked reads FPlan and NumberCell picks its
    // colour from Locked.
    FPlan = ShownScenario(SelObject());
    if (IsFloating())
        for (const char* name : {"btnPrint", "btnExport", "sepExport"})
            if (QAction* action = ToolbarAction(name))
                action->setVisible(false);
    // The vector borrows its pointers and never deletes them. It is rebuilt on each Refresh, and a
    // supplement removed in between would leave a dangling entry.
    FFeedingSupps.clear();
    FSupps = FPlan ? &FPlan->Supps() : nullptr;
    TFarm* farm = Farm();
    FFeeds = farm ? &farm->Feeds() : nullptr;
    // Read only: the list is not brought up to date here, which would make
    // the crops' supplements or purge empty ones, a change of the farm that
    // nobody asked for. The edits keep it up to date.
    if (FSupps) {
        // The test uses the whole display range, so a supplement fed in just one month still gets
        // its column, with its other months blank.
        for (int i = 0; i < FSupps->Count(); ++i)
            if (TSupplement* supp = FSupps->Supps(i); supp->Periods().Display()->Consumed() > 0)
                FFeedingSupps.push_back(supp);
    }
    const TCalendar* calendar = Cal();
    const int rows = calendar ? calendar->Display().Months().Count() : 0;
    // One more than the supplements, for the months: four supplements give five columns. With
    // none, or without a plan, the month column stands alone.
    const int cols = static_cast<int>(FFeedingSupps.size()) + 1;
    TFairReport& grid = *FairReport();
    for (const int g : {AmountsGroup, PercentGroup}) {
        TFairReportGroup& group = grid.Groups(g);
        for (TFairReportBand* band : {&group.ColHeader(), &group.Data(), &group.Total()})
            band->SetColCount(cols);
        group.Data().SetRowCount(rows);
    }
    // Must follow the filling of FFeedingSupps, whose size it divides by. Kept in a field so that
    // the text is measured once per Refresh and not for each cell.
    FShareColWidth = ShareColWidth();
    ResetLiteSpans(grid);
    grid.Invalidate();
}

bool TFrameSuppReport::Locked() const
{
    return TFrameReport::Locked() || LockedScenarioOf(FPlan);
}

double TFrameSuppReport::ShareColWidth() const
{
    // The heading that spans the supplement columns is never shrunk: the
    // columns together are as wide as it is, where the grid's widest
    // columns hold it.
    const QFontMetrics metrics(ReportCellFont(RuveloPersist().ScreenText()), FairReport());
    const int heading = metrics.horizontalAdvance(ShareHeading) + HeadingMargin;
    // Counted as at least one column, which keeps the division below valid when nothing is fed.
    const int columns = std::max(static_cast<int>(FFeedingSupps.size()), 1);
    const int widest = FairReport()->MaxColWidth();
    // A weight of 1 is the least a column gets. With a heading of 240 pixels and a widest column
    // of 100, two supplements need 240 / 200 = 1.2 each, while three would need 0.8 and stay at 1.
    // Without a positive maximum width there is nothing to scale by, so the weight is 1.
    return widest > 0 ? std::max(1.0, static_cast<double>(heading) / (columns * widest)) : 1.0;
}

const TMonth* TFrameSuppReport::RowMonth(int Row) const
{
    const TCalendar* calendar = Cal();
    // The row is checked against the calendar's present range, which covers a grid that still has
    // rows from a longer one.
    if (!calendar || Row < 0 || Row >= calendar->Display().Months().Count())
        return nullptr;
    return calendar->Display().Months().Months(Row);
}

void TFrameSuppReport::StartCell(TReportCell& ACell) const
{
    InitBasicCell(ACell);
    // Month captions get one and a half times the usual weight in both groups. Supplement columns
    // in the amounts group keep the width InitBasicCell gave them.
    if (ACell.Col() == 0)
        ACell.SetColWidth(1.5);
    else if (ACell.Group() == PercentGroup)
        ACell.SetColWidth(FShareColWidth);
}

void TFrameSuppReport::HeaderCell(TReportCell& ACell) const
{
    StartCell(ACell);
    ACell.SetShaded(true);
    // Headings keep their full text size, which is why ShareColWidth has to widen the columns
    // beneath the long one.
    ACell.SetShrinkText(false);
}

void TFrameSuppReport::NumberCell(TReportCell& ACell, const TSupplement* Supp) const
{
    ACell.SetDecimals(1);
    ACell.SetBlankZero(true);
    ACell.SetAlignment(caCenterRight);
    ACell.SetWideStr(QStringLiteral("99.9"));
    // Supp may be nullptr, as may its feed; such a cell is then coloured by the lock alone. A cash
    // crop's feed takes the data colour even when the scenario is unlocked.
    const bool cashCrop = Supp && Supp->Feed() && Supp->Feed()->FeedClass() == fcCashCrop;
    ACell.SetColor(!Locked() && !cashCrop ? clWhite : SuppReportDataColor);
}

void TFrameSuppReport::AmountsColHeaderGetCell(TReportCell& ACell)
{
    HeaderCell(ACell);
    const int col = ACell.Col();
    if (col == 0) {
        if (ACell.Row() == 0) {
            ACell.SetText(QStringLiteral("Month"));
            // The caption covers both heading rows, so row 1 of this column returns with no text
            // of its own.
            ACell.SetRowSpan(2);
        }
        return;
    }
    const TSupplement* supp = GetColumnSupp(col);
    const TFeed* feed = supp ? supp->Feed() : nullptr;
    if (ACell.Row() == 0) {
        // The line between the two heading rows is hidden from both sides, here and in the row
        // below, so that name and unit read as one heading.
        ACell.FrameBottom().SetVisible(false);
        if (feed)
            ACell.SetText(feed->Name());
    } else {
        ACell.SetBold(false);
        ACell.FrameTop().SetVisible(false);
        if (feed)
            ACell.SetText(feed->UnitName());
    }
}

void TFrameSuppReport::AmountsDataGetCell(TReportCell& ACell)
{
    StartCell(ACell);
    const TMonth* month = RowMonth(ACell.Row());
    if (!month)
        return;
    if (ACell.Col() == 0) {
        ACell.SetShaded(true);
        ACell.SetText(month->ShortCaption());
        return;
    }
    TSupplement* supp = GetColumnSupp(ACell.Col());
    NumberCell(ACell, supp);
    // Without a supplement the cell keeps its number looks but gets no value.
    if (supp)
        ACell.SetAsFloat(supp->FedOut(month->Code(), false));
}

void TFrameSuppReport::AmountsTotalGetCell(TReportCell& ACell)
{
    StartCell(ACell);
    if (ACell.Col() == 0) {
        ACell.SetShaded(true);
        ACell.SetText(QStringLiteral("Total Fed"));
        return;
    }
    TSupplement* supp = GetColumnSupp(ACell.Col());
    NumberCell(ACell, supp);
    ACell.SetBold(true);
    // Taken from the same display period that Refresh tested, not summed from the rows above, so
    // it does not depend on how the monthly figures are rounded for display.
    if (supp)
        ACell.SetAsFloat(supp->Periods().Display()->Consumed());
}

void TFrameSuppReport::PercentColHeaderGetCell(TReportCell& ACell)
{
    HeaderCell(ACell);
    const int col = ACell.Col();
    if (col == 0) {
        if (ACell.Row() == 0) {
            ACell.SetText(QStringLiteral("Month"));
            ACell.SetRowSpan(2);
        }
        return;
    }
    if (ACell.Row() == 0) {
        // The first supplement column carries the heading for them all: with three supplements it
        // spans columns 1 to 3, and the cells it covers are left empty. With no supplements the
        // band has just column 0, so a span of zero is not asked for.
        if (col == 1) {
            ACell.SetText(ShareHeading);
            ACell.SetBold(false);
            ACell.SetColSpan(static_cast<int>(FFeedingSupps.size()));
        }
        return;
    }
    // The feed's name stands in the second row here, since the spanning heading takes the first.
    if (const TSupplement* supp = GetColumnSupp(col); supp && supp->Feed())
        ACell.SetText(supp->Feed()->Name());
}

void TFrameSuppReport::PercentDataGetCell(TReportCell& ACell)
{
    StartCell(ACell);
    const TMonth* month = RowMonth(ACell.Row());
    if (!month)
        return;
    if (ACell.Col() == 0) {
        ACell.SetShaded(true);
        ACell.SetText(month->ShortCaption());
        return;
    }
    TSupplement* supp = GetColumnSupp(ACell.Col());
    NumberCell(ACell, supp);
    if (supp)
        ACell.SetAsFloat(supp->TotalPctOfDemand(month->Code()));
}
