/*
 * Lists the selected enterprise's mobs in a grid of two tabs, with the events behind the selected
 * cell in a panel below. Refresh fills FMobs, sizes both tabs from it and from the displayed
 * months, and the bands' callbacks then look their values up cell by cell. FMobs is the one map
 * from row to mob, shared by drawing, editing and selection, so it has to be filled before the row
 * counts are set. Entering a cell opens an undo step and points the event list at the mob, and a
 * finished edit is written to the mob's events. The chosen tab and the panel height outlive the
 * view.
 */
#include "views/stock/FrameMobRec.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/undo/UndoLog.h"
#include "events/EventList.h"
#include "events/EventSet.h"
#include "events/acquire/Purchase.h"
#include "finance/dump/StockRecRow.h"
#include "livestock/Enterprise.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/StockPeriodList.h"
#include "shell/main/Guard.h"
#include "views/stock/FrameAllEventsDisplay.h"

#include <QLabel>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A reference to a function's static: the destructor of one view writes it and the constructor of
// the next reads it, so the tab lasts for the run of the program and is not stored.
int& SavedTab()
{
    static int tab = 0;
    return tab;
}

// Columns are plain numbers here. The captions, the undo words, the event filter, the cell
// callbacks and DataAfterEdit all count on the same order from 0 to 9 and have to change together.
constexpr int RecCols = 10;
// With 14 months or fewer the month headings are end captions; from 15 on they shrink to initials.
constexpr int MaxDatedMonths = 14;
constexpr int MinEventsHeight = 20;
constexpr int MinGridHeight = 120;
const QString PanelName = QStringLiteral("StockRec");

// The word of a column in the undo step's caption.
QString ColumnWord(int Col)
{
    static const char* const words[] = {"",          "Open State", "Initials",     "Weans",         "Deaths",
                                        "Purchases", "Sales",      "Transfers In", "Transfers Out", ""};
    // The range is tested before the table is read, so an unknown column gives an empty word and
    // not a read past the end.
    return Col >= 0 && Col < RecCols ? QLatin1String(words[Col]) : QString();
}

// Gives the event kinds that make up a column, for the list below the grid. Losses and finds are
// listed with deaths. The mob and Aged from columns give the empty set, which is also what the
// month tab passes.
TMobEventTypeSet ColumnFilter(int Col)
{
    switch (Col) {
    case 2:
        return {etMonthInitial};
    case 3:
        return {etWeanIn};
    case 4:
        return {etDeath, etLost, etFound};
    case 5:
        return {etPurchase};
    case 6:
        return {etSale};
    case 7:
        return {etTransferIn};
    case 8:
        return {etTransferOut};
    case 9:
        return {etMonthFinal};
    default:
        return {};
    }
}

} // namespace

