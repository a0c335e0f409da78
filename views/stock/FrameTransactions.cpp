/*
 * Shows the sales or purchases of a mob, an enterprise or a plan as tabs of one report. Refresh
 * rebuilds FData from the selected object and copies out the totals, flags and captions; LayOut
 * then sizes the tabs and FitMobColumn the mob column. After that the grid asks the callbacks for
 * its cells, and they read that stored state. FPurchases, fixed at construction, chooses words,
 * columns and callbacks. If a rebuild fails, the state is emptied and laid out again before the
 * error goes on.
 */
#include "views/stock/FrameTransactions.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/ReportLayout.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "events/EventList.h"
#include "events/EventSet.h"
#include "events/MobEvent.h"
#include "events/dispose/Sale.h"
#include "livestock/Enterprise.h"
#include "livestock/Mob.h"
#include "shell/main/Guard.h"

#include <QEvent>
#include <QFontMetrics>

namespace {

// The tab that outlives one view (both views share it).
int& TransactionsSavedTab()
{
    static int tab = 0;
    return tab;
}

constexpr int ListGroup = 0;
// Date, mob and destination, five columns for adults, five for offspring and a grand total: 3 + 5
// + 5 + 1 = 14. Without offspring the adults' own total is the grand total, which leaves 3 + 5 =
// 8.
constexpr int ListCols = 14;
constexpr int ListColsWithoutLambs = 8;
// The date, then five columns each for works and store: 1 + 5 + 5 = 11.
constexpr int SalesMonthCols = 11;
constexpr int PurchasesMonthCols = 6;

// Only the all-kinds caption differs between sales and purchases.
const char* SummaryCaption(TSaleType Type, bool Purchases)
{
    switch (Type) {
    case stStore:
        return "Total Store";
    case stWorks:
        return "Total Works";
    case stInternal:
        return "Total Internal";
    default:
        return Purchases ? "Total All Purchases" : "Total All Sales";
    }
}

} // namespace

TFrameTransactions::TFrameTransactions(QWidget* Parent) : TFrameTransactions(Parent, false) {}

TFrameTransactions::TFrameTransactions(QWidget* Parent, bool APurchases)
    : TFrameReport(Parent), FPurchases(APurchases)
{
    // The names for sales. TFramePurchases sets its own over them once this constructor is done.
    SetPageName(QStringLiteral("Sales"));
    SetHelpPage(QStringLiteral("sales"));
    TFairReport& grid = *FairReport();
    grid.SetPaging(rpTab);
    grid.SetReadOnly(true);
    grid.GroupHeader().SetRowCount(0);
    grid.FootNote().SetColCount(1);
    grid.FootNote().SetRowCount(0);
    grid.FootNote().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { FootNoteGetCell(ACell); });
    // The mob column's width depends on the panel's width, so the frame has to see the panel being
    // resized.
    grid.PaintPanel()->installEventFilter(this);
    LayOut();
    const int tab = TransactionsSavedTab();
    grid.SetSelGroup(tab < grid.GroupCount() ? tab : 0);
}

TFrameTransactions::~TFrameTransactions()
{
    // The panel is still there when this part of the frame is gone, so the filter must come off
    // first.
    FairReport()->PaintPanel()->removeEventFilter(this);
    // A view shown with the list alone keeps the tab chosen in another.
    if (FairReport()->GroupCount() > 1 || TransactionsSavedTab() == 0)
        TransactionsSavedTab() = FairReport()->SelGroup();
}

void TFrameTransactions::ResetSavedTab()
{
    // An open view with several tabs writes its own tab here again when it is destroyed.
    TransactionsSavedTab() = 0;
}

// Clears the rows together with everything copied out of them. The flags must go too: LayOut and
// the header cells go by them, and they have to match the empty data.
void TFrameTransactions::Empty()
{
    FData.Clear();
    FMobNames.clear();
    FTotals = {};
    FMeanDates = {};
    FAnyCwt = FAnyLwt = FAnyLambs = false;
}

