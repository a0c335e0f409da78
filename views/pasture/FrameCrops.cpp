/*
 * Shows the crops of a block on two pages, an editable map and a table, and prints both as one
 * report. The map frame holds the selection, the lock and the sorted crops; the table keeps no
 * list of its own but asks the map for its rows. Refresh passes the block and its lock to the map
 * before anything that reads them, and the map reports selection changes back so that the toolbar
 * follows. Deleting and duplicating are left to the map, while new crops are placed here and then
 * handed to it for display.
 */
#include "views/pasture/FrameCrops.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/undo/UndoLog.h"
#include "pasture/FeedList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "shell/main/Guard.h"
#include "views/pasture/FrameCropMap.h"
#include "views/pasture/MapPanel.h"
#include "views/pasture/PastureImages.h"
#include "views/pasture/ViewTools.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr TColor FootNoteColor = 15263976;
// One width per column, in the order of the column enum. Header, data and total cells all read it,
// which keeps the three in line.
constexpr double ColumnWidths[TFrameCrops::ColumnCount] = {1.5, 0.7, 1.0, 1.0, 0.7, 1.5,
                                                           0.7, 0.7, 0.7, 1.0, 1.0, 0.7};
const QString DateFormat = QStringLiteral("dd mmm yy");

// The page the last Crops view showed when it closed: the next opens on it.
int LastCropsPage = 0;

// The crop's costs of growing it and of the pasture after it.
float CropCost(TCrop& Crop)
{
    return Crop.ProductionCostBest() + Crop.RegrassingCostBest();
}

} // namespace

TFrameCrops::TFrameCrops(QWidget* Parent)
    : TFrameReport(Parent),
      FbtnNew(ViewToolButton(Toolbar(), "btnNew", QStringLiteral("New Crop"), NewItemGlyph())),
      FbtnDelete(ViewToolButton(Toolbar(), "btnDelete", QStringLiteral("Delete Crop"), DeleteItemGlyph())),
      FbtnDuplicate(
          ViewToolButton(Toolbar(), "btnDuplicate", QStringLiteral("Duplicate Crop"), DuplicateItemGlyph())),
      FmnuNewCrop(new QMenu(this)), FPageControl1(new QTabWidget(this)), FTabSheetMap(new QWidget),
      FTabSheetTable(new QWidget), FFrameCropMap(nullptr)
{
    SetPageName(QStringLiteral("Crops"));
    SetPageTitle(QStringLiteral("Crops"));
    SetHelpPage(QStringLiteral("crops"));
    SetEditable(true);

    FbtnNew->setText(QStringLiteral("New Crop"));
    FbtnNew->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FbtnNew->setMenu(FmnuNewCrop);
    FbtnNew->setPopupMode(QToolButton::InstantPopup);
    PutCommandsFirst(*Toolbar(), {FbtnNew, FbtnDelete, FbtnDuplicate});
    ToolbarAction("btnExport")->setVisible(false);
    connect(FbtnDelete, &QToolButton::clicked, this, [this] { RunGuarded([this] { DeleteCrop(); }); });
    connect(FbtnDuplicate, &QToolButton::clicked, this, [this] { RunGuarded([this] { DuplicateCrop(); }); });

    FFrameCropMap = new TFrameCropMap(FTabSheetMap);
    FFrameCropMap->setObjectName(QStringLiteral("FrameCropMap"));
    // The map calls back at each change of selection, so Delete and Duplicate are right without a
    // full Refresh.
    FFrameCropMap->SetOnSelChange([this] { SelChanged(); });
    PutMapAndTableOnPages(*this, *FPageControl1, *FTabSheetMap, *FTabSheetTable, QStringLiteral("Crops"),
                          *FFrameCropMap, *FFrameCropMap->PlotPanel1());

    TMapTableReport layout;
    layout.PlotGroup = PlotGroup;
    layout.TableGroup = TableGroup;
    layout.ColumnCount = ColumnCount;
    layout.FootNoteRows = 2;
    // The printed map is drawn by the same frame that shows it on screen, so both have the same
    // crops and colours.
    layout.DrawMap = [this](TReportCellDraw& ACell) { FFrameCropMap->DrawMapData(ACell); };
    layout.ColHeader = [this](TReportCell& ACell) { ColHeaderGetCell(ACell); };
    layout.Data = [this](TReportCell& ACell) { DataGetCell(ACell); };
    layout.Total = [this](TReportCell& ACell) { TotalGetCell(ACell); };
    layout.FootNote = [this](TReportCell& ACell) { FootNoteGetCell(ACell); };
    SetUpMapTableReport(*FairReport(), layout);

    // Comes last because the tab widget ignores an index it has no page for.
    FPageControl1->setCurrentIndex(LastCropsPage);
}

