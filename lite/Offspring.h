#pragma once

#include "core/calendar/DateTime.h"
#include "livestock/Species.h"

#include <QString>

#include <cmath>
#include <memory>
#include <vector>

class TOffspringList;

// The wizard shows young's weights in whole kilograms: two weights that show
// alike are one to the user.
inline bool WeightsShowAlike(float A, float B)
{
    return std::round(A) == std::round(B);
}

// Where a group of weaned young goes: off the farm, into a new mob of a
// sex, or into a mob that exists (or that another group makes).
enum TOffspringType
{
    otNone,
    otNewMale,
    otNewFemale,
    otNewNeuter,
    otNewMixed,
    otExisting
};

// One group of young that the mob wizard weans into one mob. A plain value
// of the wizard's working description, never stored in a farm.
class TOffspring
{
public:
    TOffspring(TOffspringList* AParent, TSpecies ASpecies);

    // The name of the mob the group goes into. It always starts with a
    // capital: a lower-case first letter is raised.
    const QString& Name() const { return FName; }
    void SetName(const QString& Value);
    // The new mob is grown for sale rather than kept.
    bool Finishing() const { return FFinishing; }
    void SetFinishing(bool Value) { FFinishing = Value; }
    int Number() const { return FNumber; }
    void SetNumber(int Value) { FNumber = Value; }
    // A change of kind forgets the name, so the new kind gets its own.
    TOffspringType MobType() const { return FMobType; }
    void SetMobType(TOffspringType Value);
    bool IsFemale() const { return FIsFemale; }
    void SetIsFemale(bool Value) { FIsFemale = Value; }
    // Wean weight a head, kg.
    float Weight() const { return FWeight; }
    void SetWeight(float Value) { FWeight = Value; }
    TSpecies Species() const { return FSpecies; }
    // Of the mating that weans the group; the start of the display range.
    TDateTime BirthDate() const { return FBirthDate; }
    void SetBirthDate(TDateTime Value) { FBirthDate = Value; }
    TDateTime WeanDate() const { return FWeanDate; }
    void SetWeanDate(TDateTime Value) { FWeanDate = Value; }
    TDateTime StartDate() const { return FStartDate; }
    void SetStartDate(TDateTime Value) { FStartDate = Value; }
    // Head already in the destination on the wean date, and their weight.
    int ExistingNum() const { return FExistingNum; }
    void SetExistingNum(int Value) { FExistingNum = Value; }
    float ExistingWtTot() const { return FExistingWtTot; }
    void SetExistingWtTot(float Value) { FExistingWtTot = Value; }
    TOffspringList* Parent() const { return FParent; }
    // A group read from an edited mob: the number read (-1 for a group not
    // read), and whether it came from a transfer the farm keeps rather than
    // from one the run makes of a mating's weaning.
    int ReadNumber() const { return FReadNumber; }
    void SetReadNumber(int Value) { FReadNumber = Value; }
    bool KeptTransfer() const { return FKeptTransfer; }
    void SetKeptTransfer(bool Value) { FKeptTransfer = Value; }
    // The user typed the group's number: the young of the side that no
    // typed group takes are the other groups'.
    bool NumberTyped() const { return FNumberTyped; }
    void SetNumberTyped(bool Value) { FNumberTyped = Value; }
    // The weight the group had before the user typed one: the prediction's,
    // or the weight read. A weight typed that shows as this one is this one.
    float ProposedWeight() const { return FProposedWeight; }
    void SetProposedWeight(float Value) { FProposedWeight = Value; }

    bool IsNone() const { return FMobType == otNone; }
    bool IsNew() const { return FMobType >= otNewMale && FMobType <= otNewMixed; }
    bool IsExisting() const { return FMobType == otExisting; }
    // The list's target less the groups before this one: negative when the
    // user placed more young than are weaned.
    int AvailableNum() const;

    // "Finishing" or "Replacement"; any other text written is replacement.
    QString CategoryAsString() const;
    void SetCategoryAsString(const QString& Value);
    // A text that is no whole number writes 0.
    QString NumberAsString() const;
    void SetNumberAsString(const QString& Value);
    // "0.0" for sheep, "0" for cattle and deer; a text that is no number
    // writes 0.
    QString WeightAsString() const;
    void SetWeightAsString(const QString& Value);