// Rebuilds the view for the selected object. The order matters: data first, then the flags and
// names taken from it, and the layout last, because it reads them.
void TFrameTransactions::Refresh()
{
    TFrameReport::Refresh();
    show();
    EnablePrintExport(true, true);
    // Takes away the warning of the object shown before; the end of this method sets it again if
    // it still applies.
    ShowWarning(QString());
    FMob = dynamic_cast<TMob*>(SelObject());
    auto* enterprise = dynamic_cast<TEnterprise*>(SelObject());
    auto* plan = dynamic_cast<TPlan*>(SelObject());
    FPlanShown = plan != nullptr;
    FFailed = false;
    try {
        Empty();
        // Without a calendar the data stays empty, and the code below runs on empty totals.
        if (const TCalendar* calendar = Cal())
            FData.Rebuild(FMob, enterprise, plan, *calendar, FPurchases);
        FAnyCwt = FData.AnyCwt();
        FAnyLwt = FData.AnyLwt();
        FAnyLambs = FData.AnyLambs();
        // Totals are worked out once here, per kind and age, so that painting a summary cell is a
        // plain lookup.
        for (const TSaleType type : {stStore, stWorks, stInternal, stTotal}) {
            for (const TSaleAge age : {atEwe, atLamb})
                FTotals[type][age] = FData.Totals(type, age);
            FMeanDates[type] = FData.MeanDateAsString(type);
        }
        // The summary rows show their weights as the last event row does.
        FSummaryDecimals = 0;
        // Goes up from the last row and stops at the first one that has a mob. If none has, the
        // weights show no decimals.
        for (int r = FData.RowCount() - 1; r >= 0; --r)
            if (TMob* mob = FData.Rows(r)->Mob()) {
                FSummaryDecimals = mob->DisplayLwtDecimals();
                break;
            }
        // Heads the "Actual" side of the sales month tabs. It stays empty unless a mob that
        // belongs to a plan is shown.
        FOverrideLabel =
            FMob && FMob->Ancestor<TPlan>() ? FMob->Ancestor<TPlan>()->OverrideLabel() : QString();
        // These names are used to measure the mob column. The totals group is left out, since its
        // caption spans two columns and need not fit into one.
        for (int g = 0; g < FData.Count(); ++g)
            if (const TSaleGroup* group = FData.Groups(g); group->GroupType() != stTotal)
                FMobNames << MobCaption(*group);
    } catch (...) {
        // The flag stops the list cells from reading rows, and clearing FMob makes LayOut drop the
        // month tabs, whose cells would read the mob's events.
        FFailed = true;
        FMob = nullptr;
        Empty();
        LayOut();
        FairReport()->Invalidate();
        throw;
    }
    // A plan leaves FSpecies as it was. That does no harm: the names below test for the plan
    // first, and the month cells that use the species need a mob.
    if (FMob)
        FSpecies = FMob->Species();
    else if (enterprise)
        FSpecies = enterprise->Species();
    if (plan) {
        // A plan mixes species.
        FEweName = QStringLiteral("Adults");
        FLambName = QStringLiteral("Offspring");
    } else if (FSpecies == spSheep) {
        FEweName = QStringLiteral("Ewes");
        FLambName = QStringLiteral("Lambs");
    } else if (FSpecies == spBeef) {
        FEweName = QStringLiteral("Cows");
        FLambName = QStringLiteral("Calves");
    } else if (FSpecies == spDeer) {
        FEweName = QStringLiteral("Hinds");
        FLambName = QStringLiteral("Fawns");
    }
    LayOut();
    // Needs the mob names and the offspring flag of this refresh, because both enter into the
    // width.
    FitMobColumn();
    FairReport()->Invalidate();
    if (FMob && FMob->Events().DisplaySoFar().AnyIncompleteSales())
        ShowWarning(QStringLiteral("Some past or present sales have no \"Actual\" weight or price."));
}

