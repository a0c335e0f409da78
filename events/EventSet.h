#pragma once

#include "core/calendar/DateTime.h"
#include "core/undo/UndoList.h"
#include "events/MobEventType.h"
#include "events/StockAge.h"
#include "events/dispose/SaleRule.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class TDeath;
class TDisposeEvent;
class TEventList;
class TMob;
class TMobEvent;
class TMobPeriod;
class TTransferIn;
class TTransferOut;
enum TSaleDest : std::uint8_t;

// A view on some events of one list (a month, the run, the displayed
// months), in the order in which the mob run takes them and the views list
// them. It refers to the events; the list owns them.
//
// The set also answers how many animals were bought, sold or died in its
// span, and lets the numbers grids type such a number: the number setters
// change, add or delete events until the set's count matches, never taking a
// number below 0, and stop with the nearest they can reach. Counts and sums
// take the events that are not null.
// The events a set lists. A list's sets are made again every time it
// changes and when a farm is read: their blocks come from the record pool.
using TEventPointers = std::vector<TMobEvent*, TPoolAllocator<TMobEvent*>>;

class TEventSet : public TPooledRecord
{
public:
    // Code: the month code of a month's set, 0 for the others.
    explicit TEventSet(TEventList* AParent, int Code = 0);
    TEventSet(const TEventSet&) = delete;
    TEventSet& operator=(const TEventSet&) = delete;

    int Cal() const { return FCal; }
    TEventList* Parent() const { return FParent; }
    void SetParent(TEventList* Value) { FParent = Value; }
    // The span of the set, both days included.
    TDateTime StartDate() const { return FStartDate; }
    void SetStartDate(TDateTime Value) { FStartDate = Value; }
    TDateTime EndDate() const { return FEndDate; }
    void SetEndDate(TDateTime Value) { FEndDate = Value; }
    int Days() const;
    TDateTime MidDate() const;

    int Count() const { return static_cast<int>(FList.size()); }
    // std::out_of_range outside 0 to Count - 1.
    TMobEvent* Events(int Index) const { return FList.at(static_cast<std::size_t>(Index)); }
    int IndexOf(const TMobEvent* Event) const;
    TEventPointers::const_iterator begin() const { return FList.begin(); }
    TEventPointers::const_iterator end() const { return FList.end(); }

    // Adds an event of the class to the list, dated in the middle of the
    // set, and refreshes the sets.
    TMobEvent* AddEvent(TUndoClass AClass);
    template<class T> T* AddEvent() { return static_cast<T*>(AddEvent(ClassOf<T>())); }
    // Change the set only.
    void AddPointer(TMobEvent* Event) { FList.push_back(Event); }
    void Clear() { FList.clear(); }

    // Delete events of the set from the list (undoably), then refresh the
    // sets.
    void DeleteAll();
    void DeleteAllByType(TMobEventType Type);
    // The events after the month of Code.
    void DropAfter(int Code);

    // The first event of the type, null or not; the first also dated exactly
    // on Date.
    TMobEvent* FindByType(TMobEventType Type) const;
    TMobEvent* FindByDateAndType(TMobEventType Type, TDateTime Date) const;

    // Date, then the kind's place in the day, then UID; then each event
    // with a sort index is moved that many places within its day, never
    // into the set's last place.
    void SortByDate();

    // The two ends of a transfer between mobs. Transfers of one day from
    // one mob to another pair with the arriving events of that day in order:
    // the n-th transfer out (SameDayIndex) with the n-th arriving event
    // whose source is the sending mob.
    // The arriving event in this (the receiving mob's) set; nullptr when
    // none.
    TTransferIn* FindMatchingTransferIn(TTransferOut& Out);
    // The transfer out in this (the sending mob's) set that sends Arriving:
    // the one whose arriving event it is, else the first of its day to the
    // receiving mob; nullptr when none.
    TTransferOut* FindMatchingTransferOut(TTransferIn& Arriving);
    // Deletes the arriving event of Out from the list, then refreshes the
    // sets; nothing when there is none.
    void DeleteMatchingTransferIn(TTransferOut& Out);
    // Some transfer out of the set goes to the mob.
    bool HasTransfersInto(const TMob* Mob);
    // Birth records on or before the day, counted from the last wean-in.
    std::int32_t RecordedBirthsTo(TDateTime Day) const;
    // Some sale or transfer out between the two dates (both left out) takes
    // offspring.
    bool AnyWeaningsBetween(TDateTime First, TDateTime Last) const;
    // Deletes the set's deaths of adults (of offspring), then refreshes the
    // sets.
    void DeleteDeaths(TStockAge Part);
    // Offspring weaned in several transfers of one day to one mob, each of
    // a number by the same rule, go in the first of them: the later ones'
    // numbers are added to it and they are deleted; then the sets are
    // refreshed.
    void ConsolidateWeanings();
    // The dates of the offspring sold or transferred after the day: "01 Mar
    // 13", or "01 Mar 13-15 Mar 13" from the earliest to the latest; empty
    // when none. The mob runs first when out of date.
    QString WeaningDatesAfter(TDateTime Day);

