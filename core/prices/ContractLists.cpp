/*
 * Keeps the farm's contracts in one list per kind and offers them for choosing, finding, naming
 * and storing. Grazing and DryMatter each merge two of those lists into a sorted display list,
 * which is a cache of plain pointers. The cache is rebuilt on request when its intact flag is
 * down, and NotifyChange, ReadStream and Undo lower that flag. Code that changes the contracts by
 * another path must see that the flag is lowered too, or the display lists go stale.
 */
#include "core/prices/ContractLists.h"

#include "core/app/NumberText.h"
#include "core/farm/Farm.h"
#include "core/stream/FileVersion.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

// The fewest bytes of each kind of contract: the name's count and the
// values, and the identifier where every version stores it.
constexpr qint64 AgewiseRecordBytes = 4 + 4 * TAgewiseContract::BandCount;
// One 4 is the name's count and the other the identifier, which monthly contracts store in every
// version: 4 + 4 + 48 = 56 bytes.
constexpr qint64 MonthlyRecordBytes = 4 + 4 + 4 * 12;
// The identifier is not counted, as files up to 6302 lack it; a minimum set too high would not
// hold for those records.
constexpr qint64 SimpleRecordBytes = 4 + 4;

// Subtracting 32 turns "a" to "z" into capitals; accented and other letters stay as they are and
// sort by their code.
QString UpperAscii(const QString& Text)
{
    QString result = Text;
    for (QChar& c : result)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return result;
}

// The "None" entry takes place 0, so contract i stands at place i + 1. Earlier contents of Items
// are dropped.
void FillChoices(std::vector<TContractChoice>& Items, int Count, const std::function<TContract*(int)>& At)
{
    Items.clear();
    Items.push_back({QStringLiteral("None"), nullptr});
    for (int i = 0; i < Count; ++i)
        Items.push_back({At(i)->Name(), At(i)});
}

} // namespace

// TContractList

TContractList::TContractList(TUndoObject* AParent, TUndoClass AClass, qint64 MinRecordBytes)
    : TFarmList(AParent, AClass), FMinRecordBytes(MinRecordBytes)
{}

TContract* TContractList::AddItem()
{
    // The cast holds because the lists are built with item classes that derive from TContract.
    auto* contract = static_cast<TContract*>(TFarmList::AddItem());
    NotifyChange();
    return contract;
}

void TContractList::DeleteItem(int Index)
{
    // An index outside the list is ignored without an exception.
    if (Index < 0 || Index >= Count())
        return;
    const TContract* contract = Contracts(Index);
    // This must come before the deletion, while the contract can still be compared, so that no mob
    // of the farm is left pointing to a removed one.
    for (TMob* mob : MobsOfFarm(Farm()))
        if (mob->Contract() == contract)
            mob->SetContract(nullptr);
    TFarmList::DeleteItem(Index);
}

void TContractList::FillItemList(std::vector<TContractChoice>& Items) const
{
    FillChoices(Items, Count(), [this](int i) { return Contracts(i); });
}

qint64 TContractList::MinItemBytes() const
{
    return FMinRecordBytes;
}

// TContractDisplayList

int TContractDisplayList::IndexOf(const TContract* Contract) const
{
    // Contracts are matched by address, not by name. The result is a place in the display list,
    // one less than the place in the choices from FillItemList.
    const auto found = std::find(FList.begin(), FList.end(), Contract);
    return found == FList.end() ? -1 : static_cast<int>(found - FList.begin());
}

void TContractDisplayList::FillItemList(std::vector<TContractChoice>& Items) const
{
    FillChoices(Items, Count(), [this](int i) { return Contracts(i); });
}

void TContractDisplayList::SortByName()
{
    // The stable sort keeps names that differ only in the case of a to z in the order they were
    // added, which puts contracts by age before those by month.
    std::stable_sort(FList.begin(), FList.end(), [](const TContract* a, const TContract* b) {
        return UpperAscii(a->Name()) < UpperAscii(b->Name());
    });
}

// TContractLists

TContractLists::TContractLists(TUndoObject* AParent)
    : TFarmObject(AParent), FByAge(this, ClassOf<TGrazingAgeContract>(), AgewiseRecordBytes),
      FByDMAge(this, ClassOf<TDMAgeContract>(), AgewiseRecordBytes),
      FNotUsed(this, ClassOf<TWeightGainContract>(), SimpleRecordBytes),
      FByWeightGain(this, ClassOf<TWeightGainContract>(), SimpleRecordBytes),
      FByDMMonth(this, ClassOf<TDMMonthContract>(), MonthlyRecordBytes),
      FByMonth(this, ClassOf<TGrazingMonthContract>(), MonthlyRecordBytes)
{}

// This numbering is neither that of TContractType nor the stream order: by month is 1 here but 5
// in the enum.
TContractList& TContractLists::ListByIndex(int Index)
{
    switch (Index) {
    case 0:
        return FByAge;
    case 1:
        return FByMonth;
    case 2:
        return FByWeightGain;
    case 3:
        return FByDMAge;
    case 4:
        return FByDMMonth;
    default:
        throw std::out_of_range("contract list " + std::to_string(Index) + " outside 0 to 4");
    }
}