// Sizes all bands from the current state and sets their callbacks. It also works on empty data, as
// in the constructor and after a failure.
void TFrameTransactions::LayOut()
{
    TFairReport& grid = *FairReport();
    // The list is always there. A mob adds "By Month", and a sales view of a mob in the actual
    // plan of a Ruvelo farm adds "To Date" as the third.
    int groups = 1;
    if (FMob) {
        groups = 2;
        TFarm* farm = FMob->Farm();
        // The plan is tested for null before it is compared, so that a mob without a plan cannot
        // match a farm without an actual plan.
        if (!FPurchases && farm && farm->IsRuvelo() && FMob->Ancestor<TPlan>() &&
            FMob->Ancestor<TPlan>() == farm->Plans().Actual())
            groups = 3;
    }
    // Read before the number of tabs changes, so that the same tab can be chosen again at the end
    // if it still exists.
    const int selected = grid.SelGroup();
    grid.SetGroupCount(groups);
    TFairReportGroup& list = grid.Groups(ListGroup);
    list.SetCaption(FPurchases ? QStringLiteral("Purchases") : QStringLiteral("Sales"));
    list.ColHeader().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { ListHeaderGetCell(ACell); });
    list.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { ListDataGetCell(ACell); });
    const int listCols = FAnyLambs ? ListCols : ListColsWithoutLambs;
    // The second header row is needed only when the column heads are grouped under adults and
    // offspring.
    list.ColHeader().SetRowCount(FAnyLambs ? 2 : 1);
    list.ColHeader().SetColCount(listCols);
    list.Data().SetRowCount(FData.RowCount());
    list.Data().SetColCount(listCols);
    list.Total().SetRowCount(0);
    const int months = Cal() ? Cal()->Display().Months().Count() : 0;
    for (int g = 1; g < groups; ++g) {
        TFairReportGroup& group = grid.Groups(g);
        group.SetCaption(g == 1 ? QStringLiteral("By Month") : QStringLiteral("To Date"));
        const int cols = FPurchases ? PurchasesMonthCols : SalesMonthCols;
        group.ColHeader().SetRowCount(FPurchases ? 2 : 3);
        group.Data().SetRowCount(months);
        // The total row shares the callback of the month rows; MonthCellSet tells the two apart by
        // the band type.
        group.Total().SetRowCount(1);
        for (TFairReportBand* band : {&group.ColHeader(), &group.Data(), &group.Total()})
            band->SetColCount(cols);
        if (FPurchases) {
            group.ColHeader().SetOnGetCell(
                [this](TFairReport*, TReportCell& ACell) { PurchasesMonthHeaderGetCell(ACell); });
            group.Data().SetOnGetCell(
                [this](TFairReport*, TReportCell& ACell) { PurchasesMonthDataGetCell(ACell); });
            group.Total().SetOnGetCell(
                [this](TFairReport*, TReportCell& ACell) { PurchasesMonthDataGetCell(ACell); });
        } else {
            group.ColHeader().SetOnGetCell(
                [this](TFairReport*, TReportCell& ACell) { SalesMonthHeaderGetCell(ACell); });
            group.Data().SetOnGetCell(
                [this](TFairReport*, TReportCell& ACell) { SalesMonthDataGetCell(ACell); });
            group.Total().SetOnGetCell(
                [this](TFairReport*, TReportCell& ACell) { SalesMonthDataGetCell(ACell); });
        }
    }
    // FootNoteGetCell depends on these counts: three lines for a mob's sales, or the weight legend
    // alone when an enterprise or plan shows both live and carcass weights. Purchases have no
    // notes.
    int footnotes = 0;
    if (FMob)
        footnotes = FPurchases ? 0 : 3;
    else if (!FPurchases && FAnyCwt && FAnyLwt)
        footnotes = 1;
    grid.FootNote().SetRowCount(footnotes);
    // Spans remembered for the old shape would be wrong for the new rows and columns.
    for (int g = 0; g < groups; ++g)
        for (const TBandType type : {btColHeader, btData, btTotal, btFootNote})
            grid.Groups(g).Band(type)->ResetSpanInfo();
    grid.FootNote().ResetSpanInfo();
    // A tab that no longer exists gives way to the list, as when "To Date" was open and the next
    // object is an enterprise.
    grid.SetSelGroup(selected >= 0 && selected < groups ? selected : 0);
}