TFrameCrops::~TFrameCrops()
{
    LastCropsPage = FPageControl1->currentIndex();
    // The map lives on a little longer than this destructor's body. With the callback gone, a late
    // change of selection cannot reach a frame that is half destroyed.
    FFrameCropMap->SetOnSelChange(nullptr);
    DetachControls(*this);
}

// Gives null when nothing is selected or when the selected object is not a block; the view then
// shows no crops.
TBlock* TFrameCrops::Block() const
{
    return dynamic_cast<TBlock*>(SelObject());
}

// The order matters: the map needs the block before its feeds can fill the New Crop menu, and its
// lock before its own Refresh, which may repair map positions when unlocked. The table's rows are
// counted last, from the refreshed map.
void TFrameCrops::Refresh()
{
    TFrameReport::Refresh();
    setVisible(true);
    EnablePrintExport(true, true);
    // Kept for the commands: NewCrop works on this pointer and not on the selection, so a change
    // of block takes effect with the next Refresh.
    FBlock = Block();
    if (FBlock && FBlock->Crops().BlockAreaExceeded())
        ShowWarning(QStringLiteral("Total crop area exceeds block area (") + FBlock->Crops().WarningMonth() +
                    QLatin1Char(')'));
    else
        ShowWarning(QString());
    for (const char* name : {"btnPrint", "btnExport", "sepExport"})
        if (QAction* action = ToolbarAction(name))
            action->setVisible(!IsFloating());
    FFrameCropMap->SetSelObject(FBlock);
    const TPlan* plan = GetPlanOf(FBlock);
    // Without a plan, as when no block is shown, the map counts as unlocked; the commands test for
    // the block separately.
    FFrameCropMap->SetLocked(plan && plan->Locked());
    FFrameCropMap->SetMiniature(Miniature());
    FillNewCropMenu();
    FFrameCropMap->Refresh();
    // Called here too, as the buttons also depend on the lock, which can change while the
    // selection stays the same.
    SelChanged();
    TFairReportGroup& table = FairReport()->Groups(TableGroup);
    table.Data().SetRowCount(static_cast<int>(FFrameCropMap->SortedCrops().size()));
    FairReport()->Invalidate();
}

void TFrameCrops::TidyUp()
{
    TFrameReport::TidyUp();
    FFrameCropMap->TidyUp();
}

void TFrameCrops::SelChanged()
{
    const bool selected = FFrameCropMap->SelCrop() != nullptr && !FFrameCropMap->Locked();
    FbtnDelete->setEnabled(selected);
    FbtnDuplicate->setEnabled(selected);
}

// Takes the map's feeds and drops the calf feeds as well, so this list can be shorter than the one
// in the map's own menu. The order by name is kept.
std::vector<TFeed*> TFrameCrops::NewCropFeeds() const
{
    std::vector<TFeed*> feeds = FFrameCropMap->CropFeeds();
    std::erase_if(feeds, [](const TFeed* Feed) { return Feed->FeedClass() == fcCalfFeed; });
    return feeds;
}

// Rebuilt at every Refresh because the actions hold plain pointers to the feeds.
void TFrameCrops::FillNewCropMenu()
{
    FmnuNewCrop->clear();
    for (TFeed* feed : NewCropFeeds()) {
        // The doubled ampersand is for the menu text alone; the feed's name stays as it is.
        QString caption = feed->Name();
        FmnuNewCrop->addAction(caption.replace(QLatin1Char('&'), QStringLiteral("&&")), this,
                               [this, feed] { RunGuarded([this, feed] { NewCrop(feed); }); });
    }
    FbtnNew->setEnabled(FBlock && !FFrameCropMap->Locked());
}

