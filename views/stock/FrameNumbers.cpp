/*
 * Shows one mob's head counts month by month, adults, offspring or both in one cell, with the
 * events of the selected cell in a panel below. Refresh reads the mob and the chosen view, builds
 * one row per displayed month in FData, and the callbacks then find a row's periods and events by
 * its month code. Number turns a column into a count for text, column width and drawing alike, so
 * the three agree. Edits and cell entries both open an undo step and take a snapshot before they
 * touch the mob or the event list.
 */
#include "views/stock/FrameNumbers.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/widgets/ButtonBar.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Farm.h"
#include "core/undo/UndoLog.h"
#include "events/EventList.h"
#include "events/EventSet.h"
#include "events/acquire/Purchase.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "shell/main/Guard.h"
#include "views/stock/FrameAllEventsDisplay.h"

#include <QAction>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr TColor DownColor = 14737632;
constexpr TColor Aqua = 0xFFFF00;
// The height of the event panel until the user has dragged the splitter and a height has been
// saved.
constexpr int NumbersEventsHeight = 200;
const QString NumbersPanelKey = QStringLiteral("Numbers");

// The font a pair of numbers is drawn in on the screen, at a cell's size:
// the view's plain Arial.
QFont NumberPairFont(int PointSize)
{
    QFont font(QStringLiteral("Arial"));
    // QFont refuses point sizes below 1.
    font.setPointSize(std::max(PointSize, 1));
    return font;
}

// The least width of a cell that shows adults and offspring each whole in
// its half, a digit's width apart (as DrawPair places them).
int NumberPairWidth(int PointSize, int Adults, int Offspring)
{
    // Offspring are measured in italics, the style tailed ones are drawn in. With adults 21 pixels
    // wide, offspring 15 and a digit 7, the cell needs 2 * (21 + 7) + 1 = 57 pixels, so each half
    // has 28 and the wider number fits with a digit's width to spare.
    QFont font = NumberPairFont(PointSize);
    const QFontMetrics metrics(font);
    font.setItalic(true);
    const QFontMetrics italic(font);
    const int widest = std::max(metrics.horizontalAdvance(QString::number(Adults)),
                                italic.horizontalAdvance(QString::number(Offspring)));
    return 2 * (widest + metrics.horizontalAdvance(QLatin1Char('0'))) + 1;
}

bool NumbersOffFarmTransfers()
{
    return RuveloPersist().AsBool(QStringLiteral("OffFarmTransfers"));
}

// The title of a column's events, and the kinds listed for it.
struct TColumnEvents
{
    const char* Title;
    TMobEventTypeSet Filter;
};

// The title goes into the undo caption and the filter to the event list, so both come from one
// place. Columns that stand for no events, such as the date and age, have no title and no kinds.
TColumnEvents ColumnEvents(int Col)
{
    switch (Col) {
    case TFrameNumbers::colOpen:
        return {"Initials", {etMonthInitial}};
    case TFrameNumbers::colBorn:
        // Tailings are listed with births because the Born column falls back on the tailed number
        // in a month without births.
        return {"Births", {etBirth3, etTail3}};
    case TFrameNumbers::colWean:
        return {"Weanings", {etWeanIn}};
    case TFrameNumbers::colDie:
        // The same three kinds that Number nets in the Die column.
        return {"Deaths", {etDeath, etLost, etFound}};
    case TFrameNumbers::colBuy:
        return {"Purchases", {etPurchase}};
    case TFrameNumbers::colSell:
        return {"Sales", {etSale}};
    case TFrameNumbers::colIn:
        return {"Transfers In", {etTransferIn}};
    case TFrameNumbers::colOut:
        return {"Transfers Out", {etTransferOut}};
    case TFrameNumbers::colClose:
        return {"", {etMonthFinal}};
    default:
        return {"", {}};
    }
}

} // namespace

// Rebuilds the rows from the displayed months. A row keeps the month's code and not a pointer to
// its sets, which are looked up again on use. Without a calendar the list stays empty.
void TNumberData::Build(TMob& Mob, TNumbersViewState ViewState)
{
    FRows.clear();
    const TCalendar* calendar = Mob.Cal();
    if (!calendar)
        return;
    const TMonthList& months = calendar->Display().Months();
    for (int i = 0; i < months.Count(); ++i) {
        const int code = months.Months(i)->Code();
        // Reading the month's sets runs the mob first when it is out of date.
        Mob.MobPeriods().GetMonthByCode(code, 0);
        Mob.Events().MonthsByCode(code);
        // The view of both ages also makes adult rows; their offspring are added when the cell is
        // drawn.
        FRows.push_back({code, ViewState == vsOffspring ? saMinor : saMain});
    }
}