// The base class has already built the grid's panel and placed it in the frame's layout; here it
// moves into a splitter with the event panel under it. The event frame is built with FpnlEvents as
// its parent, so FpnlEvents must stay declared before FFrame in the class, as members are
// initialised in that order.
TFrameMobRec::TFrameMobRec(QWidget* Parent)
    : TFramePlotReport(Parent), FSplitter1(new QSplitter(Qt::Vertical, this)), FpnlEvents(new QWidget),
      FFrame(new TFrameAllEventsDisplay(FpnlEvents))
{
    FrameLayout()->removeWidget(PanelFrame());
    FSplitter1->setObjectName(QStringLiteral("Splitter1"));
    // Without this a drag could fold the grid or the events away altogether, in spite of the
    // minimum height set below.
    FSplitter1->setChildrenCollapsible(false);
    FSplitter1->addWidget(PanelFrame());
    FpnlEvents->setObjectName(QStringLiteral("pnlEvents"));
    FpnlEvents->setMinimumHeight(MinEventsHeight);
    auto* layout = new QVBoxLayout(FpnlEvents);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FFrame);
    FSplitter1->addWidget(FpnlEvents);
    // Extra height goes to the grid when the view grows, while the event panel keeps its own.
    FSplitter1->setStretchFactor(0, 1);
    FrameLayout()->addWidget(FSplitter1, 1);
    // Qt emits this for a dragged handle and not for setSizes, so the heights that Refresh and
    // FrameResize set do not overwrite the saved one.
    connect(FSplitter1, &QSplitter::splitterMoved, this,
            [this] { RunGuarded([this] { Splitter1Moved(); }); });
    FFrame->Header()->hide();
    // The view around the panel holds the commands.
    FFrame->SetShowDock(false);
    FFrame->Toolbar()->hide();
    FFrame->SetShowMiniToolBar(true);
    FFrame->SetMonthCode(0);

    SetEditable(true);
    SetPageName(QStringLiteral("Numbers"));
    SetHelpPage(QStringLiteral("mobrec"));
    TFairReport& grid = *FairReport();
    grid.SetPaging(rpTab);
    grid.SetGroupCount(2);
    grid.GroupHeader().SetRowCount(0);
    grid.FootNote().SetRowCount(0);
    TFairReportGroup& rec = grid.Groups(0);
    rec.SetCaption(QStringLiteral("Reconciliation"));
    rec.SetPrintCaption(QStringLiteral("Mob Numbers"));
    // Two heading rows, because Transfer stands above In and Out. The other captions span both.
    rec.ColHeader().SetRowCount(2);
    rec.ColHeader().SetColCount(RecCols);
    rec.Data().SetColCount(RecCols);
    rec.Total().SetColCount(RecCols);
    rec.ColHeader().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { ColHeaderGetCell(ACell); });
    rec.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { DataGetCell(ACell); });
    rec.Total().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { TotalGetCell(ACell); });
    // The focus goes back to the grid first, so it is there even when the typed text is refused in
    // DataAfterEdit.
    rec.Data().SetOnAfterEdit([this](TFairReport* Sender, TReportCellEdit& ACell) {
        Sender->setFocus();
        DataAfterEdit(ACell);
    });
    rec.Data().SetOnEnterCell(
        [this](TFairReport*, TReportCellID& ACell) { DataEnterCell(ACell.Col(), ACell.Row()); });
    TFairReportGroup& months = grid.Groups(1);
    months.SetCaption(QStringLiteral("Numbers by Month"));
    months.SetPrintCaption(QStringLiteral("Mob Numbers by Month"));
    months.ColHeader().SetRowCount(1);
    months.ColHeader().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { MonthHeaderGetCell(ACell); });
    months.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { MonthDataGetCell(ACell); });
    // The total row shares the data callback, which tells the two apart by the band type.
    months.Total().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { MonthDataGetCell(ACell); });
    months.Data().SetOnEnterCell(
        [this](TFairReport*, TReportCellID& ACell) { MonthDataEnterCell(ACell.Col(), ACell.Row()); });
    // No data rows until Refresh has found the mobs, so no row exists without an entry in FMobs.
    for (int g = 0; g < 2; ++g) {
        grid.Groups(g).Data().SetRowCount(0);
        grid.Groups(g).Total().SetRowCount(1);
    }
    // The saved tab is checked against the groups of this grid, and one that does not exist falls
    // back to the first.
    const int tab = SavedTab();
    grid.SetSelGroup(tab < grid.GroupCount() ? tab : 0);
}

// The splitter outlives this body, being a child deleted by the base class, so its signal is cut
// before it could reach a half-destroyed view. The chosen tab is read while the grid still exists.
TFrameMobRec::~TFrameMobRec()
{
    FSplitter1->disconnect(this);
    SavedTab() = FairReport()->SelGroup();
}

void TFrameMobRec::ResetSavedTab()
{
    SavedTab() = 0;
}

void TFrameMobRec::TidyUp()
{
    TFramePlotReport::TidyUp();
    FairReport()->FinishEditing();
    FFrame->TidyUp();
}

void TFrameMobRec::resizeEvent(QResizeEvent* Event)
{
    TFramePlotReport::resizeEvent(Event);
    FrameResize();
}

// Settles the split after a resize or a loaded height. In a splitter 300 high with 200 for events
// the grid would get 100, so events drop to 180 and the grid gets 120. In one 130 high events
// would drop to 10 and are raised to 20, leaving the grid 110: when both minimums do not fit, the
// event panel's wins.
void TFrameMobRec::FrameResize()
{
    const int total = FSplitter1->height();
    int events = FpnlEvents->height();
    if (total - events < MinGridHeight)
        events = total - MinGridHeight;
    events = std::max(events, MinEventsHeight);
    // The sizes are set only on a real change, which spares a layout pass on most calls.
    if (events != FpnlEvents->height())
        FSplitter1->setSizes({std::max(total - events, 0), events});
}