// In a plan the enterprise's name goes in front, giving "Enterprise: Mob", since mobs of different
// enterprises stand in one list.
QString TFrameTransactions::MobCaption(const TSaleGroup& Group) const
{
    QString name = Group.Mob();
    if (FPlanShown && Group.Enterprise())
        name = Group.Enterprise()->Name() + QStringLiteral(": ") + name;
    return name;
}

// Makes the mob column wide enough for the longest name, within limits. It runs after each refresh
// and each resize of the panel.
void TFrameTransactions::FitMobColumn()
{
    constexpr double Least = 2;
    TFairReport& grid = *FairReport();
    // A mob's own view needs no mob column, and weight 0 takes it away. Other views start from the
    // least weight.
    double weight = FMob ? 0 : Least;
    int pixels = 0;
    const QFontMetrics metrics(ReportCellFont(RuveloPersist().ScreenText(), true), grid.PaintPanel());
    int widest = 0;
    for (const QString& name : FMobNames)
        widest = std::max(widest, metrics.horizontalAdvance(name));
    // The table's width: the panel's, less the scroll bar of the last layout.
    const int width = grid.PaintPanel()->width() - (grid.Layout().Width1 - grid.Layout().Width2);
    if (!FMob && widest > 0 && width > 0) {
        // The text's margin of a "0" each side, and the frame.
        pixels = widest + 2 * metrics.horizontalAdvance(QLatin1Char('0')) + 2;
        const int cols = FAnyLambs ? ListCols : ListColsWithoutLambs;
        // Date counts 1, destination 2 and the remaining columns 1 each. With 8 columns that is 1
        // + 2 + 5 = 8, with 14 it is 1 + 2 + 11 = 14. The cells' SetColWidth calls must agree with
        // this sum.
        const double others = 1 + 2 + (cols - 3);
        // At most as wide as the other columns together.
        weight = ColumnWeightToFit(pixels, others, width, Least, others);
    }
    // If nothing has changed, the grid is not laid out and painted again, which spares work while
    // a window is being dragged.
    if (weight == FMobColWeight && pixels == FMobColPixels)
        return;
    // The bands keep their columns' widths until their cells are asked again.
    FMobColWeight = weight;
    FMobColPixels = pixels;
    grid.Groups(ListGroup).ColHeader().ResetSpanInfo();
    grid.Groups(ListGroup).Data().ResetSpanInfo();
    grid.Invalidate();
}

bool TFrameTransactions::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::Resize && Watched == FairReport()->PaintPanel())
        RunGuarded([this] { FitMobColumn(); });
    // The event is passed on in either case, so the panel still handles its own resize.
    return TFrameReport::eventFilter(Watched, Event);
}

// Serves both header forms. The one-row form takes the path of the lower row, where the single
// column heads are written.
void TFrameTransactions::ListHeaderGetCell(TReportCell& ACell) const
{
    InitHeader1Cell(ACell, rfParchment, meNone);
    const int col = ACell.Col();
    // Row 1 of the two-row header is the only row of the one-row header.
    const int row = FAnyLambs ? ACell.Row() : 1;
    // Tests the cell's real row, not the mapped one, so that the widths are set in either header
    // form.
    if (ACell.Row() == 0) {
        if (col == 1)
            ACell.SetColWidth(FMobColWeight);
        else if (col == 2)
            ACell.SetColWidth(2);
    }
    const QString word = FPurchases ? QStringLiteral("Source") : QStringLiteral("Destination");
    // If only one kind of weight occurs, the head names it. If both do, the head says just "Weight
    // kg" and WeightCell marks the single figures.
    const QString weight = !FAnyCwt   ? QStringLiteral("Live Wt. kg")
                           : !FAnyLwt ? QStringLiteral("Carc. Wt. kg")
                                      : QStringLiteral("Weight kg");
    if (row == 0) {
        switch (col) {
        case 0:
            ACell.SetText(QStringLiteral("Date"));
            ACell.SetRowSpan(2);
            break;
        case 1:
            ACell.SetText(QStringLiteral("Mob"));
            ACell.SetRowSpan(2);
            break;
        case 2:
            ACell.SetText(word);
            ACell.SetRowSpan(2);
            break;
        case 3:
        // Columns 3 and 8 open the five-column blocks of adults and offspring.
        case 8:
            ACell.SetText(col == 3 ? FEweName : FLambName);
            ACell.SetColSpan(5);
            break;
        case 13:
            ACell.SetText(QStringLiteral("$ Total"));
            ACell.SetRowSpan(2);
            break;
        default:
            break;
        }
        return;
    }
    // This row borders on the data in either form, so it draws the black line between head and
    // body.
    ACell.FrameBottom().SetColor(clBlack);
    if (col == 0) {
        ACell.SetColSpan(2);
        return;
    }
    // Needed for the one-row form; in the two-row form the cell above already spans this one.
    if (col == 2) {
        ACell.SetText(word);
        return;
    }
    if (col < 3 || col > 12)
        return;
    static const char* const parts[] = {"Number", nullptr, "$ per kg", "$ per hd", "$ Total"};
    // The same five heads repeat for each block: column 9 gives (9 - 3) % 5 = 1, the weight, whose
    // nullptr is replaced by the caption chosen above.
    const char* part = parts[(col - 3) % 5];
    ACell.SetText(part ? QLatin1String(part) : weight);
}