TFrameNumbers::TFrameNumbers(QWidget* Parent)
    : TFrameReport(Parent), FbarViewState(new TButtonBar(Toolbar())),
      FSplitter1(new QSplitter(Qt::Vertical, this)), FpnlEvents(new QWidget(FSplitter1)),
      FFrame(new TFrameAllEventsDisplay(FpnlEvents))
{
    SetEditable(true);
    SetPageName(QStringLiteral("Numbers"));
    SetHelpPage(QStringLiteral("numbers"));

    FbarViewState->setObjectName(QStringLiteral("barViewState"));
    FbarViewState->SetColor(clBtnFace);
    FbarViewState->SetDownColor(DownColor);
    // The order matters: Refresh reads the item number as all, dams or offspring. The last two
    // captions are replaced there by the words for the mob's species.
    for (const char* caption : {"All", "Ewes", "Lambs"})
        FbarViewState->Add()->SetCaption(QLatin1String(caption));
    FbarViewState->Items(2)->SetTextColor(OffspringColor);
    // One button stays down, so Refresh finds a chosen view.
    FbarViewState->SetAllowAllUp(false);
    FbarViewState->SetMultiSelect(false);
    FbarViewState->SetItemIndex(0);
    FbarViewState->setMinimumWidth(180);
    FbarViewState->setFixedHeight(22);
    FbarViewState->SetOnClick([this](QObject*) { RunGuarded([this] { Refresh(); }); });
    QToolBar* toolbar = Toolbar();
    // Both insertions go before the same action, which puts the buttons first and the separator
    // after them. In an empty toolbar this is null, and Qt then appends.
    QAction* first = toolbar->actions().value(0);
    // The name is given to the action too, since Refresh shows and hides the buttons through it. A
    // widget in a QToolBar is shown or hidden by its action.
    toolbar->insertWidget(first, FbarViewState)->setObjectName(QStringLiteral("barViewState"));
    toolbar->insertSeparator(first)->setObjectName(QStringLiteral("sepLambs"));

    // The grid above, the events of the selected cell below.
    FrameLayout()->removeWidget(PanelFrame());
    FSplitter1->setObjectName(QStringLiteral("Splitter1"));
    FSplitter1->setChildrenCollapsible(false);
    FSplitter1->addWidget(PanelFrame());
    FpnlEvents->setObjectName(QStringLiteral("pnlEvents"));
    FpnlEvents->setMinimumHeight(20);
    auto* eventsLayout = new QVBoxLayout(FpnlEvents);
    eventsLayout->setContentsMargins(0, 0, 0, 0);
    eventsLayout->addWidget(FFrame);
    FFrame->Header()->hide();
    // The view around the panel holds the commands.
    FFrame->SetShowDock(false);
    FFrame->Toolbar()->hide();
    FFrame->SetShowMiniToolBar(true);
    // A widget created as a splitter's child enters it at once, ahead of the grid here. Adding it
    // again moves it to the end, so the grid is at index 0 and takes the extra height.
    FSplitter1->addWidget(FpnlEvents);
    FSplitter1->setStretchFactor(0, 1);
    FSplitter1->setStretchFactor(1, 0);
    FrameLayout()->addWidget(FSplitter1, 1);
    connect(FSplitter1, &QSplitter::splitterMoved, this,
            [this] { RunGuarded([this] { Splitter1Moved(); }); });

    TFairReport* report = FairReport();
    report->SetGroupCount(1);
    report->SetPaging(rpNone);
    report->GroupHeader().SetRowCount(0);
    TFairReportGroup& group = report->Groups(0);
    group.ColHeader().SetRowCount(2);
    group.ColHeader().SetColCount(ColumnCount);
    // A first size only. FData is still empty, and DataGetCell leaves rows beyond it alone until
    // Refresh sets the real count.
    group.Data().SetRowCount(12);
    group.Data().SetColCount(ColumnCount);
    group.Total().SetRowCount(1);
    group.Total().SetColCount(ColumnCount);
    group.ColHeader().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { ColHeaderGetCell(ACell); });
    group.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { DataGetCell(ACell); });
    group.Data().SetOnAfterEdit([this](TFairReport*, TReportCellEdit& ACell) { DataAfterEdit(ACell); });
    group.Data().SetOnEnterCell([this](TFairReport*, TReportCellID& ACell) { DataEnterCell(ACell); });
    // Data and total cells are drawn by the same method. The flag tells it whether to read one
    // month or the whole display.
    group.Data().SetOnDrawCell([this](TFairReport*, TReportCellDraw& ACell) { DrawPair(ACell, false); });
    group.Total().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { TotalGetCell(ACell); });
    group.Total().SetOnDrawCell([this](TFairReport*, TReportCellDraw& ACell) { DrawPair(ACell, true); });
    report->SetSelGroup(0);
}

