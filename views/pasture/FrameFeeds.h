#pragma once

#include "pasture/Feed.h"
#include "views/pasture/FrameList.h"

class QMenu;
class TFeed;
class TReportCell;

// The farm's feed types grouped by class, with a New command for each
// class, the page of the selected feed, and a "Table" page of every feed's
// main values that prints and exports. The page last shown when a Feeds
// view closed is the one the next opens on.
class TFrameFeeds : public TFrameList
{
public:
    enum TColumn
    {
        colName,
        colClass,
        colUnits,
        colUnitSize,
        colDryMatter,
        colEnergy,
        colYield,
        colCashPrice,
        colCostHa,
        colCostUnit,
        ColumnCount
    };

    explicit TFrameFeeds(QWidget* Parent = nullptr);
    ~TFrameFeeds() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameFeeds>(); }

    void Refresh() override;
    TStoreList* ItemList() override;
    // The feeds sorted by class, a divider between two classes.
    void FillItemList() override;
    // The base rule; a calf feed cannot be duplicated either.
    void UpdateListButtons() override;

    // The New menu's commands: a feed of the class, named after it ("Cash
    // Crop", then "Cash Crop 2", ...).
    void NewConservation();
    void NewCashCrop();
    void NewFeedCrop();
    void NewForageCrop();
    void NewBoughtFeed();

    QMenu* NewFeedMenu() const { return FmnuNewFeed; }

private:
    // PostHarvest below 0 keeps what the class gave the feed.
    void NewFeed(const QString& Caption, TFeedClass FeedClass, const QString& Proposed, int PostHarvest);
    TFeed* FeedOfRow(int Row) const;
    void ColHeaderGetCell(TReportCell& ACell) const;
    void DataGetCell(TReportCell& ACell) const;

    QMenu* FmnuNewFeed;
};

// The class as the table names it: "Conserved", "Cash Crop", "Feed Crop",
// "Bought", "Forage Crop" or "Calf Feed".
QString FeedClassTableText(TFeedClass FeedClass);
