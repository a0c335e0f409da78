#pragma once

#include "core/calendar/MonthArray.h"
#include "core/undo/FarmObject.h"
#include "core/undo/UndoObjectPointer.h"
#include "pasture/Feed.h"
#include "pasture/SuppPeriod.h"

#include <functional>
#include <memory>

class TCrop;
class TPlan;
class TSupplementList;

// One feed's account in one plan, in the feed's units: the stock on hand when
// the run starts and, month by month, what is fed out (as fed, before
// utilisation), bought and sold. Its run adds what the plan's crops of the
// feed produce and works out the monthly stock account (Periods): opening
// and closing stock, the shortfall and the money.
class TSupplement : public TFarmObject
{
public:
    explicit TSupplement(TUndoObject* AParent = nullptr);
    ~TSupplement() override;

    QChar Code() const override { return QLatin1Char('U'); }
    // The feed's name; the stored name without a feed.
    QString Name() const override;

    TSupplementList* List() const;
    TFeed* Feed() const { return static_cast<TFeed*>(FFeed.Value()); }
    // Keeps the feed's index too, so that a supplement made while an older
    // file is read finds its feed again in the farm's last feed list.
    void SetFeed(TFeed* Value);
    // Points the supplement at the feed its record names. An index that
    // names no feed of the farm is refused as damaged; -1 names none.
    void ResolveFeed();

    // Units on hand at the start of the run. A negative value is not stored,
    // and only a change is notified.
    float OpenOnHand() const { return FOpenOnHand.Value(); }
    void SetOpenOnHand(float Value);
    // Stored and read back; no run uses it.
    float CloseOnHand() const { return FCloseOnHand.Value(); }

    // Fed out in a month, utilised: times the feed's utilisation. Writing a
    // utilised amount divides it by the utilisation first (when that is above
    // 0); a negative amount is stored as 0.
    float FedOut(int Code, bool Utilised) const;
    void SetFedOut(int Code, bool Utilised, float Value);
    // The same in kg of standard DM.
    float FedOutStdDM(int Code, bool Utilised) const;
    void SetFedOutStdDM(int Code, bool Utilised, float Value);
    // Planned purchases and sales of a month. A negative value is not stored,
    // and only a change is notified, so that views show the old value again.
    float Bought(int Code) const { return FBought.ByCode(Code); }
    void SetBought(int Code, float Value);
    float Sold(int Code) const { return FSold.ByCode(Code); }
    void SetSold(int Code, float Value);
    TMonthSingleArray& XmlFedOut() { return FFedOut; }
    TMonthSingleArray& XmlBought() { return FBought; }
    TMonthSingleArray& XmlSold() { return FSold; }

    // The stock at the start of a month. Writing it changes the opening
    // stock for the run's first month, else the purchases and sales of the
    // month before: less stock buys less, then sells more; more stock sells
    // less, then buys more.
    float Open(int Code);
    void SetOpen(int Code, float Value);
    // Over the display range. Writing spreads the change over the display
    // months: a rise lands in the first month (the last for sales), a fall
    // empties months from there on.
    float TotalBought();
    void SetTotalBought(float Value);
    float TotalSold();
    void SetTotalSold(float Value);
    // Fed out, utilised, as a share of all the plan's stock eat in the
    // month, per cent; 0 when they eat nothing. Writing sets the amount fed
    // out that meets that share.
    float TotalPctOfDemand(int Code);
    void SetTotalPctOfDemand(int Code, float Value);
    // The largest amount fed out in a display month; 0 when none is above 0.
    float MaxFedOut();
    // Sold over the display range, kg DM.
    float DMSold();
    // Fed out (produced) over the display range.
    bool BeingFed();
    bool BeingProduced();
    // Nothing on hand at the start and nothing fed, produced, costed, bought
    // or sold over the run (over the display range); a marked supplement is
    // neither. IsEmpty reads what is stored and the crops, without a run.
    bool IsEmpty();
    bool IsDisplayEmpty();
    // Nothing on hand, fed, produced, bought or sold over the display
    // range, marked or not: what the results show of it, which a view's
    // mark, lost when the farm is read again, does not change.
    bool DisplaysNothing();
    // Some stored month of the run buys or sells.
    bool HasTrading();
    // Keeps an empty supplement from being purged; not stored.
    bool Marked() const { return FMarked; }
    void SetMarked(bool Value) { FMarked = Value; }
    // The opening stock of the new first month while the farm drops its
    // first year.
    float TmpOnhand() const { return FTmpOnhand; }
    void SetTmpOnhand(float Value) { FTmpOnhand = Value; }

    // Empties the three months' arrays and the opening stock.
    void Clear();
    void DropAfter(int Code);
    void DropBefore(int Code);
    void MoveYear(int Years);
    // Every run month short of stock buys its deficit as planned.
    void BuyToFillDeficit();

    TSuppPeriodList& Periods() { return *FPeriods; }

    // Fed out, bought, sold, feed index, opening and closing stock; older
    // layouts fed out by calendar month and carried spare bytes. No name and
    // no identifier.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TPlan* Plan();
    // The hook of the period list: the monthly stock account.
    void RunSuppPeriods();
    // Each crop of the plan that grows the supplement's feed, with the run
    // months (counted from 0, of Months) of its harvest, of the cost of
    // growing it and of the cost of regrassing after it; -1 for none.
    using TCropVisit = std::function<void(TCrop& Crop, int Feeding, int Sown, int Ended)>;
    void ForEachCrop(TPlan& APlan, int Months, const TCropVisit& Visit);
    void AddCropsTo(TPlan& APlan);
    void RunStockAccount();
    void WriteBackTrading();

    TUndoSingle FOpenOnHand;
    TMonthSingleArray FFedOut;
    TMonthSingleArray FBought;
    TMonthSingleArray FSold;
    TUndoSingle FCloseOnHand;
    TUndoObjectPointer FFeed;
    bool FMarked = false;
    std::unique_ptr<TSuppPeriodList> FPeriods;
    float FTmpOnhand = 0;
};

// The name of the one feed whose old stock is dropped month by month and
// whose shortfall is never carried.
inline constexpr char ColostrumMilk[] = "Colostrum/Milk";
