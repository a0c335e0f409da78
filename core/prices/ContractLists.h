#pragma once

#include "core/prices/Contract.h"

#include <vector>

// A name offered in a choice of contracts, with the contract it stands for
// (none for the "None" entry).
struct TContractChoice
{
    QString Name;
    TContract* Contract = nullptr;
};

// The farm's contracts of one kind.
class TContractList : public TFarmList
{
public:
    // MinRecordBytes: the fewest bytes a contract of the item class takes in
    // a stream of any version.
    TContractList(TUndoObject* AParent, TUndoClass AClass, qint64 MinRecordBytes);

    TContract* Contracts(int Index) const { return static_cast<TContract*>(Items(Index)); }
    TContract* GetContract(int Index) const { return Contracts(Index); }

    // Adds a contract and notifies the change.
    TContract* AddItem() override;
    // The mobs grazed under the contract lose it first, undoably.
    void DeleteItem(int Index) override;
    // "None" first, then each contract by name.
    void FillItemList(std::vector<TContractChoice>& Items) const;

protected:
    qint64 MinItemBytes() const override;

private:
    qint64 FMinRecordBytes;
};

// A sorted choice of contracts of two kinds; a cache that the owning lists
// rebuild when it is no longer intact. It holds the contracts, not owns them.
class TContractDisplayList
{
public:
    int Count() const { return static_cast<int>(FList.size()); }
    bool Any() const { return !FList.empty(); }
    TContract* Contracts(int Index) const { return FList.at(static_cast<std::size_t>(Index)); }
    bool Intact() const { return FIntact; }
    void SetIntact(bool Value) { FIntact = Value; }

    void Add(TContract* Contract) { FList.push_back(Contract); }
    void Clear() { FList.clear(); }
    int IndexOf(const TContract* Contract) const;
    void FillItemList(std::vector<TContractChoice>& Items) const;
    // By name, the letters a to z compared as capitals.
    void SortByName();

private:
    std::vector<TContract*> FList;
    bool FIntact = false;
};

// The farm's grazing and dry-matter contracts, a list per kind.
class TContractLists : public TFarmObject
{
public:
    explicit TContractLists(TUndoObject* AParent = nullptr);

    TContractList& ByAge() { return FByAge; }
    TContractList& ByDMAge() { return FByDMAge; }
    // Kept in the stream only; always empty.
    TContractList& NotUsed() { return FNotUsed; }
    TContractList& ByWeightGain() { return FByWeightGain; }
    TContractList& ByDMMonth() { return FByDMMonth; }
    TContractList& ByMonth() { return FByMonth; }
    // 0 by age, 1 by month, 2 by weight gain, 3 DM by age, 4 DM by month;
    // std::out_of_range for any other index.
    TContractList& ListByIndex(int Index);

    // The grazing contracts by age and by month, sorted by name.
    TContractDisplayList& Grazing();
    // The dry-matter contracts by age and by month, sorted by name.
    TContractDisplayList& DryMatter();

    // Empties every list but the unused one.
    void Clear();
    void AddDefaultContracts();
    // The first contract of exactly that name, by age, by month, by weight
    // gain, DM by age, then DM by month; nullptr when none.
    TContract* FindByName(const QString& Name) const;
    // The first grazing contract by age whose every fee is Price, else a new
    // one named by the price ("Fixed $5.00 / week") with every fee Price.
    TGrazingAgeContract* FindOrCreateFixedPriceGrazingContract(float Price);
    // Proposed without its trailing blanks and digits, then " 1", " 2", ...
    // until no contract of ListA or ListB has the name.
    QString UniqueName2(const QString& Proposed, const TContractList& ListA,
                        const TContractList& ListB) const;

    // Marks both display lists for rebuilding.
    void NotifyChange() override;

    // By age, unused, DM by age, by weight gain, then (files of 6306 on) DM
    // by month and by month.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;
    void Undo(TDateTime BackTo) override;

private:
    void Invalidate();
    void Refill(TContractDisplayList& Display, const TContractList& First, const TContractList& Second);

    TContractList FByAge;
    TContractList FByDMAge;
    TContractList FNotUsed;
    TContractList FByWeightGain;
    TContractList FByDMMonth;
    TContractList FByMonth;
    TContractDisplayList FGrazing;
    TContractDisplayList FDryMatter;
};
