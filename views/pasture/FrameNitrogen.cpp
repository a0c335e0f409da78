/*
 * Shows a block's nitrogen applications on a map page and a table page, with toolbar commands to
 * create, delete and duplicate them. The embedded map frame holds the working state: the
 * selection, the lock and the sorted list that the table reads row by row. Commands are passed on
 * to that frame, and its selection callback comes back to enable or disable the buttons. Refresh
 * hands the block to the map frame first and then takes button states and row count from it. The
 * total row reads the block itself.
 */
#include "views/pasture/FrameNitrogen.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/farm/Plan.h"
#include "pasture/land/Block.h"
#include "pasture/land/Nitrogen.h"
#include "shell/main/Guard.h"
#include "views/pasture/FrameNitrogenMap.h"
#include "views/pasture/MapPanel.h"
#include "views/pasture/PastureImages.h"
#include "views/pasture/ViewTools.h"

#include <QAction>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr TColor NitrogenFootNoteColor = 15263976;
// One width for each TColumn value, in enum order, shared by the header, data and total rows. A
// column added to the enum without a width here would get 0.
constexpr double NitrogenColumnWidths[TFrameNitrogen::ColumnCount] = {2.0, 1.5, 1.0, 1.0, 1.0,
                                                                      1.0, 1.0, 1.0, 0.7};
const QString NitrogenDateFormat = QStringLiteral("dd mmm yy");

// The page the last Nitrogen view showed when it closed: the next opens on
// it.
int LastNitrogenPage = 0;

} // namespace

TFrameNitrogen::TFrameNitrogen(QWidget* Parent)
    : TFrameReport(Parent),
      FbtnNew(ViewToolButton(Toolbar(), "btnNew", QStringLiteral("New N Application"), NewItemGlyph())),
      FbtnDelete(
          ViewToolButton(Toolbar(), "btnDelete", QStringLiteral("Delete Nitrogen"), DeleteItemGlyph())),
      FbtnDuplicate(ViewToolButton(Toolbar(), "btnDuplicate", QStringLiteral("Duplicate Nitrogen"),
                                   DuplicateItemGlyph())),
      FPageControl1(new QTabWidget(this)), FTabSheetMap(new QWidget), FTabSheetTable(new QWidget),
      FFrameNitrogenMap(nullptr)
{
    SetPageName(QStringLiteral("Nitrogen"));
    SetPageTitle(QStringLiteral("Nitrogen"));
    SetHelpPage(QStringLiteral("nitrogen"));
    SetEditable(true);

    FbtnNew->setText(QStringLiteral("New Nitrogen"));
    FbtnNew->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    PutCommandsFirst(*Toolbar(), {FbtnNew, FbtnDelete, FbtnDuplicate});
    // Hidden until the first Refresh, which shows them again if the view is not floating.
    for (const char* name : {"btnPrint", "btnExport"})
        if (QAction* action = ToolbarAction(name))
            action->setVisible(false);
    connect(FbtnNew, &QToolButton::clicked, this, [this] { RunGuarded([this] { NewNitrogen(); }); });
    connect(FbtnDelete, &QToolButton::clicked, this, [this] { RunGuarded([this] { DeleteNitrogen(); }); });
    connect(FbtnDuplicate, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { DuplicateNitrogen(); }); });

    FFrameNitrogenMap = new TFrameNitrogenMap(FTabSheetMap);
    FFrameNitrogenMap->setObjectName(QStringLiteral("FrameNitrogenMap"));
    // Lets a selection made in the map or its list reach the Delete and Duplicate buttons without
    // a full Refresh.
    FFrameNitrogenMap->SetOnSelChange([this] { SelChanged(); });
    PutMapAndTableOnPages(*this, *FPageControl1, *FTabSheetMap, *FTabSheetTable,
                          QStringLiteral("Applications"), *FFrameNitrogenMap,
                          *FFrameNitrogenMap->PlotPanel1());

    TMapTableReport layout;
    layout.PlotGroup = PlotGroup;
    layout.TableGroup = TableGroup;
    layout.ColumnCount = ColumnCount;
    layout.FootNoteRows = 1;
    // The map cell is drawn by the embedded frame, so the report has no drawing of its own to keep
    // in step with the map page.
    layout.DrawMap = [this](TReportCellDraw& ACell) { FFrameNitrogenMap->DrawMapData(ACell); };
    layout.ColHeader = [this](TReportCell& ACell) { ColHeaderGetCell(ACell); };
    layout.Data = [this](TReportCell& ACell) { DataGetCell(ACell); };
    layout.Total = [this](TReportCell& ACell) { TotalGetCell(ACell); };
    layout.FootNote = [this](TReportCell& ACell) { FootNoteGetCell(ACell); };
    SetUpMapTableReport(*FairReport(), layout);

    // Must follow the adding of the pages, because QTabWidget ignores an index for which it has no
    // page.
    FPageControl1->setCurrentIndex(LastNitrogenPage);
}