TFrameNumbers::~TFrameNumbers()
{
    // Closing the window takes the focus from a cell being typed in, which
    // must not write through a view that is going.
    FSplitter1->disconnect(this);
    TFairReportGroup& group = FairReport()->Groups(0);
    group.Data().SetOnAfterEdit({});
    group.Data().SetOnEnterCell({});
    FbarViewState->SetOnClick({});
}

void TFrameNumbers::Refresh()
{
    TFrameReport::Refresh();
    EnablePrintExport(true, true);
    // Gives null for no selection and for an object that is no mob; both take the branch below.
    FMob = dynamic_cast<TMob*>(SelObject());
    const TCalendar* calendar = Cal();
    TMob* mob = Mob();
    if (!mob || !calendar) {
        // The data and the row count are emptied before the events are cleared, so nothing can
        // still point at the former mob's months.
        FData.Clear();
        FairReport()->Groups(0).Data().SetRowCount(0);
        FairReport()->Invalidate();
        ShowEventsFor(-1, -1, true);
        return;
    }
    const TMonthRange& display = calendar->Display();
    // Judged at the end of the display, so a mob that can first give birth during it has the
    // column. The 1 or 0 is the width of the Born column.
    FBirthW = mob->CanGiveBirth(display.EndDate()) ? 1 : 0;
    // Without births the view buttons are hidden, and a choice of dams or offspring left from
    // another mob would be stuck. It goes back to all before the item is read below.
    if (FBirthW == 0)
        FbarViewState->SetItemIndex(0);
    ToolbarAction("barViewState")->setVisible(FBirthW > 0);
    ToolbarAction("sepLambs")->setVisible(FBirthW > 0);
    // Weaning is judged at the start of the display. The column is also shown for a mob of one age
    // that starts at 0 or below. Both tests together decide between 1 and 0.
    FWeanW =
        mob->CanBeWeaned(display.StartDate(), false) || (!mob->MixedAge() && mob->StartAge() <= 0) ? 1 : 0;

    static const std::array<std::array<const char*, 2>, 3> Captions{
        {{"Ewes", "Lambs"}, {"Cows", "Calves"}, {"Hinds", "Fawns"}}};
    // Picks the row of the captions above: 1 for beef, 2 for deer and 0 for the rest.
    const std::size_t species = mob->Species() == spBeef ? 1 : mob->Species() == spDeer ? 2 : 0;
    FbarViewState->Items(1)->SetCaption(QLatin1String(Captions[species][0]));
    FbarViewState->Items(2)->SetCaption(QLatin1String(Captions[species][1]));
    const int item = FbarViewState->ItemIndex();
    FViewState = item == 1 ? vsDam : item == 2 ? vsOffspring : vsAll;

    // Needs the view state just read, and fills the rows the grid is sized by below.
    FData.Build(*mob, FViewState);
    const int height = RuveloPersist().LoadPanel(NumbersPanelKey, alBottom).value_or(NumbersEventsHeight);
    // In a splitter 600 high with no saved height the split is 400 to 200. In one 250 high the
    // grid asks for 100 at least and Qt shares out the excess.
    FSplitter1->setSizes({std::max(FSplitter1->height() - height, 100), height});
    TFairReportGroup& group = FairReport()->Groups(0);
    group.Data().SetRowCount(FData.Count());
    // The name column's spans depend on the mob and its months, so spans from the last display
    // cannot stay.
    for (TFairReportBand* band : {&group.ColHeader(), &group.Data(), &group.Total()})
        band->ResetSpanInfo();
    FairReport()->Invalidate();

    TMobPeriodSet* periods = mob->MobPeriods().Display();
    // Compares the opening and the closing number over the whole display. The count is tested
    // first, so a mob without periods raises no warning.
    const bool unbalanced = LongTerm() && mob->MixedAge() && periods && periods->Count() > 0 &&
                            periods->InitialNumber() != periods->EndNumber();
    ShowWarning(unbalanced ? QStringLiteral("Open and Close numbers not balanced (Long Term, Mixed Age)")
                           : QString());
    ShowEventsFor(FairReport()->SelCol(), FairReport()->SelRow(), true);
    FpnlEvents->setVisible(!Miniature());
}

