/*
 * Builds the feeds view: a selectable list of the farm's feeds, a menu that creates a feed of a
 * chosen class, and a read-only table with one row per feed. Nothing is copied from the farm: list
 * and table both read its feed list by index, so the order set by SortByFeedClass is what makes a
 * class appear as one block in either. A menu command passes its class, name and harvest setting
 * to NewFeed, which records undo, adds the feed, re-sorts and shows it. The table fills its cells
 * on request through callbacks, while Refresh sets how many rows it has.
 */
#include "views/pasture/FrameFeeds.h"

#include "controls/FairReport.h"
#include "controls/widgets/MenuPanel.h"
#include "core/farm/Farm.h"
#include "core/undo/UndoLog.h"
#include "pasture/FeedList.h"
#include "shell/main/Guard.h"
#include "views/pasture/FrameFeed.h"
#include "views/pasture/PastureImages.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

namespace {

constexpr TColor FeedListColor = 15793151;
constexpr int HeaderRows = 2;
// The columns' widths, each band weighing its own.
constexpr double FeedsColumnWidths[TFrameFeeds::ColumnCount] = {2.0, 1.2, 1.2, 1.0, 1.0,
                                                                1.0, 1.0, 1.0, 1.0, 1.0};

// The page the last Feeds view showed when it closed: the next opens on it.
int LastFeedsPage = 0;

} // namespace

// Translates each class by an explicit case; a value outside those listed falls through to the
// null string, so a new class shows an empty cell until it gets a case here.
QString FeedClassTableText(TFeedClass FeedClass)
{
    switch (FeedClass) {
    case fcConserved:
        return QStringLiteral("Conserved");
    case fcCashCrop:
        return QStringLiteral("Cash Crop");
    case fcFeed:
        return QStringLiteral("Feed Crop");
    case fcBuyOnly:
        return QStringLiteral("Bought");
    case fcForage:
        return QStringLiteral("Forage Crop");
    case fcCalfFeed:
        return QStringLiteral("Calf Feed");
    }
    return QString();
}

TFrameFeeds::TFrameFeeds(QWidget* Parent) : TFrameList(Parent), FmnuNewFeed(new QMenu(this))
{
    SetPageName(QStringLiteral("Feeds"));
    SetPageTitle(QStringLiteral("Feeds"));
    SetHelpPage(QStringLiteral("feeds"));
    SetSubFrameClass(ClassOfFrame<TFrameFeed>());
    SetSubCaption(QStringLiteral("Feed"));
    SetMapCaption(QStringLiteral("Feeds"));
    SetHasTable(true);
    SetImageIndex(piConservation);

    // The button only opens the menu of classes.
    disconnect(NewButton(), &QToolButton::clicked, this, nullptr);
    NewButton()->setMenu(FmnuNewFeed);
    NewButton()->setPopupMode(QToolButton::InstantPopup);
    const QList<QPixmap> images = PastureViewImages();
    // Each entry ties a caption to its picture and its command. Image is used as an index into the
    // pictures, so every value named here must have one in that list.
    const struct
    {
        const char* Caption;
        TPastureImage Image;
        void (TFrameFeeds::*Command)();
    } items[] = {{"Conservation", piConservation, &TFrameFeeds::NewConservation},
                 {"Cash Crop", piCashCrop, &TFrameFeeds::NewCashCrop},
                 {"Feed Crop", piFeedCrop, &TFrameFeeds::NewFeedCrop},
                 {"Forage Crop", piForageCrop, &TFrameFeeds::NewForageCrop},
                 {"Bought Feed", piBoughtFeed, &TFrameFeeds::NewBoughtFeed}};
    for (const auto& item : items) {
        QAction* action = FmnuNewFeed->addAction(QIcon(images.at(item.Image)), QLatin1String(item.Caption));
        // Copied out of the entry because the lambda outlives the constructor, while the table of
        // entries is a local that goes away with it.
        const auto command = item.Command;
        connect(action, &QAction::triggered, this,
                [this, command] { RunGuarded([this, command] { (this->*command)(); }); });
    }

    TFairReport* report = FairReport();
    report->SetGroupCount(1);
    report->GroupHeader().SetRowCount(0);
    report->ColHeader().SetRowCount(HeaderRows);
    report->ColHeader().SetColCount(ColumnCount);
    // No rows yet; Refresh sets the count from the farm's feeds.
    report->Data().SetRowCount(0);
    report->Data().SetColCount(ColumnCount);
    report->Total().SetRowCount(0);
    report->FootNote().SetRowCount(0);
    report->SetReadOnly(true);
    report->ColHeader().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { ColHeaderGetCell(ACell); });
    report->Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { DataGetCell(ACell); });

    PageControl1()->setCurrentIndex(LastFeedsPage);
}