// Writes a weight and marks its kind when the view holds the other kind as well. Works rows are
// carcass weight, the other kinds live weight, and the all-kinds row gets no mark.
void TFrameTransactions::WeightCell(TReportCell& ACell, TSaleType RowType, float Weight) const
{
    ACell.SetAsFloat(Weight);
    // A blank cell must stay blank, so a weight of zero gets no suffix.
    if (Weight <= 0)
        return;
    if (RowType == stWorks && FAnyLwt)
        ACell.SetSuffix(QStringLiteral(" cw"));
    else if (RowType != stWorks && RowType != stTotal && FAnyCwt)
        ACell.SetSuffix(QStringLiteral(" lw"));
}

// Fills one cell of the list. Event rows read their row, summary rows the stored totals. The look
// is set before the row is tested, so a cell without a row is still drawn properly.
void TFrameTransactions::ListDataGetCell(TReportCell& ACell) const
{
    const int col = ACell.Col();
    const TSaleRow* row = FFailed ? nullptr : FData.Rows(ACell.Row());
    const TMonthEra era = row ? row->Era() : meNone;
    if (col <= 2)
        InitHeader2Cell(ACell, rfParchment, era);
    else
        InitDataCell(ACell, rfParchment, era);
    ACell.SetAlignment(caCenter);
    ACell.SetBlankZero(true);
    if (col == 1) {
        ACell.SetColWidth(FMobColWeight);
        // The measured pixels go along with the weight, so that the longest name keeps its room.
        ACell.SetMinWidth(FMobColPixels);
    } else if (col == 2) {
        ACell.SetColWidth(2);
    }
    if (!row)
        return;
    const TSaleGroup* group = row->Parent();
    const bool summary = group->GroupType() == stTotal;
    // Within a group the lines between rows are left out in the figure columns; just the group's
    // first top and last bottom are drawn.
    if (col > 2) {
        ACell.FrameTop().SetVisible(row->First());
        ACell.FrameBottom().SetVisible(row->Last());
    }
    if (ACell.Row() == 0)
        ACell.FrameTop().SetColor(clBlack);
    const int groupIndex = [&] {
        for (int g = 0; g < FData.Count(); ++g)
            if (FData.Groups(g) == group)
                return g;
        return -1;
    }();
    // Draws the line under the group before the final one: with four groups, the one at index 2.
    // The summary's first row draws its own top line below, so the border between events and
    // totals is black from both sides.
    if (!summary && row->Last() && groupIndex == FData.Count() - 2)
        ACell.FrameBottom().SetColor(clBlack);
    if (summary && row->First())
        ACell.FrameTop().SetColor(clBlack);

    const TSaleType type = row->RowType();
    if (summary) {
        ACell.SetBold(true);
        // Summary rows have no date of their own and show the mean date of their kind.
        if (col == 0) {
            ACell.SetText(FMeanDates[type]);
            return;
        }
        // A mob's view hides the mob column, so its caption takes the
        // destination's place there.
        if (col == (FMob ? 2 : 1)) {
            ACell.SetText(QLatin1String(SummaryCaption(type, FPurchases)));
            ACell.SetAlignment(caLeft);
            // Where the mob column is shown, the caption runs on over the destination column.
            if (!FMob)
                ACell.SetColSpan(2);
            return;
        }
        if (col <= 2)
            return;
    } else if (col == 0) {
        ACell.SetText(row->Event()->DateYearAsString());
        return;
    } else if (col == 1 || col == 2) {
        if (col == 1) {
            // The name is written once, on the group's first row, and spans the whole group.
            if (row->First()) {
                ACell.SetText(MobCaption(*group));
                ACell.SetRowSpan(group->RowCount());
            }
        } else if (row->First() || group->GroupType() == stInternal) {
            // Rows of an internal group may each go to a different place, so each shows its own.
            // Other groups share one destination, written on the first row and spanning the group.
            ACell.SetText(row->Destination());
            if (group->GroupType() != stInternal)
                ACell.SetRowSpan(group->RowCount());
        }
        return;
    }
    if (col < 3 || col > 13)
        return;
    // The grand total adds adults and offspring. The column exists only in the 14-column form.
    if (col == 13) {
        ACell.SetAlignment(caCenterRight);
        ACell.SetDecimals(0);
        ACell.SetWideStr(QStringLiteral("000000"));
        ACell.SetAsFloat(summary ? FTotals[type][atEwe].Income + FTotals[type][atLamb].Income
                                 : row->Ewes().Income() + row->Lambs().Income());
        return;
    }
    // Columns 3 to 7 are adults, 8 to 12 offspring. Column 10 gives offspring and (10 - 3) % 5 =
    // 2, the price per kg. The parts follow the order of the heads in ListHeaderGetCell.
    const TSaleAge age = col < 8 ? atEwe : atLamb;
    const int part = (col - 3) % 5;
    const TSaleSubRow& sub = row->SubRows(age);
    const TSaleTotals& totals = FTotals[type][age];
    // Carcass and live weights do not mix on the all-kinds row.
    const bool mixed = summary && type == stTotal && FAnyCwt;
    switch (part) {
    case 0:
        ACell.SetAlignment(caCenterRight);
        ACell.SetWideStr(QStringLiteral("0000"));
        ACell.SetAsInteger(summary ? totals.Number : sub.Number());
        break;
    case 1:
        // An event row shows its weight as its mob does; summary rows use the decimals found in
        // Refresh.
        ACell.SetDecimals(summary ? FSummaryDecimals : (row->Mob() ? row->Mob()->DisplayLwtDecimals() : 0));
        if (!mixed)
            WeightCell(ACell, type, summary ? totals.Weight : sub.Weight());
        break;
    case 2:
        ACell.SetAlignment(caCenterRight);
        ACell.SetDecimals(2);
        ACell.SetWideStr(QStringLiteral("0.00"));
        // A price per kg over both kinds of weight would mean nothing, so it is left out like the
        // weight. Number, price per head and income can still be summed.
        if (!mixed)
            ACell.SetAsFloat(summary ? totals.IncomePerKg : sub.IncomePerKg());
        break;
    case 3:
        ACell.SetAlignment(caCenterRight);
        ACell.SetDecimals(2);
        ACell.SetWideStr(QStringLiteral("000.00"));
        ACell.SetAsFloat(summary ? totals.IncomePerHead : sub.IncomePerHead());
        break;
    default:
        ACell.SetAlignment(caCenterRight);
        ACell.SetDecimals(0);
        ACell.SetWideStr(QStringLiteral("000000"));
        ACell.SetAsFloat(summary ? totals.Income : sub.Income());
        break;
    }
}