// The grid's edit is finished before the event list's.
void TFrameNumbers::TidyUp()
{
    TFrameReport::TidyUp();
    FairReport()->FinishEditing();
    FFrame->TidyUp();
}

void TFrameNumbers::Splitter1Moved()
{
    RuveloPersist().SavePanel(NumbersPanelKey, alBottom, FpnlEvents->size());
}

void TFrameNumbers::resizeEvent(QResizeEvent* Event)
{
    TFrameReport::resizeEvent(Event);
    FrameResize();
}

// Caps the event panel so that 100 pixels of the view stay for the rest: a view 500 high allows
// 400. The cap stops at 20, the panel's minimum height, when the view is very low.
void TFrameNumbers::FrameResize()
{
    FpnlEvents->setMaximumHeight(std::max(20, height() - 100));
}

// An empty set is returned as null too, so callers have one case to test before they read an
// opening or closing number.
TMobPeriodSet* TFrameNumbers::PeriodSet(int Row) const
{
    if (!FMob || Row < 0 || Row >= FData.Count())
        return nullptr;
    TMobPeriodSet* set = FMob->MobPeriods().GetMonthByCode(FData.Rows(Row).Code, 0);
    return set && set->Count() > 0 ? set : nullptr;
}

// Points into the mob's own event list, so an edit through it changes the mob. Null means no mob
// or a row outside the data.
TEventSet* TFrameNumbers::EventSet(int Row) const
{
    if (!FMob || Row < 0 || Row >= FData.Count())
        return nullptr;
    return &FMob->Events().MonthsByCode(FData.Rows(Row).Code);
}

// Decides whether the name column has any width, and with it where the Date and Total captions
// start.
bool TFrameNumbers::NameChanges() const
{
    const TCalendar* calendar = Cal();
    if (!FMob || !calendar)
        return false;
    const TMonthRange& display = calendar->Display();
    return FMob->Names().HasMultipleValues(display.Start1Code(), display.LastCode());
}

// A mob of one age exists from the month its rounded age reaches 0. At -0.4 months it is there, at
// -1.2 it is not. A mixed-age mob exists in every month. Cells of earlier months take no entries.
bool TFrameNumbers::Exists(int Code) const
{
    return FMob && (FMob->MixedAge() || Nearest(FMob->Age1(Code)) >= 0);
}

// A missing set gives 0. ItalicTail is true for month rows and false for totals: with no births
// and 95 tailed, a month shows 95 but the total row does not take tailed offspring in place of
// births.
int TFrameNumbers::Number(int Col, TStockAge Part, TMobPeriodSet* Periods, TEventSet* Events,
                          bool ItalicTail) const
{
    const bool adult = Part == saMain;
    switch (Col) {
    case colOpen:
        return Periods ? (adult ? Periods->InitialNumber() : Periods->InitialOffspring()) : 0;
    case colBorn:
        if (adult || !Events)
            return 0;
        return ItalicTail && Events->BirthNumber() == 0 ? Events->TailNumber() : Events->BirthNumber();
    case colWean:
        // Weanings are counted once, with the adults, so the offspring part is 0.
        return adult && Events ? Events->WeanNumber() : 0;
    case colDie:
        // Lost animals add to the deaths and found ones take away: 3 dead, 2 lost and 1 found show
        // as 4, and a month with only finds shows a negative number.
        return Events ? Events->DeathNumber2(Part) + Events->LostNumber(Part) - Events->FoundNumber(Part) : 0;
    case colBuy:
        return Events ? Events->PurchaseNumber(Part) : 0;
    case colSell:
        return Events ? Events->SaleNumber(Part) : 0;
    case colIn:
        return Events ? Events->TransferInNumber1(Part) : 0;
    case colOut:
        return Events ? Events->TransferOutNumber1(Part) : 0;
    case colClose:
        return Periods ? (adult ? Periods->EndNumber() : Periods->EndNumberOffspring()) : 0;
    default:
        return 0;
    }
}