    // Counts.
    int CountByType(TMobEventType Type) const;
    // Sales, purchases, deaths, wean-ins and transfers.
    int TransactionCount() const;
    int DeathCount() const;
    // Some purchase, transfer in, opening, close or find holds offspring.
    bool AnyOffspring() const;
    // Some sale of adults lacks an actual weight or an actual price.
    bool AnyIncompleteSales() const;
    // Some shearing shears at least the model's number.
    bool HasAnyCompleteShearings();

    // Numbers of one age part.
    std::int32_t PurchaseNumber(TStockAge Part) const;
    std::int32_t TransferInNumber1(TStockAge Part) const;
    std::int32_t FoundNumber(TStockAge Part) const;
    std::int32_t SaleNumber(TStockAge Part) const;
    std::int32_t TransferOutNumber1(TStockAge Part) const;
    std::int32_t LostNumber(TStockAge Part) const;
    // The sell numbers of the deaths of all adults (of all offspring).
    std::int32_t DeathNumber1(TStockAge Part) const;
    // Those that died, less the offspring found to meet a tailing target.
    std::int32_t DeathNumber2(TStockAge Part) const;
    std::int32_t DeathsBySource(TSaleSource Source) const;
    std::int32_t AdjustNumber(TStockAge Part) const;
    // The mob's number at the end of the set (on the date); the mob runs
    // first when out of date. 0 without a run period there.
    std::int32_t CloseNumber(TStockAge Part);
    std::int32_t NumberOn(TDateTime Date);

    // Numbers and weights of one kind.
    // Born (tailed) within the set's dates.
    std::int32_t BirthNumber() const;
    std::int32_t TailNumber() const;
    std::int32_t WeanNumber() const;
    float WeanWtTotal() const;
    float PurchaseCost() const;
    float PurchaseWtTotal() const;
    float PurchaseCostPerHead() const;
    float PurchaseWtPerHead() const;
    float PurchaseCostPerKgLwt() const;
    float SaleIncome() const;
    float SaleLwtTotal() const;
    float SaleLwtPerHead() const;
    float StoreSaleIncome() const;
    float WorksSaleIncome() const;
    float StoreSaleWtTotal() const;
    float WorksSaleWtTotal() const;
    float StoreSaleWtPerHead() const;
    float WorksSaleWtPerHead() const;
    float WorksCarcassWtTotal() const;
    float WorksCarcassWtPerHead() const;
    // Adults sold to the destination; with a Mode other than 0 only the
    // sales with an actual weight or an actual price.
    std::int32_t SaleNumber1(TSaleDest Dest, int Mode) const;
    // Means weighted by the adults sold to the destination. Mode 0 the
    // model's, 1 the one in use, 2 the model's of the sales with an actual
    // one, 3 those actual ones.
    float AvgSaleWt(TSaleDest Dest, int Mode) const;
    float AvgSalePrice(TSaleDest Dest, int Mode) const;
    // The adults' live weight of the month's last opening; 0 when none.
    float WeightByCode(int Code) const;

    // Numbers on one date (events dated exactly on it).
    std::int32_t PurchasesOn(TDateTime Date) const;
    std::int32_t SalesOn(TDateTime Date) const;
    // Weighted by the adults bought; 0 when none.
    float PurchaseWtOn(TDateTime Date) const;
    // The rule type of all sales of the day; rtRandom when they differ or
    // there are none.
    TSaleRuleType SaleTypeOn(TDateTime Date) const;
    // No sale of the day leaves adults in the mob.
    bool SoldAllOn(TDateTime Date);