// Three header rows: the kind of sale over five columns, then the figure, then the model and
// entered values side by side. SalesMonthValue depends on this column order.
void TFrameTransactions::SalesMonthHeaderGetCell(TReportCell& ACell) const
{
    InitHeader1Cell(ACell, rfParchment, meNone);
    const int col = ACell.Col();
    switch (ACell.Row()) {
    case 0:
        if (col == 0) {
            ACell.SetText(QStringLiteral("Date"));
            ACell.SetRowSpan(3);
        } else if (col == 1 || col == 6) {
            ACell.SetText(col == 1 ? QStringLiteral("Works") : QStringLiteral("Store"));
            ACell.SetColSpan(5);
        }
        break;
    case 1:
        if (col == 1 || col == 6) {
            ACell.SetText(QStringLiteral("Number"));
            ACell.SetRowSpan(2);
        } else if (col == 2 || col == 7) {
            ACell.SetText(col == 2 ? QStringLiteral("Avg. Carc. Wt") : QStringLiteral("Avg. Live Wt"));
            ACell.SetColSpan(2);
        } else if (col == 4 || col == 9) {
            ACell.SetText(QStringLiteral("Avg. $/head"));
            ACell.SetColSpan(2);
        }
        break;
    default:
        if (col == 2 || col == 4 || col == 7 || col == 9)
            ACell.SetText(QStringLiteral("Model"));
        else if (col == 3 || col == 5 || col == 8 || col == 10)
            ACell.SetText(FOverrideLabel);
        break;
    }
}