void TContractLists::Refill(TContractDisplayList& Display, const TContractList& First,
                            const TContractList& Second)
{
    // While the flag is up the stored order is returned as it stands, so a renamed contract moves
    // to its new place only after an invalidation.
    if (Display.Intact())
        return;
    // Without emptying first, a rebuild would list the contracts twice.
    Display.Clear();
    for (const TContractList* list : {&First, &Second})
        for (int i = 0; i < list->Count(); ++i)
            Display.Add(list->Contracts(i));
    Display.SortByName();
    Display.SetIntact(true);
}

TContractDisplayList& TContractLists::Grazing()
{
    Refill(FGrazing, FByAge, FByMonth);
    return FGrazing;
}

TContractDisplayList& TContractLists::DryMatter()
{
    Refill(FDryMatter, FByDMAge, FByDMMonth);
    return FDryMatter;
}

void TContractLists::Clear()
{
    FByAge.Clear();
    FByMonth.Clear();
    FByWeightGain.Clear();
    FByDMAge.Clear();
    FByDMMonth.Clear();
}

// The three contracts are added to whatever the lists already hold; nothing is cleared first.
void TContractLists::AddDefaultContracts()
{
    auto* byAge = static_cast<TAgewiseContract*>(FByAge.AddItem());
    byAge->SetName(QStringLiteral("Heifers/Cows by age"));
    // Through BandOfAge these are $5 up to 9 months, $8 from 10 to 21 months and $22 from 22
    // months on.
    for (int band = 0; band < TAgewiseContract::BandCount; ++band)
        byAge->SetGrazingFee(band, band <= 5 ? 5 : band <= 17 ? 8 : 22);

    auto* cows = static_cast<TMonthlyContract*>(FByMonth.AddItem());
    cows->SetName(QStringLiteral("Cows by month"));
    // $22 from May to September, $8 in the other months.
    for (int month = 1; month <= 12; ++month)
        cows->SetMonthlyFee(month, month >= 5 && month <= 9 ? 22 : 8);

    auto* heifers = static_cast<TMonthlyContract*>(FByMonth.AddItem());
    heifers->SetName(QStringLiteral("Heifers by month"));
    // $5 from January to April, $8 from May on.
    for (int month = 1; month <= 12; ++month)
        heifers->SetMonthlyFee(month, month <= 4 ? 5 : 8);
}

TContract* TContractLists::FindByName(const QString& Name) const
{
    for (const TContractList* list : {&FByAge, &FByMonth, &FByWeightGain, &FByDMAge, &FByDMMonth})
        if (auto* found = list->FindByName(Name))
            return static_cast<TContract*>(found);
    return nullptr;
}

TGrazingAgeContract* TContractLists::FindOrCreateFixedPriceGrazingContract(float Price)
{
    // The search looks at the fees and not at the name, so a renamed contract with the right fees
    // is still reused.
    for (int i = 0; i < FByAge.Count(); ++i) {
        auto* contract = static_cast<TGrazingAgeContract*>(FByAge.Contracts(i));
        if (contract->IsFixedPrice(Price))
            return contract;
    }
    auto* contract = static_cast<TGrazingAgeContract*>(FByAge.AddItem());
    contract->SetName(FormatFloat(QStringLiteral("Fixed $0.00 / week"), Price));
    for (int band = 0; band < TAgewiseContract::BandCount; ++band)
        contract->SetGrazingFee(band, Price);
    return contract;
}

QString TContractLists::UniqueName2(const QString& Proposed, const TContractList& ListA,
                                    const TContractList& ListB) const
{
    QString stem = Proposed;
    // "Cows 12" is cut to "Cows" and the count restarts at 1, so the result may be "Cows 1" even
    // if the proposed name was free.
    while (!stem.isEmpty() && (stem.back() == QLatin1Char(' ') ||
                               (stem.back() >= QLatin1Char('0') && stem.back() <= QLatin1Char('9'))))
        stem.chop(1);
    for (int i = 1;; ++i) {
        const QString candidate = stem + QLatin1Char(' ') + QString::number(i);
        if (!ListA.ContainsThisName(candidate) && !ListB.ContainsThisName(candidate))
            return candidate;
    }
}

void TContractLists::NotifyChange()
{
    // There may be no farm above this object, in which case only the notification and the
    // invalidation remain.
    if (TFarm* farm = Farm())
        farm->TouchFinancial();
    TFarmObject::NotifyChange();
    Invalidate();
}

void TContractLists::Invalidate()
{
    FGrazing.SetIntact(false);
    FDryMatter.SetIntact(false);
}

void TContractLists::ReadStream(TStream& Stream)
{
    FByAge.ReadStream(Stream);
    // The unused list still has its place in the stream; skipping it would misalign the lists
    // after it.
    FNotUsed.ReadStream(Stream);
    FByDMAge.ReadStream(Stream);
    FByWeightGain.ReadStream(Stream);
    if (ReadingFileVersion >= 6306) {
        FByDMMonth.ReadStream(Stream);
        FByMonth.ReadStream(Stream);
    }
    // The display lists may still point to contracts held before the read.
    Invalidate();
}

void TContractLists::WriteStream(TStream& Stream)
{
    FByAge.WriteStream(Stream);
    FNotUsed.WriteStream(Stream);
    FByDMAge.WriteStream(Stream);
    FByWeightGain.WriteStream(Stream);
    FByDMMonth.WriteStream(Stream);
    FByMonth.WriteStream(Stream);
}

// The display lists are not undo objects, so the base class cannot roll them back. They are marked
// after it has restored the contracts, and the next request rebuilds them.
void TContractLists::Undo(TDateTime BackTo)
{
    TFarmObject::Undo(BackTo);
    Invalidate();
}