    // Everything but the list that holds the group.
    void Assign(const TOffspring& Other);
    // What the user describes: where the group goes, its category, number,
    // sex and weight. The dates follow the template's matings and the head
    // already in the destination follow the farm.
    bool SameAs(const TOffspring& Other) const;
    // The same but for the number.
    bool SameButNumber(const TOffspring& Other) const;

private:
    QString FName;
    bool FFinishing = true;
    int FNumber = 0;
    TOffspringType FMobType = otNone;
    bool FIsFemale = false;
    float FWeight = 0;
    TSpecies FSpecies;
    TDateTime FBirthDate = 0;
    TDateTime FWeanDate = 0;
    TDateTime FStartDate = 0;
    int FExistingNum = 0;
    float FExistingWtTot = 0;
    int FReadNumber = -1;
    bool FKeptTransfer = false;
    bool FNumberTyped = false;
    float FProposedWeight = 0;
    TOffspringList* FParent;
};

// The groups of young of one sex side, female or male, with the number of
// that sex predicted to be weaned. It owns its groups.
class TOffspringList
{
public:
    explicit TOffspringList(bool AIsFemale) : FIsFemale(AIsFemale) {}
    TOffspringList(const TOffspringList&) = delete;
    TOffspringList& operator=(const TOffspringList&) = delete;

    bool IsFemale() const { return FIsFemale; }
    int TargetNum() const { return FTargetNum; }
    void SetTargetNum(int Value) { FTargetNum = Value; }

    // A new group of this side and of the species, appended.
    TOffspring* Add(TSpecies ASpecies);
    int Count() const { return static_cast<int>(FList.size()); }
    TOffspring* Offspring(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }
    int IndexOf(const TOffspring* Group) const;
    void Delete(int Index);
    void Clear() { FList.clear(); }

    // A copy of each of the other's groups in place of these, and whether
    // they follow the weaning.
    void Assign(const TOffspringList& Other);
    bool SameAs(const TOffspringList& Other) const;
    // As many groups, each the same but for its number.
    bool SameButNumbers(const TOffspringList& Other) const;

    // The groups of an edited mob as read follow the weaning: while they do,
    // a change of the number weaned (of the dams or the weaning percent)
    // changes each group's number in proportion, from what was read against
    // the number ReadTarget predicted as read, and adds no group. -1 when no
    // weaning was read, or a mating was ticked or unticked since: the
    // groups read no longer describe the weaning. Setting it starts the
    // groups following, or stops them.
    int ReadTarget() const { return FReadTarget; }
    void SetReadTarget(int Value);
    bool Follows() const { return FFollows; }
    // The user set a group's number: the groups follow no more, but the
    // side's young are still the weaning read, as the prediction scales it.
    void StopFollowing() { FFollows = false; }
    // The young the groups read held, which the run weans.
    void SetReadTotal(int Value) { FReadTotal = Value; }
    // The groups' numbers for the side's new target, which then becomes the
    // number they hold.
    void FollowTarget(int Target);
    // The young of the side for a predicted target: the young read scaled
    // from what was predicted as read, while a weaning was read; else the
    // target itself.
    int SideTarget(int Target) const;
    // The groups brought to the side's target: the last group whose number
    // the user did not type takes the young the others leave, or gives up
    // those they hold beyond the target, and goes once it holds none; young
    // still beyond the target come off the typed groups from the last.
    // Young left over with no such group are the remainder.
    void SettleToTarget();

    // The most young Group can be given: those the other groups' typed
    // numbers leave of the target (the groups not typed follow it), and
    // never fewer than it holds.
    int MostFor(const TOffspring& Group) const;

    int TotNumber() const;
    int Remainder() const { return FTargetNum - TotNumber(); }
    bool Any() const { return !FList.empty(); }
    // Some group asks for a new mob.
    bool AnyToCreate() const;
    // By number; 0 without young.
    float AvgWeight() const;
    // The groups of no young go.
    void Purge();
    // A later group going into the same mob (same wean date, side, category
    // and name) joins the first: its young are added, the first's weight
    // and kind stay.
    void Consolidate();

private:
    std::vector<std::unique_ptr<TOffspring>> FList;
    int FTargetNum = 0;
    int FReadTarget = -1;
    int FReadTotal = 0;
    bool FFollows = false;
    bool FIsFemale;
};
