#pragma once

#include "core/undo/UndoList.h"
#include "pasture/Feed.h"

#include <vector>

// The farm's feeds, shared by all its plans. Every feed reference of
// supplements, crops and rations is an index into this list.
class TFeedList : public TTypedList<TFeed, TFarmList>
{
public:
    explicit TFeedList(TUndoObject* AParent = nullptr);

    TFeed* Feeds(int Index) const { return Items(Index); }

    // A feed named "Feed", "Feed 1", ... whichever is free first.
    TFeed* AddItem() override;
    // A feed with these values set through the setters; a residual above 0
    // marks the feed as leaving one, and AAutoBuy 1 buys it automatically.
    TFeed* AddFeed(const QString& AName, TFeedClass AClass, const QString& AUnits, float ASize, float ADM,
                   float AMD, float AUtil, float AYield, float APrice, float ACostHa, float ACostUnit,
                   float AResid, int AAutoBuy);

    // The first feed of exactly this name; nullptr when none.
    TFeed* FindByName(const QString& Name) const;
    // The first feed near enough to a feed of another farm or plan copy,
    // else a new full copy of it.
    TFeed* FindOrCreateMatch(TFeed& AFeed);
    TFeed* FindByTmpIndex(int Index) const;

    // The feeds grouped by class (conserved, cash crop, feed crop, forage,
    // buy-only), each group in list order; calf feeds are left out. Rebuilt
    // at each call.
    const std::vector<TFeed*>& DisplayOrder();

    // The cash crop "Generic Crop" that crops of older files and the crop
    // wizard grow, added when missing.
    TFeed* GenericFeed();

    // By class rank, then by name regardless of letter case; the sort keeps
    // the order of equal feeds.
    void SortByFeedClass();
    // The default feed table, sorted, in the default colours.
    void LoadDefaults();
    // Colours by class, then by words of the name.
    void LoadDefaultColors();
    // Every feed whose lower-case name contains Word takes the colour.
    void SetColorForName(const QString& Word, std::int32_t Color);

    // The feed offered first.
    std::int32_t DefaultFeedIndex() const { return FDefaultFeed.Value(); }
    void SetDefaultFeedIndex(std::int32_t Value) { FDefaultFeed.SetValue(Value); }

    // The list's record, then the default feed's index. Files older than
    // 6394 take the default colours.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

protected:
    qint64 MinItemBytes() const override;

private:
    std::vector<TFeed*> FDisplayOrder;
    TUndoInteger FDefaultFeed;
};

// The order of SortByFeedClass: negative when A comes first.
int CompareFeeds(const TFeed& A, const TFeed& B);