void TFrameNumbers::ColHeaderGetCell(TReportCell& ACell)
{
    InitHeader1Cell(ACell, rfClassic, meNone);
    const int col = ACell.Col();
    const int row = ACell.Row();
    const bool names = NameChanges();
    switch (col) {
    case colName:
        // The column exists only for a mob whose name changes within the display. Otherwise its
        // width is 0 and its number stays taken.
        ACell.SetColWidth(names ? 0.5 : 0);
        // The names have no heading of their own, so Date covers both columns.
        if (names && row == 0) {
            ACell.SetText(QStringLiteral("Date"));
            ACell.SetColSpan(2);
            ACell.SetRowSpan(2);
        }
        return;
    case colAge:
        ACell.SetColWidth(0.5);
        if (row == 0) {
            ACell.SetText(QStringLiteral("Age"));
            // The two age headings are separate cells; dropping the line between them makes them
            // look like one.
            ACell.FrameBottom().SetVisible(false);
        } else {
            ACell.SetText(QStringLiteral("(m)"));
            ACell.FrameTop().SetVisible(false);
        }
        return;
    case colBorn:
        ACell.SetColWidth(FBirthW);
        break;
    case colWean:
        ACell.SetColWidth(FWeanW);
        break;
    case colIn:
        if (row == 0) {
            ACell.SetText(QStringLiteral("Transfer"));
            ACell.SetColSpan(2);
        } else {
            ACell.SetText(QStringLiteral("In"));
        }
        return;
    case colOut:
        // The first row needs no text here, being covered by the Transfer heading that spans from
        // the column before.
        if (row == 1)
            ACell.SetText(QStringLiteral("Out"));
        return;
    default:
        break;
    }
    // One entry per column, in column order. The empty ones belong to columns that have returned
    // above.
    static const std::array<const char*, ColumnCount> Captions{
        "", "Date", "", "Open", "Born", "Wean", "Die", "Buy", "Sell", "", "", "Close"};
    if (row == 0) {
        ACell.SetText(QLatin1String(Captions[static_cast<std::size_t>(col)]));
        ACell.SetRowSpan(2);
    }
}