// Turns a column into a destination and a figure. Column 8 is store with kind (8 - 1) % 5 = 2: the
// average weight, taken from the second of the two forms.
void TFrameTransactions::SalesMonthValue(TReportCell& ACell, TEventSet& Set, bool ToDate) const
{
    const int col = ACell.Col();
    if (col < 1 || col >= SalesMonthCols)
        return;
    const TSaleDest dest = col <= 5 ? sdWorks : sdStore;
    const int kind = (col - 1) % 5;
    // The last argument of the event set's functions: 0 and 1 serve "By Month", 2 and 3 "To Date".
    // In each pair the first goes under "Model" and the second under the override label.
    const int model = ToDate ? 2 : 0;
    const int best = ToDate ? 3 : 1;
    switch (kind) {
    case 0:
        ACell.SetDecimals(0);
        // The number has one column, so it is asked for in the model's form alone.
        ACell.SetAsInteger(Set.SaleNumber1(dest, model));
        break;
    case 1:
    case 2:
        ACell.SetDecimals(FSpecies == spSheep ? 1 : 0);
        ACell.SetAsFloat(Set.AvgSaleWt(dest, kind == 1 ? model : best));
        break;
    default:
        ACell.SetDecimals(2);
        ACell.SetAsFloat(Set.AvgSalePrice(dest, kind == 3 ? model : best));
        break;
    }
}

// Gives a month or total cell its look and returns the events to read. It returns nullptr where no
// figure belongs: in the caption column, without a mob, or past the last month.
TEventSet* TFrameTransactions::MonthCellSet(TReportCell& ACell, bool ToDate) const
{
    const int col = ACell.Col();
    const bool total = ACell.BandType() == btTotal;
    const TCalendar* calendar = Cal();
    const TMonthList* months = calendar ? &calendar->Display().Months() : nullptr;
    // The total row belongs to no month, so it keeps no month and takes no era colour.
    const TMonth* month = !total && months && ACell.Row() >= 0 && ACell.Row() < months->Count()
                              ? months->Months(ACell.Row())
                              : nullptr;
    const TMonthEra era = month ? calendar->EraByCode(month->Code()) : meNone;
    if (col == 0)
        InitHeader2Cell(ACell, rfParchment, era);
    else
        InitDataCell(ACell, rfParchment, era);
    ACell.SetBlankZero(true);
    ACell.SetAlignment(caCenter);
    ACell.SetWideStr(QStringLiteral("0000"));
    if (col == 0) {
        ACell.SetText(total ? QStringLiteral("Total") : month ? month->ShortCaption() : QString());
        return nullptr;
    }
    if (!FMob || (!total && !month))
        return nullptr;
    TEventList& events = FMob->Events();
    // Month rows read the same set on both tabs; there the "To Date" tab differs through the form
    // numbers in SalesMonthValue.
    if (!total)
        return &events.MonthsByCode(month->Code());
    // The total row changes its set as well: the displayed events so far on "To Date", otherwise
    // the whole displayed range.
    return ToDate ? &events.DisplaySoFar() : &events.Display();
}

