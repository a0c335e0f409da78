#pragma once

#include "core/calendar/PeriodList.h"

#include <algorithm>
#include <memory>

// The shapes shared by the periods, sets and lists whose periods carry a
// record of the run's figures (stock, farm and pasture model periods).

// A period with its record.
template<class TData> class TDataPeriod : public TPeriod
{
public:
    explicit TDataPeriod(TPeriodList* AParent = nullptr) : TPeriod(AParent), FData(this) {}

    TData& Data() { return FData; }
    const TData& Data() const { return FData; }

    // Cuts the period before ADate: AInto, a new period of the same list,
    // takes the days from ADate on with their share of the record, this one
    // keeps the days before.
    void Split(TDateTime ADate, TDataPeriod& AInto)
    {
        AInto.SetStartDate(StartDate());
        AInto.SetEndDate(EndDate());
        AInto.FData.CopyFrom(FData);
        // Both shares are taken while the days are still those before the
        // split.
        FData.KeepFirst(static_cast<float>(ADate - StartDate()));
        AInto.FData.KeepLast(static_cast<float>(EndDate() - ADate + 1));
        AInto.SetStartDate(ADate);
        SetEndDate(ADate - 1);
    }

private:
    TData FData;
};

// A set whose record sums its periods' records, joined in order, the first
// time it is read after the set changed.
template<class TP, class TData> class TDataPeriodSet : public TPeriodSet
{
public:
    void Clear() override
    {
        TPeriodSet::Clear();
        // A record never read is still clear: the match sets of a run are
        // refilled for every part added and seldom read.
        if (FDataRead)
            FData->Clear();
        FDataRead = false;
    }
    void Rejoin() override
    {
        if (FData)
            FData->SetIntact(false);
    }

    TData& Data()
    {
        // Made when first read: a list makes a set for every month and
        // third of its run each time it runs, and most are never read.
        if (!FData)
            FData = std::make_unique<TData>(this);
        FDataRead = true;
        if (!FData->Intact()) {
            FData->Clear();
            for (int i = 0; i < Count(); ++i)
                FData->AddAdjacent(Periods(i)->Data(), i == 0, i == Count() - 1);
            FData->SetIntact(true);
        }
        return *FData;
    }

    // std::out_of_range outside 0 to Count - 1.
    TP* Periods(int Index) const { return static_cast<TP*>(FPeriods(Index)); }
    // nullptr for an empty set.
    TP* First() const { return Any() ? Periods(0) : nullptr; }
    TP* Last() const { return Any() ? Periods(Count() - 1) : nullptr; }

protected:
    // The largest Value(period) over the periods, at least 0.
    template<class TValue> float Peak(TValue Value) const
    {
        float peak = 0;
        for (int i = 0; i < Count(); ++i)
            peak = std::max(peak, Value(*Periods(i)));
        return peak;
    }

private:
    std::unique_ptr<TData> FData;
    bool FDataRead = false;
};

// A lazily run list of periods with records. Its periods lie in date order
// and do not overlap, as its owner's run builds them; splits keep that.
template<class TP, class TS> class TDataPeriodList : public TTypedPeriodList<TP, TS>
{
public:
    explicit TDataPeriodList(TUndoObject* AParent) : TTypedPeriodList<TP, TS>(AParent) {}

    // A new period directly after X (at the end when X is not in the list).
    TP* AddAfter(const TP* X)
    {
        const int at = this->IndexOf(X);
        return static_cast<TP*>(
            this->InsertAt(at < 0 ? this->ItemCount() : at + 1, std::make_unique<TP>(this)));
    }

    // Runs the list when it is out of date, nothing more.
    void RunIfNeeded1() { this->RunIfNeeded(); }

    // The periods lying wholly within the days AStartDate to AEndDate, after
    // splitting the periods that hold the days AStartDate and AEndDate + 1
    // there. The set belongs to the list and is refilled by the next call;
    // the list's own sets are left for the caller to refresh after its last
    // split. Periods are found by binary search on their days.
    TS* FindOrCreateToMatch(int AStartDate, int AEndDate)
    {
        int first = FirstEndingOnOrAfter(AStartDate);
        if (first < this->ItemCount() && Item(first)->StartDateInt() < AStartDate) {
            SplitAt(first, AStartDate);
            ++first;
        }
        const int last = FirstEndingOnOrAfter(AEndDate);
        if (last < this->ItemCount() && Item(last)->StartDateInt() <= AEndDate &&
            AEndDate < Item(last)->EndDateInt())
            SplitAt(last, AEndDate + 1);
        FTempSet.Clear();
        for (int i = first; i < this->ItemCount() && Item(i)->EndDateInt() <= AEndDate; ++i)
            if (Item(i)->StartDateInt() >= AStartDate)
                FTempSet.AddPointer(Item(i));
        return &FTempSet;
    }

    TS& TempSet() { return FTempSet; }

protected:
    // The period at Index, without running the list.
    TP* Item(int Index) const { return static_cast<TP*>(this->FPeriods(Index)); }

private:
    // The index of the first period ending on or after Day; ItemCount when
    // none does.
    int FirstEndingOnOrAfter(int Day) const
    {
        int low = 0;
        int high = this->ItemCount();
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (Item(middle)->EndDateInt() < Day)
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    }

    void SplitAt(int Index, int Day)
    {
        auto added = std::make_unique<TP>(this);
        Item(Index)->Split(Day, *added);
        this->InsertAt(Index + 1, std::move(added));
    }

    TS FTempSet;
};