TFrameFeeds::~TFrameFeeds()
{
    LastFeedsPage = PageControl1()->currentIndex();
}

TStoreList* TFrameFeeds::ItemList()
{
    // The farm keeps the list, and callers get a pointer into it, or null when no farm is set.
    return FFarm ? &FFarm->Feeds() : nullptr;
}

void TFrameFeeds::Refresh()
{
    TFrameList::Refresh();
    EnablePrintExport(true, true);
    TFairReport* report = FairReport();
    report->Data().SetRowCount(FFarm ? FFarm->Feeds().Count() : 0);
    report->Data().ResetSpanInfo();
    report->Invalidate();
}

void TFrameFeeds::FillItemList()
{
    MenuPanel1()->Clear();
    if (!FFarm)
        return;
    TFeedList& feeds = FFarm->Feeds();
    // Dividers come from comparing neighbours, so the list must be sorted first; unsorted, a class
    // could be split by several dividers. The sort reorders the farm's own list, and with it the
    // table's rows.
    feeds.SortByFeedClass();
    for (int i = 0; i < feeds.Count(); ++i) {
        TFeed* feed = feeds.Feeds(i);
        // With two conserved feeds followed by a cash crop, a divider goes in before the third
        // entry alone. The test on i keeps the first entry from looking at index -1.
        if (i > 0 && feeds.Feeds(i - 1)->FeedClass() != feed->FeedClass())
            MenuPanel1()->AddDivider(QString(), FeedListColor);
        AddItemEntry(feed, FeedClassImage(feed->FeedClass()));
    }
}

void TFrameFeeds::UpdateListButtons()
{
    TFrameList::UpdateListButtons();
    // The cast gives null when nothing is selected or the selection is not a feed, and the base
    // class's result then stands. The code below can just disable, so it cannot reopen a button
    // the base closed.
    const auto* feed = dynamic_cast<TFeed*>(SubObject());
    if (feed && feed->FeedClass() == fcCalfFeed) {
        DuplicateButton()->setEnabled(false);
        DuplicateMenuItem()->setEnabled(false);
    }
}

// Creates the feed in a fixed order: refusal is checked before anything is touched, and the undo
// entry and snapshot come before the list changes, so that the snapshot holds the state without
// the new feed.
void TFrameFeeds::NewFeed(const QString& Caption, TFeedClass FeedClass, const QString& Proposed,
                          int PostHarvest)
{
    if (!FFarm || FarmChangeRefused())
        return;
    TFeedList& feeds = FFarm->Feeds();
    UndoLog.Add(Caption);
    feeds.SaveSnapshot();
    // The name is chosen before the feed is added, so the new item cannot count as a clash with
    // itself.
    const QString name = feeds.UniqueName(Proposed, true);
    TFeed* feed = feeds.AddItem();
    feed->SetFeedClass(FeedClass);
    feed->SetName(name);
    // This follows SetFeedClass, which would otherwise overwrite the value with the class's own.
    // The test also keeps -1 away from the cast, which would turn it into 255.
    if (PostHarvest >= 0)
        feed->SetPostHarvest(static_cast<std::uint8_t>(PostHarvest));
    DeleteButton()->setEnabled(true);
    DeleteMenuItem()->setEnabled(true);
    DuplicateMenuItem()->setEnabled(true);
    // The feed is selected by pointer, not by position, so the sort that follows may move it
    // within the list.
    SetSubObject(feed);
    feeds.SortByFeedClass();
    ShowNewItem();
}

void TFrameFeeds::NewConservation()
{
    NewFeed(QStringLiteral("New Conservation"), fcConserved, QStringLiteral("Conservation "), 1);
}

void TFrameFeeds::NewCashCrop()
{
    // -1 leaves the harvest setting as the class set it, as for bought feed; the conservation,
    // feed crop and forage commands pass an explicit 1 or 0.
    NewFeed(QStringLiteral("New Cash Crop"), fcCashCrop, QStringLiteral("Cash Crop "), -1);
}

void TFrameFeeds::NewFeedCrop()
{
    NewFeed(QStringLiteral("New Feed Crop"), fcFeed, QStringLiteral("Feed Crop "), 1);
}

void TFrameFeeds::NewForageCrop()
{
    NewFeed(QStringLiteral("New Forage Crop"), fcForage, QStringLiteral("Forage Crop "), 0);
}

void TFrameFeeds::NewBoughtFeed()
{
    NewFeed(QStringLiteral("New Bought Feed"), fcBuyOnly, QStringLiteral("Bought Feed "), -1);
}