    // The number setters.
    void SetPurchaseNumber(TStockAge Part, std::int32_t Value);
    void SetTransferInNumber1(TStockAge Part, std::int32_t Value);
    void SetSaleNumber(TStockAge Part, std::int32_t Value);
    void SetTransferOutNumber1(TStockAge Part, std::int32_t Value);
    // What a closing number set came to: the month's closing and, when whole
    // sales and purchases cannot close the month at the number asked since
    // what joins the mob later in the month follows them, the closing
    // nearest to the number on its other side (Closing itself otherwise).
    struct TCloseReached
    {
        std::int32_t Closing;
        std::int32_t OtherSide;
    };
    TCloseReached SetCloseNumber(TStockAge Part, std::int32_t Value);
    void SetNumberOn(TDateTime Date, std::int32_t Value);
    // Every sale and purchase of the set with the amount it sells or buys by
    // number (of the adults): taken before an edit of numbers, to tell what
    // the edit left at none.
    using TNumberAmounts = std::vector<std::pair<TMobEvent*, std::int32_t>>;
    TNumberAmounts NumberAmounts() const;
    // Once an edit of the day's number is over (a drag of it sets it at
    // every move): the sale or purchase of the day that the edit brought to
    // none since Before, or made at none, is taken away when it holds
    // nothing beside the number SetNumberOn gives it; the day is as it was.
    // One the user gave more stays, at none.
    void DeleteEmptiedOn(TDateTime Date, const TNumberAmounts& Before);
    void SetPurchasesOn(TDateTime Date, std::int32_t Value);
    void SetSalesOn(TDateTime Date, std::int32_t Value);
    void SetPurchaseWtOn(TDateTime Date, float Value);
    void SetSaleTypeOn(TDateTime Date, TSaleRuleType Value);
    // Spreads the deaths over the set's months at one monthly rate of the
    // numbers then on hand: a death on the 16th of each month, none where
    // the month's share comes to 0.
    void SetDeathNumber1(TStockAge Part, std::int32_t Value);
    // Spreads the difference over the deaths of the source as handing it
    // out one head at a time, each death in turn, would; each death changes
    // once.
    void SetDeathsBySource(TSaleSource Source, std::int32_t Value);
    void SetAdjustNumber(TStockAge Part, std::int32_t Value);

private:
    // SetNumberOn's edit of a day its forecast holds for, checked by one run
    // of the mob; false, with the day as it was, for any other.
    bool SetNumberOnInOneRun(TDateTime Date, std::int32_t Number, std::int32_t Value);
    // A sale by number of the day, by the mob's usual rule.
    void AddSaleOn(TDateTime Date, std::int32_t Number);
    // An amount of the month's sales or purchases and the number the month
    // closes at with it.
    struct TCloseStep
    {
        std::int32_t Amount;
        std::int32_t Close;
    };
    // The amount (set by SetAmount) between Low and High, whose closings
    // lie either side of Value, at which the month closes at Value; the one
    // nearest when none does.
    TCloseReached SettleCloseNumber(TStockAge Part, std::int32_t Value,
                                    const std::function<void(std::int32_t)>& SetAmount, TCloseStep Low,
                                    TCloseStep High);
    // Deletes the events from the list, then refreshes the sets.
    void Delete(const std::vector<TMobEvent*>& Events);
    // SetCloseNumber's sales and purchases, as they come to the number.
    TCloseReached CloseAt(TStockAge Part, std::int32_t Value);
    // Where a number makes its sale or purchase, and by which rule the sale
    // sells.
    struct TNumberMade
    {
        TStockAge Part;
        TDateTime SaleDate;
        TDateTime PurchaseDate;
        TSaleRuleType SaleRule;
    };
    // Deletes the sales and purchases that an edit brought to none since
    // Before, or made at none, that a number made and nothing else holds.
    void DeleteEmptied(const TNumberAmounts& Before, const TNumberMade& Made);
    // A sale or purchase as the number made it, of the part's animals by
    // number, holding nothing of its own beside the number.
    bool MadeByANumber(TMobEvent& Event, const TNumberMade& Made) const;
    // The rule a sale AddSaleOn adds sells by.
    TSaleRuleType NumberSaleRule() const;
    // The mob of the list; nullptr outside one.
    TMob* Mob() const;
    // Sums over the non-null events of the set that are of class T.
    template<class T, class TValue, class Fn> TValue SumOver(Fn Value) const;
    std::int32_t AcquiredNumberOfTypes(std::initializer_list<TMobEventType> Types, TStockAge Part) const;
    template<class T> std::int32_t DisposedNumberOfClass(TStockAge Part) const;
    template<class T> void SetAcquiredNumber(TMobEventType Type, TStockAge Part, std::int32_t Value);
    template<class T> void SetDisposedNumber(TStockAge Part, std::int32_t Value);
    void ApplyDeathRate(TStockAge Part, double Rate);
    // Steps 2 to 8 of SetDeathNumber1: deaths on the 16th of each month at
    // the rate that comes nearest Value.
    void SpreadDeaths(TStockAge Part, std::int32_t Value);
    // The mob's run period of the date, the mob run first when out of
    // date; nullptr without one.
    TMobPeriod* RunPeriod(TDateTime Date);

    int FCal;
    TEventPointers FList;
    TEventList* FParent;
    TDateTime FStartDate = 0;
    TDateTime FEndDate = 0;
};

// The month sets of a list by month code, each made when first asked for and
// kept for the list's life.
class TEventSets
{
public:
    explicit TEventSets(TEventList* AParent) : FParent(AParent) {}

    // The set of the month, made empty, spanning the month, when missing.
    // EConvertError for a code that names no month.
    TEventSet& Items(int Code);
    // nullptr when the month has no set.
    TEventSet* Find(int Code) const;
    int Count() const { return static_cast<int>(FList.size()); }

    void Clear() { FList.clear(); }
    void ClearContents();
    void SortByDate();

private:
    std::map<int, std::unique_ptr<TEventSet>, std::less<int>,
             TPoolAllocator<std::pair<const int, std::unique_ptr<TEventSet>>>>
        FList;
    TEventList* FParent;
};