void TFrameMobRec::Splitter1Moved()
{
    RuveloPersist().SavePanel(PanelName, alBottom, FpnlEvents->size());
}

// Clears the list first, so a selection that is no enterprise, or none at all, leaves a grid
// without rows. The pointers are borrowed from the enterprise and are renewed at the next Refresh.
void TFrameMobRec::FillMobs()
{
    FMobs.clear();
    auto* enterprise = dynamic_cast<TEnterprise*>(SelObject());
    if (!enterprise)
        return;
    // Which mobs the display range lists is known once they have run.
    enterprise->Periods().Display();
    FMobs = enterprise->Mobs().VisibleMobs();
}

// Gives null for a row outside the list. Every caller tests for it, since the grid may ask about a
// row that has no mob.
TMob* TFrameMobRec::MobOfRow(int Row) const
{
    return Row >= 0 && Row < static_cast<int>(FMobs.size()) ? FMobs[static_cast<std::size_t>(Row)] : nullptr;
}

void TFrameMobRec::Refresh()
{
    TFramePlotReport::Refresh();
    show();
    EnablePrintExport(true, true);
    // QSplitter gives no room to a hidden child, so the panel is shown before the heights are set.
    // A miniature view hides it again at the end.
    FpnlEvents->show();
    if (const std::optional<int> height = RuveloPersist().LoadPanel(PanelName, alBottom);
        height && *height > 0) {
        // A splitter 500 high with a saved height of 150 is split 350 to 150. In one 200 high the
        // grid still asks for 120, the sum is too large, Qt shares out the difference and
        // FrameResize then settles the minimums.
        const int total = FSplitter1->height();
        FSplitter1->setSizes({std::max(total - *height, MinGridHeight), *height});
    }
    FrameResize();
    FillMobs();
    TFairReport& grid = *FairReport();
    const int mobs = static_cast<int>(FMobs.size());
    // Without a calendar there are no months and the second tab keeps just its Mob column.
    const int months = Cal() ? Cal()->Display().Months().Count() : 0;
    for (int g = 0; g < 2; ++g) {
        grid.Groups(g).Data().SetRowCount(mobs);
        grid.Groups(g).Total().SetRowCount(1);
    }
    TFairReportGroup& byMonth = grid.Groups(1);
    // One column more than months, for the mob's name: 12 months give 13 columns.
    for (TFairReportBand* band : {&byMonth.ColHeader(), &byMonth.Data(), &byMonth.Total()})
        band->SetColCount(months + 1);
    // Spans are set by the callbacks while cells are fetched. Those left from the former rows and
    // columns would merge the wrong cells.
    for (int g = 0; g < 2; ++g)
        for (const TBandType type : {btColHeader, btData, btTotal})
            grid.Groups(g).Band(type)->ResetSpanInfo();
    grid.Invalidate();
    // Comes after the row and column counts, because SyncEvents checks the selected cell against
    // them.
    SyncEvents(grid.SelGroup(), grid.SelCol(), grid.SelRow());
    FpnlEvents->setVisible(!Miniature());
}

// A width of 0 hides the column but keeps its number, so the columns after it need no renumbering
// in a farm that is not long-term.
double TFrameMobRec::AgedFromWidth() const
{
    return LongTerm() ? 3 : 0;
}

// True when the display begins in the run's first month. The opening number can be typed only
// then, since DataAfterEdit writes it to the mob's Initial event and not to an event of the
// displayed months.
bool TFrameMobRec::RunStartShown() const
{
    const TCalendar* calendar = Cal();
    return calendar && calendar->Display().Start1Code() == calendar->Run().Start1Code();
}

void TFrameMobRec::ColHeaderGetCell(TReportCell& ACell) const
{
    InitHeader1Cell(ACell, rfEdit, meNone);
    const int col = ACell.Col();
    if (col == 0)
        ACell.SetColWidth(3);
    else if (col == 1)
        ACell.SetColWidth(AgedFromWidth());
    static const char* const captions[RecCols] = {"Mob", "Aged from", "Open",  "Wean",  "Die",
                                                  "Buy", "Sell",      nullptr, nullptr, "Close"};
    // Guards the caption table below. The two null captions in it are the columns that share the
    // Transfer heading.
    if (col < 0 || col >= RecCols)
        return;
    if (ACell.Row() == 0) {
        if (captions[col]) {
            ACell.SetText(QLatin1String(captions[col]));
            ACell.SetRowSpan(2);
        } else if (col == 7) {
            ACell.SetText(QStringLiteral("Transfer"));
            ACell.SetColSpan(2);
        }
    } else if (col == 7 || col == 8) {
        ACell.SetText(col == 7 ? QStringLiteral("In") : QStringLiteral("Out"));
    }
}