// Rows outside the list give null instead of failing, which lets DataGetCell ask for the
// neighbours of the first and last rows without checks of its own.
TFeed* TFrameFeeds::FeedOfRow(int Row) const
{
    if (!FFarm || Row < 0 || Row >= FFarm->Feeds().Count())
        return nullptr;
    return FFarm->Feeds().Feeds(Row);
}

// Works in three column ranges that rely on the order of TColumn: the text columns have one title
// spanning both rows, the value columns a title above a unit, and the two cost columns a shared
// title above their units.
void TFrameFeeds::ColHeaderGetCell(TReportCell& ACell) const
{
    InitHeader1Cell(ACell, rfParchment, meNone);
    const int col = ACell.Col();
    const int row = ACell.Row();
    // Indexed by column, here and in DataGetCell, so a column added to TColumn needs its width at
    // the same position; a missing trailing one would be 0.
    ACell.SetColWidth(FeedsColumnWidths[col]);
    if (row == 1)
        ACell.SetBold(false);
    if (col <= colUnits) {
        static const char* const Titles[] = {"Name", "Class", "Units"};
        if (row == 0) {
            ACell.SetText(QLatin1String(Titles[col]));
            ACell.SetRowSpan(2);
        }
        return;
    }
    if (col <= colCashPrice) {
        static const char* const Titles[] = {"Unit Size", "Dry Matter", "Energy", "Default Yield",
                                             "Cash Price"};
        static const char* const Units[] = {"kg/unit", "%", "MJME/kgDM", "units/ha", "$"};
        // The index is counted from colUnitSize: for colEnergy, 5 - 3 = 2 gives "Energy" and, in
        // the second row, "MJME/kgDM". The edge between the two is hidden so they read as one
        // heading.
        if (row == 0) {
            ACell.SetText(QLatin1String(Titles[col - colUnitSize]));
            ACell.FrameBottom().SetVisible(false);
        } else {
            ACell.SetText(QLatin1String(Units[col - colUnitSize]));
            ACell.FrameTop().SetVisible(false);
        }
        return;
    }
    if (row == 0) {
        // colCostUnit gets no text in this row because the span from colCostHa covers it.
        if (col == colCostHa) {
            ACell.SetText(QStringLiteral("Production Cost"));
            ACell.SetColSpan(2);
        }
        return;
    }
    ACell.SetText(col == colCostHa ? QStringLiteral("$/ha") : QStringLiteral("$/unit"));
}

void TFrameFeeds::DataGetCell(TReportCell& ACell) const
{
    const int col = ACell.Col();
    const int row = ACell.Row();
    if (col == colName)
        InitHeader2Cell(ACell, rfParchment, meNone);
    else
        InitDataCell(ACell, rfParchment, meNone);
    ACell.SetColWidth(FeedsColumnWidths[col]);
    ACell.SetBlankZero(true);
    const TFeed* feed = FeedOfRow(row);
    if (!feed)
        return;
    // Each class forms one block: lines only between classes.
    const TFeed* previous = FeedOfRow(row - 1);
    const TFeed* next = FeedOfRow(row + 1);
    // A missing neighbour counts as a change of class, so the first row keeps its top line and the
    // last row its bottom line.
    ACell.FrameTop().SetVisible(!previous || previous->FeedClass() != feed->FeedClass());
    ACell.FrameBottom().SetVisible(!next || next->FeedClass() != feed->FeedClass());
    if (col > colUnits)
        ACell.SetAlignment(caCenterRight);
    switch (col) {
    case colName:
        // The names stand as one block, centred by the longest of them, and
        // start at the left edge where the column is narrower than that.
        ACell.SetAlignment(caCenterLeft);
        ACell.SetWideStr(FFarm->Feeds().LongestName());
        ACell.SetText(feed->Name());
        break;
    case colClass:
        ACell.SetText(FeedClassTableText(feed->FeedClass()));
        break;
    case colUnits:
        ACell.SetText(feed->UnitName());
        break;
    case colUnitSize:
        ACell.SetAsFloat(feed->UnitSize());
        break;
    case colDryMatter:
        ACell.SetAsFloat(feed->DM());
        break;
    case colEnergy:
        ACell.SetDecimals(1);
        ACell.SetAsFloat(feed->MD());
        break;
    case colYield:
        ACell.SetDecimals(1);
        ACell.SetAsFloat(feed->DefYield());
        break;
    case colCashPrice:
        ACell.SetDecimals(2);
        ACell.SetAsFloat(feed->CashPrice());
        break;
    case colCostHa:
        ACell.SetDecimals(2);
        ACell.SetAsFloat(feed->CostHa());
        break;
    case colCostUnit:
        ACell.SetDecimals(2);
        ACell.SetAsFloat(feed->CostUnit());
        break;
    default:
        break;
    }
}
