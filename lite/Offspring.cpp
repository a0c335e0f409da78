/*
 * Divides the weaned young of one sex into groups and keeps the group numbers in line with the
 * number predicted for that side. A list owns its groups, and each group points back to its list
 * to learn how many young the groups ahead of it leave. Numbers read from an existing mob are
 * rescaled when the prediction changes; otherwise groups are cut or topped up to the target, typed
 * numbers giving way last. Order in the list matters, since the groups at the end absorb rounding,
 * shortage and excess first.
 */
#include "lite/Offspring.h"

#include "core/app/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

TOffspring::TOffspring(TOffspringList* AParent, TSpecies ASpecies)
    : FIsFemale(AParent && AParent->IsFemale()), FSpecies(ASpecies), FParent(AParent)
{}

void TOffspring::SetName(const QString& Value)
{
    FName = Value;
    // Only a plain a to z is raised; an accented first letter stays as given.
    if (!FName.isEmpty() && FName[0] >= QLatin1Char('a') && FName[0] <= QLatin1Char('z'))
        FName[0] = FName[0].toUpper();
}

void TOffspring::SetMobType(TOffspringType Value)
{
    if (Value == FMobType)
        return;
    FMobType = Value;
    // A name does not outlive a change of type, so the type has to be set before the name.
    FName.clear();
}

int TOffspring::AvailableNum() const
{
    if (!FParent)
        return 0;
    int available = FParent->TargetNum();
    // Only the groups ahead of this one count: with a target of 100 and groups of 40, 35 and 25,
    // the second has 60 available. The result is negative once the earlier groups exceed the
    // target.
    for (int i = 0; i < FParent->Count() && FParent->Offspring(i) != this; ++i)
        available -= FParent->Offspring(i)->Number();
    return available;
}

QString TOffspring::CategoryAsString() const
{
    return FFinishing ? QStringLiteral("Finishing") : QStringLiteral("Replacement");
}

void TOffspring::SetCategoryAsString(const QString& Value)
{
    FFinishing = Value == QStringLiteral("Finishing");
}

QString TOffspring::NumberAsString() const
{
    return QString::number(FNumber);
}

void TOffspring::SetNumberAsString(const QString& Value)
{
    FNumber = TextToInt(Value.trimmed()).value_or(0);
}

QString TOffspring::WeightAsString() const
{
    return FormatFloat(FSpecies == spSheep ? QStringLiteral("0.0") : QStringLiteral("0"), FWeight);
}

void TOffspring::SetWeightAsString(const QString& Value)
{
    // A weight beyond the float's range is no weight.
    const std::optional<double> weight = TextToFloat(Value.trimmed());
    // Unreadable text gives 0, and so does NaN, which fails the comparison. The range is tested
    // before the cast because narrowing a double too large for a float is undefined.
    FWeight =
        weight && std::fabs(*weight) <= std::numeric_limits<float>::max() ? static_cast<float>(*weight) : 0;
}

void TOffspring::Assign(const TOffspring& Other)
{
    // FParent is not copied: the group goes on counting against the list that holds it.
    FName = Other.FName;
    FFinishing = Other.FFinishing;
    FNumber = Other.FNumber;
    FMobType = Other.FMobType;
    FIsFemale = Other.FIsFemale;
    FWeight = Other.FWeight;
    FSpecies = Other.FSpecies;
    FBirthDate = Other.FBirthDate;
    FWeanDate = Other.FWeanDate;
    FStartDate = Other.FStartDate;
    FExistingNum = Other.FExistingNum;
    FExistingWtTot = Other.FExistingWtTot;
    FReadNumber = Other.FReadNumber;
    FKeptTransfer = Other.FKeptTransfer;
    FNumberTyped = Other.FNumberTyped;
    FProposedWeight = Other.FProposedWeight;
}

bool TOffspring::SameAs(const TOffspring& Other) const
{
    return FNumber == Other.FNumber && SameButNumber(Other);
}

bool TOffspring::SameButNumber(const TOffspring& Other) const
{
    return FName == Other.FName && FFinishing == Other.FFinishing && FMobType == Other.FMobType &&
           FIsFemale == Other.FIsFemale && FWeight == Other.FWeight && FSpecies == Other.FSpecies;
}

TOffspring* TOffspringList::Add(TSpecies ASpecies)
{
    // The groups live on the heap, so the returned pointer survives later additions and ends only
    // when the list drops the group.
    FList.push_back(std::make_unique<TOffspring>(this, ASpecies));
    return FList.back().get();
}

int TOffspringList::IndexOf(const TOffspring* Group) const
{
    for (int i = 0; i < Count(); ++i)
        if (Offspring(i) == Group)
            return i;
    return -1;
}

void TOffspringList::Delete(int Index)
{
    if (Index >= 0 && Index < Count())
        FList.erase(FList.begin() + Index);
}

void TOffspringList::Assign(const TOffspringList& Other)
{
    // Without this check the clear below would destroy the groups about to be copied.
    if (&Other == this)
        return;
    FList.clear();
    for (const auto& group : Other.FList) {
        TOffspring* copy = Add(group->Species());
        copy->Assign(*group);
    }
    // FTargetNum is not taken over; this list keeps its own target.
    FReadTarget = Other.FReadTarget;
    FReadTotal = Other.FReadTotal;
    FFollows = Other.FFollows;
}