// Sets the defaults for a cell, then its value and whether it takes an entry. The columns made
// editable here have to match those DataAfterEdit writes: 1, 2 and 4 to 8.
void TFrameMobRec::DataGetCell(TReportCell& ACell) const
{
    const int col = ACell.Col();
    if (col <= 1)
        InitHeader2Cell(ACell, rfEdit, meNone);
    else
        InitDataCell(ACell, rfEdit, meNone);
    InitBasicCell(ACell);
    // A count keeps this dash when the row has no mob or the mob has no periods in the display.
    ACell.SetText(QStringLiteral("-"));
    ACell.SetBlankZero(true);
    ACell.SetAlignment(col == 0 ? caCenter : caCenterRight);
    ACell.SetWideStr(QStringLiteral("0000"));
    ACell.SetDecimals(0);
    if (col == 0)
        ACell.SetColWidth(3);
    else if (col == 1)
        ACell.SetColWidth(AgedFromWidth());
    TMob* mob = MobOfRow(ACell.Row());
    if (!mob)
        return;
    // A cell that takes no entry stays selectable, so its events can still be shown below.
    const auto editable = [&ACell](bool Value) {
        if (Value) {
            ACell.SetState(csEditable);
            ACell.SetColor(clWhite);
            // Every typed column counts animals; the list of column 1 is
            // chosen, not typed.
            ACell.SetKind(qkHeadCount);
        } else {
            ACell.SetState(csSelectable);
        }
    };
    const bool locked = Locked();
    TMobPeriodSet* set = mob->MobPeriods().Display();
    // A set can be missing or empty. Both are ruled out here before a total or the last period is
    // read.
    const bool any = set && set->Count() > 0;
    switch (col) {
    case 0:
        ACell.SetText(mob->Name());
        ACell.SetState(csSelectable);
        break;
    case 1:
        if (!LongTerm()) {
            ACell.SetText(QString());
            break;
        }
        // A mixed-age mob is offered no mob to age from.
        if (mob->MixedAge()) {
            ACell.SetText(QString());
            ACell.SetState(csSelectable);
            break;
        }
        {
            const QString text = mob->OpenStateAsString();
            ACell.SetText(text == QLatin1String("None") ? QString() : text);
        }
        ACell.SetStyle(csList);
        // The menu is built only when the cell asks for its list, not whenever its text is
        // fetched.
        if (ACell.NeedsList()) {
            ACell.Items().clear();
            mob->FillOpenStateMenu(ACell.Items());
        }
        editable(!locked);
        break;
    case 2:
        if (any)
            ACell.SetAsInteger(set->InitialNumber());
        // A mob that opens from another has its opening number from there, so it is typed only
        // when the open state is osNone.
        editable(!locked && mob->OpenState() == osNone && RunStartShown());
        break;
    case 3:
        if (any)
            ACell.SetAsInteger(set->TotalNumber(stWeanIn));
        ACell.SetState(csSelectable);
        break;
    case 4:
        if (any)
            ACell.SetAsInteger(set->TotalNumber(stDied));
        editable(!locked);
        break;
    case 5:
    case 6:
        if (any)
            ACell.SetAsInteger(set->TotalNumber(col == 5 ? stBought : stSold));
        editable(!locked && mob->Ownership() == osNormal);
        break;
    case 7: {
        // Transfers in come from the mob's stock periods, unlike the other counts, so this set
        // gets its own test for null.
        TStockPeriodSet* stock = mob->Periods().Display();
        if (stock)
            ACell.SetAsInteger(TStockRecRow::HeadCount(stock->Data().TransferIn().Count()));
        // A mob of normal ownership takes transfers in only when the off-farm transfers setting is
        // on; other ownerships always may, unless the view is locked.
        editable(!locked && (mob->Ownership() != osNormal ||
                             RuveloPersist().AsBool(QStringLiteral("OffFarmTransfers"))));
        break;
    }
    case 8:
        if (any)
            ACell.SetAsInteger(set->TotalNumber(stTrOut));
        editable(!locked);
        break;
    case 9:
        if (any)
            ACell.SetAsInteger(set->Last()->Number());
        ACell.SetState(csSelectable);
        break;
    default:
        break;
    }
}