void TFrameTransactions::SalesMonthDataGetCell(TReportCell& ACell) const
{
    // Tab 2 is "To Date", as LayOut arranges the tabs.
    const bool toDate = ACell.Group() == 2;
    if (TEventSet* set = MonthCellSet(ACell, toDate))
        SalesMonthValue(ACell, *set, toDate);
}

void TFrameTransactions::PurchasesMonthHeaderGetCell(TReportCell& ACell) const
{
    InitHeader1Cell(ACell, rfParchment, meNone);
    const int col = ACell.Col();
    if (ACell.Row() == 0) {
        static const char* const captions[PurchasesMonthCols] = {"Month",   "Number",  "Average Live",
                                                                 "Average", "Average", "$ Total"};
        if (col < 0 || col >= PurchasesMonthCols)
            return;
        ACell.SetText(QLatin1String(captions[col]));
        // These heads span both rows. The other three run on into the second row, as "Average
        // Live" over "Weight kg", so the line between their halves is hidden.
        if (col == 0 || col == 1 || col == 5)
            ACell.SetRowSpan(2);
        else
            ACell.FrameBottom().SetVisible(false);
        return;
    }
    static const char* const units[] = {"Weight kg", "$ / kg", "$ / head"};
    if (col >= 2 && col <= 4) {
        ACell.SetText(QLatin1String(units[col - 2]));
        ACell.FrameTop().SetVisible(false);
    }
}

// The columns follow the heads in PurchasesMonthHeaderGetCell. Column 0 is the month, already
// written by MonthCellSet.
void TFrameTransactions::PurchasesMonthValue(TReportCell& ACell, TEventSet& Set) const
{
    switch (ACell.Col()) {
    case 1:
        ACell.SetDecimals(0);
        ACell.SetAsInteger(Set.PurchaseNumber(saMain));
        break;
    case 2:
        ACell.SetDecimals(FSpecies == spSheep ? 1 : 0);
        ACell.SetAsFloat(Set.PurchaseWtPerHead());
        break;
    case 3:
        ACell.SetDecimals(2);
        ACell.SetAsFloat(Set.PurchaseCostPerKgLwt());
        break;
    case 4:
        ACell.SetDecimals(2);
        ACell.SetAsFloat(Set.PurchaseCostPerHead());
        break;
    case 5:
        ACell.SetDecimals(0);
        ACell.SetAsFloat(Set.PurchaseCost());
        break;
    default:
        break;
    }
}

void TFrameTransactions::PurchasesMonthDataGetCell(TReportCell& ACell) const
{
    // Purchases have no "To Date" tab, so the total covers the whole displayed range.
    if (TEventSet* set = MonthCellSet(ACell, false))
        PurchasesMonthValue(ACell, *set);
}

void TFrameTransactions::FootNoteGetCell(TReportCell& ACell) const
{
    InitBasicCell(ACell);
    ACell.SetFrameVisible(false);
    ACell.SetColor(clBtnFace);
    ACell.SetAlignment(caLeft);
    const QString legend = QStringLiteral("(lw = Live Weight; cw = Carcass Weight)");
    // An enterprise or plan has at most one note, the legend, so row 0 is enough here.
    if (!FMob) {
        if (ACell.Row() == 0)
            ACell.SetText(legend);
        return;
    }
    switch (ACell.Row()) {
    case 0:
        ACell.SetText(QStringLiteral("SALES: Lists individual sale events.") +
                      (FAnyCwt && FAnyLwt ? QStringLiteral(" ") + legend : QString()));
        break;
    case 1:
        ACell.SetText(
            QStringLiteral("BY MONTH: Includes all sales, using model data where there are no actuals."));
        break;
    case 2:
        ACell.SetText(QStringLiteral(
            "TO DATE: Includes only historical sales for which actual data has been supplied."));
        break;
    default:
        break;
    }
}