void TOffspringList::SetReadTarget(int Value)
{
    FReadTarget = Value;
    // A negative value stands for no prediction read and switches following off; 0 still follows.
    FFollows = Value >= 0;
}

bool TOffspringList::SameAs(const TOffspringList& Other) const
{
    if (Count() != Other.Count())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (!Offspring(i)->SameAs(*Other.Offspring(i)))
            return false;
    return true;
}

bool TOffspringList::SameButNumbers(const TOffspringList& Other) const
{
    if (Count() != Other.Count())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (!Offspring(i)->SameButNumber(*Other.Offspring(i)))
            return false;
    return true;
}

void TOffspringList::FollowTarget(int Target)
{
    if (!Follows())
        return;
    int read = 0;
    for (const auto& group : FList)
        read += std::max(group->ReadNumber(), 0);
    // Nothing predicted as read, or nothing read: the groups stay as read.
    if (FReadTarget == 0 || read == 0) {
        for (const auto& group : FList)
            group->SetNumber(std::max(group->ReadNumber(), 0));
        FTargetNum = read;
        return;
    }
    const double ratio = static_cast<double>(Target) / FReadTarget;
    // Always scaled from the numbers read, not the current ones, so repeated changes add up no
    // rounding error. With 5, 5 and 5 read at a prediction of 100, a target of 50 gives a total of
    // 8 (7.5 rounded to even) and groups of 2, 2 and 4.
    const auto total = static_cast<int>(std::nearbyint(read * ratio));
    int placed = 0;
    for (std::size_t i = 0; i < FList.size(); ++i) {
        TOffspring& group = *FList[i];
        // The last group takes what the rounding of the others leaves.
        const int number = i + 1 == FList.size()
                               ? total - placed
                               : static_cast<int>(std::nearbyint(std::max(group.ReadNumber(), 0) * ratio));
        group.SetNumber(std::max(number, 0));
        placed += group.Number();
    }
    FTargetNum = placed;
}

int TOffspringList::SideTarget(int Target) const
{
    if (FReadTarget < 0)
        return Target;
    // Nothing predicted as read, or nothing read: the young stay as read.
    if (FReadTarget == 0 || FReadTotal == 0)
        return FReadTotal;
    // Rounded the same way as the total in FollowTarget: 45 read at a prediction of 90 become 50
    // at 100.
    return static_cast<int>(std::nearbyint(FReadTotal * (static_cast<double>(Target) / FReadTarget)));
}

int TOffspringList::MostFor(const TOffspring& Group) const
{
    // Untyped groups can give way, so only the other typed numbers reduce the limit. It never
    // falls below what the group already holds.
    int most = FTargetNum;
    for (const auto& other : FList)
        if (other.get() != &Group && other->NumberTyped())
            most -= other->Number();
    return std::max({most, Group.Number(), 0});
}

void TOffspringList::SettleToTarget()
{
    int excess = TotNumber() - FTargetNum;
    const auto take = [&excess, this](bool Typed) {
        for (auto group = FList.rbegin(); group != FList.rend() && excess != 0; ++group) {
            // A shortage is never added to a typed group; an excess reaches typed groups only in
            // the second pass.
            if ((*group)->NumberTyped() != Typed || (excess < 0 && Typed))
                continue;
            // A negative excess raises the number, so the last untyped group takes the whole
            // shortage. With an excess of 40 and untyped groups of 30 and 25, the last drops to 0
            // and the other to 15.
            const int number = std::max(0, (*group)->Number() - excess);
            excess -= (*group)->Number() - number;
            (*group)->SetNumber(number);
        }
    };
    take(false);
    take(true);
    // A typed 0 stays in the list; pointers to the groups removed here become invalid.
    std::erase_if(FList, [](const auto& Group) { return !Group->NumberTyped() && Group->Number() == 0; });
}

int TOffspringList::TotNumber() const
{
    int total = 0;
    for (const auto& group : FList)
        total += group->Number();
    return total;
}

bool TOffspringList::AnyToCreate() const
{
    return std::any_of(FList.begin(), FList.end(), [](const auto& Group) { return Group->IsNew(); });
}

float TOffspringList::AvgWeight() const
{
    double total = 0;
    double weight = 0;
    for (const auto& group : FList) {
        total += group->Number();
        // Weighted by head: 60 at 30 and 40 at 35 average 32.
        weight += static_cast<double>(group->Number()) * group->Weight();
    }
    return total != 0 ? static_cast<float>(weight / total) : 0.0f;
}

void TOffspringList::Purge()
{
    // Unlike SettleToTarget, this drops typed groups of 0 as well.
    std::erase_if(FList, [](const auto& Group) { return Group->Number() == 0; });
}

void TOffspringList::Consolidate()
{
    for (std::size_t i = 0; i < FList.size(); ++i) {
        TOffspring& first = *FList[i];
        for (std::size_t j = i + 1; j < FList.size();) {
            const TOffspring& later = *FList[j];
            if (later.WeanDate() == first.WeanDate() && later.IsFemale() == first.IsFemale() &&
                later.Finishing() == first.Finishing() && later.Name() == first.Name()) {
                first.SetNumber(first.Number() + later.Number());
                // The next group slides into position j, so j is not advanced. The reference to
                // the first group stays valid, as erasing moves the pointers and not the groups.
                FList.erase(FList.begin() + static_cast<std::ptrdiff_t>(j));
            } else
                ++j;
        }
    }
}