// The totals are read from the enterprise's own farm periods and not added up from the rows above.
void TFrameMobRec::TotalGetCell(TReportCell& ACell) const
{
    const int col = ACell.Col();
    if (col <= 1)
        InitHeader2Cell(ACell, rfEdit, meNone);
    else
        InitDataCell(ACell, rfEdit, meNone);
    ACell.SetAlignment(caCenterRight);
    ACell.SetWideStr(QStringLiteral("0000"));
    ACell.SetDecimals(0);
    ACell.SetBlankZero(false);
    if (col == 0) {
        ACell.SetColWidth(3);
        ACell.SetText(QStringLiteral("Total"));
        return;
    }
    if (col == 1) {
        ACell.SetColWidth(AgedFromWidth());
        return;
    }
    auto* enterprise = dynamic_cast<TEnterprise*>(SelObject());
    if (!enterprise || col >= RecCols)
        return;
    TFarmPeriodSet* set = enterprise->Periods().Display();
    if (!set)
        return;
    const TStockData& stock = set->Data().StockInclOffFarm();
    // In the order of columns 2 to 8, so column 5 reads the fourth entry, the bought animals. The
    // test on RecCols above and the branch for column 9 below keep the index inside the table.
    const TTransactionField* fields[] = {&stock.Initial(),    &stock.WeanIn(), &stock.Died(),
                                         &stock.Bought(),     &stock.Sold(),   &stock.TransferIn(),
                                         &stock.TransferOut()};
    if (col <= 8)
        ACell.SetAsInteger(TStockRecRow::HeadCount(fields[col - 2]->Count()));
    else if (TFarmPeriod* last = set->Last())
        ACell.SetAsInteger(TStockRecRow::HeadCount(last->Data().StockInclOffFarm().Number().Daily()));
}

void TFrameMobRec::MonthHeaderGetCell(TReportCell& ACell) const
{
    const int col = ACell.Col();
    const TCalendar* calendar = Cal();
    const TMonthList* months = calendar ? &calendar->Display().Months() : nullptr;
    // Column 0 holds the names, so column 1 is month 0. Without a calendar or outside the months
    // this is null, and the calendar is used below only when it is not.
    const TMonth* month = months && col > 0 && col <= months->Count() ? months->Months(col - 1) : nullptr;
    InitHeader1Cell(ACell, rfEdit, month ? calendar->EraByCode(month->Code()) : meNone);
    if (col == 0) {
        ACell.SetColWidth(3);
        ACell.SetText(QStringLiteral("Mob"));
    } else if (month) {
        ACell.SetText(months->Count() <= MaxDatedMonths ? month->EndCaption() : month->Initial());
    }
}

void TFrameMobRec::MonthDataGetCell(TReportCell& ACell) const
{
    const int col = ACell.Col();
    const bool total = ACell.BandType() == btTotal;
    const TCalendar* calendar = Cal();
    const TMonthList* months = calendar ? &calendar->Display().Months() : nullptr;
    const TMonth* month = months && col > 0 && col <= months->Count() ? months->Months(col - 1) : nullptr;
    if (col == 0)
        InitHeader2Cell(ACell, rfEdit, meNone);
    else
        InitDataCell(ACell, rfEdit, month ? calendar->EraByCode(month->Code()) : meNone);
    ACell.SetBlankZero(true);
    ACell.SetAlignment(col == 0 ? caCenter : caCenterRight);
    ACell.SetWideStr(QStringLiteral("0000"));
    ACell.SetState(csSelectable);
    if (col == 0) {
        ACell.SetColWidth(3);
        const TMob* mob = MobOfRow(ACell.Row());
        ACell.SetText(total ? QStringLiteral("Total") : mob ? mob->Name() : QString());
        return;
    }
    if (!month)
        return;
    if (total) {
        auto* enterprise = dynamic_cast<TEnterprise*>(SelObject());
        // A month's total is the stock of the farm's last period in that month, a closing count
        // like the mobs' own figures.
        TFarmPeriodSet* set = enterprise ? enterprise->Periods().MonthsByCode(month->Code(), 0) : nullptr;
        if (TFarmPeriod* last = set ? set->Last() : nullptr)
            ACell.SetAsInteger(TStockRecRow::HeadCount(last->Data().StockInclOffFarm().Number().Daily()));
        return;
    }
    TMob* mob = MobOfRow(ACell.Row());
    TMobPeriodSet* set = mob ? mob->MobPeriods().GetMonthByCode(month->Code(), 0) : nullptr;
    if (set && set->Count() > 0)
        ACell.SetAsInteger(set->Last()->Number());
}