// Does nothing without a block, feed or calendar. The lock is asked about last, so a refusal comes
// up only where a crop could otherwise have been made.
void TFrameCrops::NewCrop(TFeed* Feed)
{
    const TCalendar* calendar = Cal();
    if (!FBlock || !Feed || !calendar || FFrameCropMap->RefusedAsLocked())
        return;
    UndoLog.Add(QStringLiteral("New ") + Feed->Name() + QStringLiteral(" Crop"));
    // Taken after the undo entry is opened and before the block changes, so the saved state is the
    // one without the new crop.
    FBlock->SaveSnapshot();
    TCropList& crops = FBlock->Crops();
    TCrop* crop = crops.AddCrop(Feed);
    const TMonthRange& display = calendar->Display();
    const TMonthList& months = display.Months();
    const int n = months.Count();
    const QString name = Feed->Name();
    const QString lower = name.toLower();
    // Conserved feeds are made over two months at the year's middle, other
    // crops stand for four.
    const bool conserved = lower.contains(QLatin1String("silage")) || lower.contains(QLatin1String("hay")) ||
                           Feed->FeedClass() == fcConserved;
    if (n > 0) {
        // With 12 months a conserved feed gets indexes 5 and 6 and another crop 4 to 7. The clamps
        // hold both ends inside a short range: a single month serves as first and last at once.
        const int first = std::clamp(n / 2 - (conserved ? 1 : 2), 0, n - 1);
        const int last = std::clamp(n / 2 + (conserved ? 0 : 1), 0, n - 1);
        crop->SetDate1(months.Months(first)->StartDate());
        crop->SetDate2(months.Months(last)->EndDate());
    }
    // These names must match in full and in case, and their dates replace those just set. "Pasture
    // Silage" is conserved by the test above, but ends up with the dates given here.
    if (name == QLatin1String("Baleage") || name == QLatin1String("Pasture Silage")) {
        crop->SetDate1(display.FirstByCalMonth(9) + 14);
        crop->SetDate2(crop->Date1() + 61);
    } else if (name == QLatin1String("Kale")) {
        crop->SetDate1(display.FirstByCalMonth(12));
        crop->SetDate2(crop->Date1() + 181);
    } else if (name == QLatin1String("Turnips")) {
        crop->SetDate1(display.FirstByCalMonth(10));
        crop->SetDate2(crop->Date1() + 160);
        crop->SetRegrassing(true);
    }
    // Done once the dates are final; the offset then works on the place proposed here.
    crop->ProposePlace();
    crops.OffsetIfNecessary(crop);
    FFrameCropMap->ShowNewEvent(crop);
    SelChanged();
}

void TFrameCrops::DeleteCrop()
{
    FFrameCropMap->DeleteCrop();
}

void TFrameCrops::DuplicateCrop()
{
    FFrameCropMap->DuplicateCrop();
}

// Lays out two header rows: groups above, single columns below. The spans rest on the order of the
// columns: "Out of Pasture" covers From, To and Days, "Crop" covers Type and DM %, and "Utilised
// Yield" covers Per Ha, Total and Units. Moving or adding a column means changing the spans and
// Units together.
void TFrameCrops::ColHeaderGetCell(TReportCell& ACell) const
{
    InitHeader1Cell(ACell, rfParchment, meNone);
    const int col = ACell.Col();
    const int row = ACell.Row();
    ACell.SetColWidth(ColumnWidths[col]);
    if (row == 1) {
        ACell.SetBold(false);
        static const char* const Units[] = {"",     "ha",     "From",  "To",    "Days",   "Type",
                                            "DM %", "Per Ha", "Total", "Units", "Cost $", ""};
        ACell.SetText(QLatin1String(Units[col]));
        // Area and cost are one heading each, split over two rows, so the line between the halves
        // is hidden on both sides.
        if (col == colArea || col == colCost)
            ACell.FrameTop().SetVisible(false);
        return;
    }
    switch (col) {
    case colName:
    case colNotes:
        ACell.SetText(col == colName ? QStringLiteral("Name") : QStringLiteral("Notes"));
        ACell.SetRowSpan(2);
        break;
    case colArea:
    case colCost:
        ACell.SetText(col == colArea ? QStringLiteral("Area") : QStringLiteral("Total"));
        ACell.FrameBottom().SetVisible(false);
        break;
    case colFrom:
        ACell.SetText(QStringLiteral("Out of Pasture"));
        ACell.SetColSpan(3);
        break;
    case colType:
        ACell.SetText(QStringLiteral("Crop"));
        ACell.SetColSpan(2);
        break;
    case colPerHa:
        ACell.SetText(QStringLiteral("Utilised Yield"));
        ACell.SetColSpan(3);
        break;
    // Columns under a span get no text of their own.
    default:
        break;
    }
}