TFrameNitrogen::~TFrameNitrogen()
{
    LastNitrogenPage = FPageControl1->currentIndex();
    // The callback captures this view. Clearing it first keeps a selection change during teardown
    // from calling SelChanged on a view that is being destroyed.
    FFrameNitrogenMap->SetOnSelChange(nullptr);
    DetachControls(*this);
}

TBlock* TFrameNitrogen::Block() const
{
    // Gives nullptr both for no selection and for a selected object that is not a block; the rest
    // of the view treats the two alike.
    return dynamic_cast<TBlock*>(SelObject());
}

void TFrameNitrogen::Refresh()
{
    TFrameReport::Refresh();
    setVisible(true);
    EnablePrintExport(true, true);
    // Kept for the total row, which is filled later when the grid asks for its cells.
    FBlock = Block();
    for (const char* name : {"btnPrint", "btnExport", "sepExport"})
        if (QAction* action = ToolbarAction(name))
            action->setVisible(!IsFloating());
    // Both branches set the warning, so one raised for an earlier block doesn't stay on the
    // toolbar.
    if (FBlock && FBlock->Nitrogen().PastureAreaExceeded())
        ShowWarning(QStringLiteral("Total nitrogen area exceeds available pasture (") +
                    FBlock->Nitrogen().WarningMonth() + QLatin1Char(')'));
    else
        ShowWarning(QString());
    // The block, lock and miniature state go in before the map frame refreshes. The button states
    // and the row count are read from it only afterwards, or they would still describe the
    // previous block.
    FFrameNitrogenMap->SetSelObject(FBlock);
    // An object without a plan counts as unlocked here; the New button stays off without a block
    // all the same.
    const TPlan* plan = GetPlanOf(FBlock);
    FFrameNitrogenMap->SetLocked(plan && plan->Locked());
    FFrameNitrogenMap->SetMiniature(Miniature());
    FFrameNitrogenMap->Refresh();
    FbtnNew->setEnabled(FBlock && !FFrameNitrogenMap->Locked());
    SelChanged();
    TFairReportGroup& table = FairReport()->Groups(TableGroup);
    // Counts the same list that DataGetCell indexes, so each table row stands for one application
    // in sorted order.
    table.Data().SetRowCount(static_cast<int>(FFrameNitrogenMap->SortedFerts().size()));
    FairReport()->Invalidate();
}

void TFrameNitrogen::TidyUp()
{
    TFrameReport::TidyUp();
    FFrameNitrogenMap->TidyUp();
}

void TFrameNitrogen::SelChanged()
{
    // Needs a selected application and an unlocked plan. Refresh calls this too, since the lock
    // can change while the selection stays the same.
    const bool selected = FFrameNitrogenMap->SelNitrogen() != nullptr && !FFrameNitrogenMap->Locked();
    FbtnDelete->setEnabled(selected);
    FbtnDuplicate->setEnabled(selected);
}

void TFrameNitrogen::NewNitrogen()
{
    FFrameNitrogenMap->NewFert();
}

void TFrameNitrogen::DeleteNitrogen()
{
    FFrameNitrogenMap->DeleteFert();
}

void TFrameNitrogen::DuplicateNitrogen()
{
    FFrameNitrogenMap->DuplicateFert();
}

void TFrameNitrogen::ColHeaderGetCell(TReportCell& ACell) const
{
    InitHeader1Cell(ACell, rfParchment, meNone);
    const int col = ACell.Col();
    ACell.SetColWidth(NitrogenColumnWidths[col]);
    static const char* const Titles[] = {"Name", "Date",   "Rate", "Response", "Duration",
                                         "Area", "Amount", "Cost", "Notes"};
    static const char* const Units[] = {"", "", "kgN/ha", "kgDM/kgN", "days", "ha", "kgN", "$", ""};
    // Name, Date and Notes have no unit, so their title takes both header rows. The other columns
    // show the title in row 0 and the unit in row 1, such as Rate above kgN/ha.
    const bool spans = col == colName || col == colDate || col == colNotes;
    const bool joined =
        col == colRate || col == colDuration || col == colArea || col == colAmount || col == colCost;
    if (ACell.Row() == 1) {
        ACell.SetBold(false);
        ACell.SetText(QLatin1String(Units[col]));
        if (col == colRate || col == colArea || col == colAmount || col == colCost)
            ACell.FrameTop().SetVisible(false);
        return;
    }
    ACell.SetText(QLatin1String(Titles[col]));
    if (spans)
        ACell.SetRowSpan(2);
    if (joined)
        ACell.FrameBottom().SetVisible(false);
}