// Fills one month's cell. Everything is found through the row's month code, and a row without data
// or without a displayed month is left as it is.
void TFrameNumbers::DataGetCell(TReportCell& ACell)
{
    const int row = ACell.Row();
    const int col = ACell.Col();
    const TCalendar* calendar = Cal();
    if (!FMob || !calendar || row >= FData.Count())
        return;
    const TNumberData::TRow& data = FData.Rows(row);
    const TMonth* month = calendar->Display().MonthByCode(data.Code);
    if (!month)
        return;
    const TMonthEra era = month->Era();
    if (col <= colAge)
        InitHeader2Cell(ACell, rfClassic, era);
    else
        InitDataCell(ACell, rfClassic, era);
    ACell.SetState(csSelectable);
    ACell.SetAlignment(caCenterRight);
    ACell.SetWideStr(QStringLiteral("0000"));
    ACell.SetBlankZero(true);
    if (month->IsCurrent())
        ACell.FrameBottom().SetWidth(2);
    if (col >= colOpen && data.RowType == saMinor)
        ACell.SetTextColor(OffspringColor);
    // Both numbers share the cell in this view, which DrawPair then draws.
    if (col >= colOpen && FViewState == vsAll)
        ACell.SetOwnerDraw(true);
    const bool exists = Exists(data.Code);
    const bool locked = Locked();
    const bool adult = data.RowType == saMain;
    TMobPeriodSet* periods = PeriodSet(row);
    TEventSet* events = EventSet(row);
    bool editable = false;
    switch (col) {
    case colName:
        if (NameChanges()) {
            ACell.SetColWidth(0.5);
            ACell.SetRotateText(true);
            ACell.SetShrinkText(false);
            const QString name = FMob->Names().MostRecent(data.Code);
            // A name is written once, in the first row or where it differs from the row above, and
            // spans the months it lasts. If it changes in the fourth month, the rows 0 and 3 carry
            // text.
            if (row == 0 || name != FMob->Names().MostRecent(FData.Rows(row - 1).Code)) {
                ACell.SetText(name);
                ACell.SetRowSpan(FMob->Names().Duration(data.Code, calendar->Display().LastCode()));
            }
        } else {
            ACell.SetColWidth(0);
        }
        return;
    case colDate:
        ACell.SetAlignment(caCenter);
        ACell.SetText(month->ShortCaption());
        return;
    case colAge:
        ACell.SetColWidth(0.5);
        ACell.SetAlignment(caCenter);
        // The age belongs to the adults, so rows of offspring leave it blank.
        if (adult)
            ACell.SetText(FMob->MixedAge() ? QStringLiteral("MA")
                                           : QString::number(Nearest(FMob->Age1(data.Code))));
        return;
    // An opening number comes from a typed entry only in the first row, when the display begins
    // with the run and the mob opens from no other.
    case colOpen:
        ACell.FrameLeft().SetColor(clBlack);
        // The opening offspring follow the dams' lactating share: only the
        // dams' number is typed.
        editable = adult && exists && FMob->OpenState() == osNone && row == 0 &&
                   calendar->Display().Start1Code() == calendar->Run().Start1Code();
        break;
    case colBorn:
        ACell.SetColWidth(FBirthW);
        // Italics mark a tailed number that stands in for missing births, by the same condition as
        // in Number.
        if (!adult && events && events->BirthNumber() == 0 && events->TailNumber() > 0)
            ACell.SetItalic(true);
        break;
    case colWean:
        ACell.SetColWidth(FWeanW);
        break;
    case colDie:
    case colOut:
        // Deaths and transfers out can be typed for offspring as well as for adults.
        editable = exists;
        break;
    case colBuy:
    case colSell:
        if (FMob->Ownership() != osNormal)
            ACell.SetShaded(true);
        // Tied to the shading, so a column that looks closed is closed.
        editable = exists && !ACell.Shaded();
        break;
    case colIn:
        editable = exists && (FMob->Ownership() != osNormal || NumbersOffFarmTransfers());
        break;
    default:
        break;
    }
    // In the view of both ages this is the adults' number alone. It is also what an edit of the
    // cell changes.
    ACell.SetAsInteger(Number(col, data.RowType, periods, events, true));
    ACell.SetKind(qkHeadCount);
    // Adults and offspring share the cell: its column takes room for both.
    if (ACell.OwnerDraw())
        if (const int b = Number(col, saMinor, periods, events, true); b != 0)
            ACell.SetMinWidth(NumberPairWidth(ACell.Size(), Number(col, saMain, periods, events, true), b));
    // Comes last, so a lock overrides whatever the column allowed. The cell then stays selectable
    // and its events still show.
    if (editable && !locked) {
        ACell.SetColor(clWhite);
        ACell.SetState(csEditable);
    }
}

void TFrameNumbers::TotalGetCell(TReportCell& ACell)
{
    const int col = ACell.Col();
    if (col >= colOpen)
        InitDataCell(ACell, rfClassic, meNone);
    else
        InitHeader2Cell(ACell, rfClassic, meNone);
    ACell.SetWideStr(QStringLiteral("0000"));
    ACell.SetAlignment(caCenterRight);
    ACell.SetBlankZero(true);
    // The view of both ages has the adults as the cell's own number here too, as in the month
    // rows.
    const TStockAge part = FViewState == vsOffspring ? saMinor : saMain;
    if (col >= colOpen && FViewState == vsAll)
        ACell.SetOwnerDraw(true);
    if (col >= colOpen && part == saMinor)
        ACell.SetTextColor(OffspringColor);
    const bool names = NameChanges();
    switch (col) {
    case colName:
        ACell.SetColWidth(names ? 0.5 : 0);
        if (names) {
            ACell.SetText(QStringLiteral("Total"));
            // The caption covers name, date and age. Without a name column it starts at the date
            // and covers two.
            ACell.SetColSpan(3);
        }
        return;
    case colDate:
        if (!names) {
            ACell.SetText(QStringLiteral("Total"));
            ACell.SetColSpan(2);
        }
        return;
    case colAge:
        ACell.SetColWidth(0.5);
        return;
    case colOpen:
        ACell.FrameLeft().SetColor(clBlack);
        break;
    case colBorn:
        ACell.SetColWidth(FBirthW);
        break;
    case colWean:
        ACell.SetColWidth(FWeanW);
        break;
    default:
        break;
    }
    if (!FMob)
        return;
    // The sets of the whole display, so Open is the number at its start, Close the number at its
    // end, and the columns between hold all its events. An empty set counts as none, as in
    // PeriodSet.
    TMobPeriodSet* periods = FMob->MobPeriods().Display();
    if (periods && periods->Count() == 0)
        periods = nullptr;
    TEventSet* events = &FMob->Events().Display();
    ACell.SetAsInteger(Number(col, part, periods, events, false));
    if (ACell.OwnerDraw())
        if (const int b = Number(col, saMinor, periods, events, false); b != 0)
            ACell.SetMinWidth(NumberPairWidth(ACell.Size(), Number(col, saMain, periods, events, false), b));
}