void TFrameCrops::DataGetCell(TReportCell& ACell) const
{
    const int col = ACell.Col();
    if (col == colName)
        InitHeader2Cell(ACell, rfParchment, meNone);
    else
        InitDataCell(ACell, rfParchment, meNone);
    ACell.SetColWidth(ColumnWidths[col]);
    ACell.SetBlankZero(true);
    ACell.SetDecimals(0);
    // SortedCrops returns a new vector, which the reference keeps alive to the end of the method.
    // It is built again for each cell, so a cell shows the crops as they are now.
    const std::vector<TCrop*>& crops = FFrameCropMap->SortedCrops();
    const int row = ACell.Row();
    // The row count dates from the last Refresh, while the list is read now and may have become
    // shorter since.
    if (row < 0 || row >= static_cast<int>(crops.size()))
        return;
    TCrop& crop = *crops[static_cast<std::size_t>(row)];
    const TFeed* feed = crop.Feed();
    switch (col) {
    case colName:
        ACell.SetText(crop.Name());
        break;
    case colArea:
        ACell.SetDecimals(1);
        ACell.SetAsFloat(crop.Area());
        break;
    case colFrom:
        ACell.SetText(FormatDateTime(DateFormat, crop.Date1()));
        break;
    case colTo:
        ACell.SetText(FormatDateTime(DateFormat, crop.Date2()));
        break;
    case colDays:
        // Counts the first and the last day: a crop from the 1st to the 30th of a month stands for
        // 30 days and not 29.
        ACell.SetAsFloat(crop.Date2() + 1 - crop.Date1());
        break;
    case colType:
        ACell.SetText(feed ? feed->Name() : QString());
        break;
    case colDM:
        ACell.SetAsFloat(feed ? feed->DM() : 0);
        break;
    case colPerHa:
        ACell.SetDecimals(1);
        ACell.SetAsFloat(crop.UtilisedYieldPerHa());
        break;
    case colTotal:
        ACell.SetAsFloat(crop.UtilisedYield());
        break;
    case colUnits:
        ACell.SetText(feed ? feed->UnitName() : QString());
        break;
    case colCost:
        ACell.SetAsFloat(CropCost(crop));
        break;
    case colNotes: {
        // Collects the letters explained in the footnotes: "[a]", "[b]", "[a,b]", or nothing when
        // neither applies. A letter changed here must change in FootNoteGetCell as well.
        QStringList notes;
        if (!crop.CostApplies())
            notes << QStringLiteral("a");
        if (crop.Regrassing())
            notes << QStringLiteral("b");
        ACell.SetText(notes.isEmpty() ? QString()
                                      : QLatin1Char('[') + notes.join(QLatin1Char(',')) + QLatin1Char(']'));
        break;
    }
    default:
        break;
    }
}

// Only the cost is summed, as areas and yields of different crops, in different units and at
// different times, don't add up to one figure.
void TFrameCrops::TotalGetCell(TReportCell& ACell) const
{
    const int col = ACell.Col();
    ACell.SetColWidth(ColumnWidths[col]);
    if (col == colName) {
        InitHeader2Cell(ACell, rfParchment, meNone);
        ACell.SetText(QStringLiteral("Total"));
        return;
    }
    InitDataCell(ACell, rfParchment, meNone);
    if (col != colCost)
        return;
    // Adds the exact costs and not the figures shown: two crops at 100.4 each read 100 in their
    // rows but come to 200.8.
    float total = 0;
    for (TCrop* crop : FFrameCropMap->SortedCrops())
        total += CropCost(*crop);
    ACell.SetDecimals(0);
    // Unlike the data cells, the total shows a zero, so that no cost reads as a result and not as
    // a gap.
    ACell.SetBlankZero(false);
    ACell.SetAsFloat(total);
}

void TFrameCrops::FootNoteGetCell(TReportCell& ACell) const
{
    InitBasicCell(ACell);
    ACell.SetColor(FootNoteColor);
    ACell.FrameTop().SetVisible(false);
    ACell.FrameBottom().SetVisible(false);
    ACell.FrameLeft().SetVisible(false);
    ACell.FrameRight().SetVisible(false);
    ACell.SetAlignment(caCenterLeft);
    if (!ACell.Preview())
        ACell.SetSize(6);
    // The start date named in note a is that of the calendar's run, which need not be the first
    // day displayed. Without a calendar the brackets stay empty.
    const TCalendar* calendar = Cal();
    const QString start = calendar ? FormatDateTime(DateFormat, calendar->Run().StartDate()) : QString();
    const QString notes[] = {
        QStringLiteral("[a] No production cost for crops which begin on start date (") + start +
            QStringLiteral("), or which follow an exactly similar crop."),
        QStringLiteral("[b] Crop is followed by new pasture - regrassing cost applies.")};
    // The notes stand as one block, centred by the longer of them, and
    // start at the left edge where the table is narrower than that.
    ACell.SetWideStr(notes[0].size() >= notes[1].size() ? notes[0] : notes[1]);
    ACell.SetText(notes[ACell.Row() == 0 ? 0 : 1]);
}

// The map is told as well, since the report has it draw its own part of the page.
void TFrameCrops::SetPrinting(bool Value)
{
    TFrameReport::SetPrinting(Value);
    FFrameCropMap->SetPrinting(Value);
}