void TFrameMobRec::DataAfterEdit(TReportCellEdit& ACell)
{
    TMob* mob = MobOfRow(ACell.Row());
    if (!mob)
        return;
    const int col = ACell.Col();
    if (col == 1) {
        mob->SetOpenStateAsString(ACell.Text());
        return;
    }
    // Turns away the columns that are only shown: the mob's name, the weanings and the close.
    if (col < 2 || col > 8 || col == 3)
        return;
    // Converted before anything is written: a text that is no number is
    // refused with its message.
    const int value = ACell.AsInteger();
    // The event set of the whole display, so a typed total stands for all the displayed months
    // together. The opening number is the exception and goes to the Initial event.
    TEventSet& display = mob->Events().Display();
    switch (col) {
    case 2:
        mob->Events().Initial().Adult().SetNumber(value);
        break;
    case 4:
        display.SetDeathNumber1(saMain, value);
        break;
    case 5:
        display.SetPurchaseNumber(saMain, value);
        break;
    case 6:
        display.SetSaleNumber(saMain, value);
        break;
    case 7:
        display.SetTransferInNumber1(saMain, value);
        break;
    case 8:
        display.SetTransferOutNumber1(saMain, value);
        break;
    default:
        break;
    }
}

// Opens the undo step on entering the cell. DataAfterEdit adds none of its own, so the step and
// the snapshot must be in place before anything is typed. The snapshot is taken of the enterprise,
// not of the one mob.
void TFrameMobRec::DataEnterCell(int Col, int Row)
{
    TMob* mob = MobOfRow(Row);
    if (!mob)
        return;
    UndoLog.Add(QStringLiteral("Edit ") + ColumnWord(Col) + QStringLiteral(" for ") + mob->Name());
    SelObject()->SaveSnapshot();
    // Filter and month are set before the list is brought up to date. When the mob is the same as
    // before, Refresh makes them show.
    FFrame->SetFilter(ColumnFilter(Col));
    FFrame->SetMonthCode(0);
    if (FFrame->SelObject() == mob)
        FFrame->Refresh();
    else
        FFrame->SetSelObject(mob);
}

void TFrameMobRec::MonthDataEnterCell(int Col, int Row)
{
    TMob* mob = MobOfRow(Row);
    if (!mob)
        return;
    FFrame->SetFilter({});
    const TCalendar* calendar = Cal();
    const TMonthList* months = calendar ? &calendar->Display().Months() : nullptr;
    // The name column stands for no single month and passes 0, as the first tab does.
    FFrame->SetMonthCode(months && Col > 0 && Col <= months->Count() ? months->Months(Col - 1)->Code() : 0);
    if (FFrame->SelObject() == mob)
        FFrame->Refresh();
    else
        FFrame->SetSelObject(mob);
}

void TFrameMobRec::SyncEvents(int Group, int Col, int Row)
{
    TFairReport& grid = *FairReport();
    // The group is tested first, since the later tests index the grid with it. The band is tested
    // too, because a selected heading or total row has row numbers that would also fit the data.
    const bool inside = (Group == 0 || Group == 1) && Col >= 0 && Row >= 0 &&
                        Col < grid.Groups(Group).Data().ColCount() &&
                        Row < grid.Groups(Group).Data().RowCount() && grid.SelBandType() == btData;
    if (!inside) {
        if (FFrame->SelObject())
            FFrame->SetSelObject(nullptr);
        else
            FFrame->Refresh();
        return;
    }
    if (Group == 1)
        MonthDataEnterCell(Col, Row);
    else
        DataEnterCell(Col, Row);
}