void TFrameNitrogen::DataGetCell(TReportCell& ACell) const
{
    const int col = ACell.Col();
    if (col == colName)
        InitHeader2Cell(ACell, rfParchment, meNone);
    else
        InitDataCell(ACell, rfParchment, meNone);
    ACell.SetColWidth(NitrogenColumnWidths[col]);
    // A zero shows as an empty cell in the application rows, whereas the total row below turns
    // this off and prints its zeros.
    ACell.SetBlankZero(true);
    ACell.SetDecimals(0);
    // Fetched anew for each cell instead of being kept, so no pointer to a deleted application is
    // held between paints.
    const std::vector<TNitrogen*> ferts = FFrameNitrogenMap->SortedFerts();
    const int row = ACell.Row();
    // The row count dates from the last Refresh and the list may have become shorter since; such a
    // row stays blank.
    if (row < 0 || row >= static_cast<int>(ferts.size()))
        return;
    TNitrogen& nitrogen = *ferts[static_cast<std::size_t>(row)];
    switch (col) {
    case colName:
        ACell.SetText(nitrogen.Name());
        break;
    case colDate:
        ACell.SetText(FormatDateTime(NitrogenDateFormat, nitrogen.Date1()));
        break;
    case colRate:
        ACell.SetAsFloat(nitrogen.Rate());
        break;
    case colResponse:
        ACell.SetAsFloat(nitrogen.Response());
        break;
    case colDuration:
        ACell.SetAsFloat(static_cast<double>(nitrogen.Days()));
        break;
    case colArea:
        ACell.SetAsFloat(nitrogen.Area());
        break;
    case colAmount:
        ACell.SetAsFloat(nitrogen.Amount());
        break;
    case colCost:
        ACell.SetAsFloat(nitrogen.BestCost());
        break;
    case colNotes:
        // The mark points to the foot note below the table, which explains why the application
        // carries no cost.
        ACell.SetText(nitrogen.CostApplies() ? QString() : QStringLiteral("[a]"));
        break;
    default:
        break;
    }
}

void TFrameNitrogen::TotalGetCell(TReportCell& ACell) const
{
    const int col = ACell.Col();
    ACell.SetColWidth(NitrogenColumnWidths[col]);
    if (col == colName) {
        InitHeader2Cell(ACell, rfParchment, meNone);
        ACell.SetText(QStringLiteral("Total (whole block)"));
        return;
    }
    InitDataCell(ACell, rfParchment, meNone);
    ACell.SetDecimals(0);
    ACell.SetBlankZero(false);
    // Without a block the cells keep their format but show no figures.
    if (!FBlock)
        return;
    TNitrogenList& list = FBlock->Nitrogen();
    const float area = FBlock->Area();
    switch (col) {
    case colRate:
        // The rate is spread over the whole block, not just the area treated: 500 kgN on a 10 ha
        // block gives 50 kgN/ha, even if only 5 ha received it. A block with no area leaves the
        // cell blank, which also avoids dividing by zero.
        if (area > 0)
            ACell.SetAsFloat(list.DisplayAmount() / area);
        break;
    case colArea:
        // This is the block's own area, not the sum of the rows above, in which the same ground
        // can be counted more than once.
        ACell.SetAsFloat(area);
        break;
    case colAmount:
        ACell.SetAsFloat(list.DisplayAmount());
        break;
    case colCost:
        ACell.SetAsFloat(list.DisplayCost());
        break;
    // Date, response, duration and notes have no meaningful total and stay empty.
    default:
        break;
    }
}

void TFrameNitrogen::FootNoteGetCell(TReportCell& ACell) const
{
    InitBasicCell(ACell);
    ACell.SetColor(NitrogenFootNoteColor);
    ACell.FrameTop().SetVisible(false);
    ACell.FrameBottom().SetVisible(false);
    ACell.FrameLeft().SetVisible(false);
    ACell.FrameRight().SetVisible(false);
    ACell.SetAlignment(caCenterLeft);
    if (!ACell.Preview())
        ACell.SetSize(6);
    const TCalendar* calendar = Cal();
    // Without a calendar the note is still shown, with nothing between its brackets.
    const QString start =
        calendar ? FormatDateTime(NitrogenDateFormat, calendar->Run().StartDate()) : QString();
    const QString note = QStringLiteral("[a] No cost for applications made on or before start date (") +
                         start + QLatin1Char(')');
    // Centred as a whole, and from the left edge where the table is
    // narrower than the note.
    ACell.SetWideStr(note);
    ACell.SetText(note);
}

void TFrameNitrogen::SetPrinting(bool Value)
{
    TFrameReport::SetPrinting(Value);
    FFrameNitrogenMap->SetPrinting(Value);
}
