#pragma once

#include "core/undo/FarmObject.h"
#include "pasture/Feed.h"
#include "pasture/FeedMoney.h"
#include "pasture/Supplement.h"

#include <map>
#include <vector>

class TPlan;

// A plan's supplements, one for each feed the plan feeds, buys, sells or
// grows. Any change of a supplement marks the whole plan out of date. The
// stock's monthly DM intake, which the shares of demand divide by, is summed
// over the plan's mobs once and kept until something changes.
class TSupplementList : public TTypedList<TSupplement, TFarmList>
{
public:
    explicit TSupplementList(TUndoObject* AParent = nullptr);
    ~TSupplementList() override;

    TSupplement* Supps(int Index) const { return Items(Index); }
    TSupplement* GetSupp(int Index) const { return Items(Index); }
    // Notified.
    TSupplement* AddItem() override;

    TSupplementList* ExtendTemplate() const { return FExtendTemplate; }
    void SetExtendTemplate(TSupplementList* Value) { FExtendTemplate = Value; }
    bool Intact() const { return FIntact; }
    // Stops PurgeEmptySupplements.
    bool NoPurge() const { return FNoPurge; }
    void SetNoPurge(bool Value) { FNoPurge = Value; }

    // The supplement of the feed; nullptr when none.
    TSupplement* FindByFeed(const TFeed* Feed) const;
    // Else a new one of the feed, named after it.
    TSupplement* FindOrCreateByFeed(TFeed* Feed);

    // The feed's supplement's answer; false without one.
    bool BeingFed(const TFeed* Feed);
    bool BeingProduced(const TFeed* Feed);
    // The feed has a supplement that is not empty (over the display range).
    bool InUse(const TFeed* Feed);
    bool DisplayInUse(const TFeed* Feed);

    // Sums every mob's DM eaten by run month, when the sums are out of date.
    void CalculateMobDemands();
    // The sums are worked out again at their next use.
    void TouchMobDemands() { FMobDemandsIntact = false; }
    // All mobs' DM eaten in a month, kg; from the sums.
    float MobDemand(int Code);
    // The share of the month's stock demand met by feeding out supplements,
    // per cent of standard DM; 0 for a list without supplements and for a
    // month in which the stock eat nothing.
    float PctOfDemand(int Code);
    // Fed out by all supplements with a feed, kg of standard DM.
    float FedOutStdDM(int Code, bool Utilised) const;
    // Fed out (not utilised) per ha of the plan and day of the month; 0
    // without area.
    float DailyDMPerHa(int Code);
    // The largest mob demand of a display month.
    float MaxDemand();
    // Over the display range.
    float Cost();
    float CostByClass(TFeedClass FeedClass);
    float Income();
    float IncomeByClass(TFeedClass FeedClass);
    float DMSold();
    // A month's feed money by class record, with the interest on the
    // capital in feed at the farm's interest rate.
    TFeedMoney MonthMoney(int Code);

    // Every crop of the plan that grows a feed brings that feed's supplement.
    void IncludeCrops();
    // Deletes, undoably, the feed's supplement when it is empty and not
    // marked: a step that deletes a crop calls it for the crop's feed, so
    // that the supplement goes with the crop rather than at a view's next
    // Refresh.
    void PurgeEmptySupplementOf(const TFeed* Feed);
    // Brings the list up to date: the crops' feeds included, supplements
    // without a feed deleted, empty ones purged.
    void Refresh();
    // As Refresh, for a run, which drops nothing the user made: an empty
    // supplement stays. Read from a file it was saved on purpose, and it is
    // the save that leaves it out, telling the user first.
    void UpdateForRun();
    // The empty supplements that are not marked, in list order: what
    // PurgeEmptySupplements deletes, and so what a save leaves out. None
    // while NoPurge.
    std::vector<TSupplement*> PurgeableSupplements();
    // Deletes, undoably, every empty supplement that is not marked; nothing
    // while NoPurge.
    void PurgeEmptySupplements();
    void PurgeSupplementForFeed(const TFeed* Feed);
    // Marks the list, the mob demands and every supplement's account out of
    // date.
    void TouchAll();
    void UnmarkAll();

    void DropAfter(int Code);
    void DropBefore(int Code);
    void MoveYear(int Years);
    // After the run grew by Months months at its end: each new month takes
    // the feeding, buying and selling of its calendar month in the extend
    // template (its second-last such month), feed by matching feed.
    void Extend(int Months);
    // The mobs' rations of a file before 6122 become fed-out amounts.
    void ConvertFromRations();

    // Touches the whole plan, unless the list is refreshing, which keeps its
    // own changes to itself.
    void NotifyChange() override;
    void Undo(TDateTime BackTo) override;
    // The empty supplements are purged first, except while a backup is
    // written.
    void WriteStream(TStream& Stream) override;

protected:
    qint64 MinItemBytes() const override;

private:
    TPlan* Plan() const;
    void UpdateForRun(bool Purge);

    TSupplementList* FExtendTemplate = nullptr;
    bool FIntact = false;
    bool FMobDemandsIntact = false;
    bool FRefreshing = false;
    bool FNoPurge = false;
    // All mobs' DM eaten by run month code: a cache, neither stored nor
    // undone.
    std::map<int, float> FMobDemand;
};