// Draws adults in the left half of a cell and offspring in the right. The counts are read again
// through Number, since the cell itself holds only one of them.
void TFrameNumbers::DrawPair(TReportCellDraw& ACell, bool Total)
{
    QPainter* canvas = ACell.Canvas();
    const int col = ACell.Col();
    if (!canvas || !FMob || col < colOpen)
        return;
    TMobPeriodSet* periods = nullptr;
    TEventSet* events = nullptr;
    if (Total) {
        periods = FMob->MobPeriods().Display();
        if (periods && periods->Count() == 0)
            periods = nullptr;
        events = &FMob->Events().Display();
    } else {
        periods = PeriodSet(ACell.Row());
        events = EventSet(ACell.Row());
    }
    const int a = Number(col, saMain, periods, events, !Total);
    const int b = Number(col, saMinor, periods, events, !Total);
    // Without offspring the cell is an ordinary one and draws itself.
    if (b == 0) {
        ACell.Draw();
        return;
    }
    // The offspring tailed in a month without births are counted in italics.
    const bool italic =
        col == colBorn && !Total && events && events->BirthNumber() == 0 && events->TailNumber() > 0;
    // The text is taken out while the cell draws its background and frame, or the single number
    // would show under the pair. It is put back afterwards.
    const QString text = ACell.Text();
    ACell.SetText(QString());
    ACell.Draw();
    ACell.SetText(text);
    const TPainterStateScope state(*canvas);
    QFont font = canvas->font();
    font.setFamily(QStringLiteral("Arial"));
    font.setPointSize(ACell.Size());
    canvas->setFont(font);
    const QFontMetrics metrics(font, canvas->device());
    const int h = ACell.Width() / 2;
    // drawText wants the baseline. In a cell from 100 to 120 with a font 16 high and an ascent of
    // 12 the text starts at 102 and its baseline is at 114.
    const int y = (ACell.Top() + ACell.Bottom() - metrics.height()) / 2 + metrics.ascent();
    const bool highlighted = ACell.Selected() && ACell.Preview() && ACell.Highlight();
    const TColor color = highlighted ? clHighlightText : ACell.TextColor();
    // A month with offspring but no adults leaves the left half blank instead of showing a 0.
    if (a != 0) {
        const QString left = QString::number(a);
        // Two thirds of the spare room go to the left of the adults and one third to the left of
        // the offspring, which draws the pair towards the middle. In a cell 80 wide, adults of 22
        // start at 12 and offspring of 16 at 48. A number wider than its half starts at the edge
        // of it and runs over to the right.
        const int x = std::max(ACell.Left() + Near((h - metrics.horizontalAdvance(left)) * 2.0 / 3.0),
                               ACell.Left() + 2);
        canvas->setPen(ColorToQColor(color));
        canvas->drawText(x, y, left);
    }
    // Offspring keep a colour of their own on a highlighted cell, where the usual one gives way to
    // aqua.
    canvas->setPen(ColorToQColor(color == clHighlightText ? Aqua : OffspringColor));
    if (col == colBorn && italic)
        font.setItalic(true);
    canvas->setFont(font);
    const QString right = QString::number(b);
    const int x =
        std::max(ACell.Left() + h + Near((h - metrics.horizontalAdvance(right)) / 3.0), ACell.Left() + h);
    canvas->drawText(x, y, right);
}

void TFrameNumbers::DataAfterEdit(TReportCellEdit& ACell)
{
    FairReport()->SetFocus();
    const int row = ACell.Row();
    const int col = ACell.Col();
    // Checked again on writing, since the mob, the lock or the rows may have changed after the
    // cell was opened.
    if (!FMob || Locked() || row < 0 || row >= FData.Count())
        return;
    const TNumberData::TRow& data = FData.Rows(row);
    // Converted before anything is written: a text that is no number, or no
    // count of animals, stops here with the message that quotes it.
    const int value = ACell.AsInteger();
    const TCalendar* calendar = Cal();
    const TMonth* month = calendar ? calendar->Display().MonthByCode(data.Code) : nullptr;
    const QString m = month ? month->ShortCaption() : QString();
    // The opening number goes to the mob's Initial event and not to the month's set, and only
    // adults have one to type.
    if (col == colOpen) {
        if (data.RowType != saMain)
            return;
        UndoLog.Add(QStringLiteral("Edit Initial Number"));
        FMob->SaveSnapshot();
        FMob->Events().Initial().Adult().SetNumber(value);
    } else if (col >= colDie && col <= colOut) {
        // In column order from deaths to transfers out, so purchases, one after deaths, read the
        // second word.
        static const std::array<const char*, 5> Kinds{" Deaths", " Purchases", " Sales", " Transfers In",
                                                      " Transfers Out"};
        UndoLog.Add(QStringLiteral("Edit ") + m +
                    QLatin1String(Kinds[static_cast<std::size_t>(col - colDie)]));
        // Taken before the first write, so that undo returns to the numbers before this edit.
        FMob->SaveSnapshot();
        // This row's month only. The row type says whose number is written: in the view of both
        // ages that is the adults', and offspring are typed in their own view.
        TEventSet& events = FMob->Events().MonthsByCode(data.Code);
        switch (col) {
        case colDie:
            events.SetDeathNumber1(data.RowType, value);
            break;
        case colBuy:
            events.SetPurchaseNumber(data.RowType, value);
            break;
        case colSell:
            events.SetSaleNumber(data.RowType, value);
            break;
        case colIn:
            events.SetTransferInNumber1(data.RowType, value);
            break;
        default:
            events.SetTransferOutNumber1(data.RowType, value);
            break;
        }
    }
    // The whole grid is redrawn, because one month's entry also moves the totals and the numbers
    // of later months.
    FairReport()->Invalidate();
}

void TFrameNumbers::DataEnterCell(const TReportCellID& ACell)
{
    ShowEventsFor(ACell.Col(), ACell.Row(), false);
}

// Points the event list at a cell's mob, month and kinds. With no such cell, a mere entry leaves
// the list as it was, while a refresh empties and hides it, so it cannot go on showing a mob that
// is no longer selected.
void TFrameNumbers::ShowEventsFor(int Col, int Row, bool AtRefresh)
{
    // An earlier refresh without a cell may have hidden the list.
    FFrame->setVisible(true);
    if (!FMob || Col < 0 || Row < 0 || Col >= ColumnCount || Row >= FData.Count()) {
        if (!AtRefresh)
            return;
        FFrame->ClearSelObject();
        FFrame->Refresh();
        FFrame->setVisible(false);
        return;
    }
    const TNumberData::TRow& data = FData.Rows(Row);
    const TColumnEvents kinds = ColumnEvents(Col);
    const TCalendar* calendar = Cal();
    const TMonth* month = calendar ? calendar->Display().MonthByCode(data.Code) : nullptr;
    // Edits made in the event list fall under this step, so it is named after the cell and the
    // snapshot is taken before the list is changed.
    UndoLog.Add(QStringLiteral("Edit ") + (month ? month->ShortCaption() : QString()) + QLatin1Char(' ') +
                QLatin1String(kinds.Title) + QStringLiteral(" for ") + FMob->Name());
    FMob->SaveSnapshot();
    FFrame->SetFilter(kinds.Filter);
    FFrame->SetLocked(Locked());
    // Both comparisons are made before either is set; afterwards they would find no difference.
    const bool newObject = FFrame->SelObject() != FMob;
    const bool newMonth = FFrame->MonthCode() != data.Code;
    if (newMonth)
        FFrame->SetMonthCode(data.Code);
    if (newObject)
        FFrame->SetSelObject(FMob);
    // When mob and month stay the same, only the filter or the lock can have changed, and the list
    // has to be told to read them.
    if (!newObject && !newMonth)
        FFrame->Refresh();
}
