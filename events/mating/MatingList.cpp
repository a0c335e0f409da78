/*
 * Holds a mob's own matings and answers questions about the dams from its apparent matings, which
 * on a long-term farm also take in those of two predecessor mobs. Apparent() gathers that view and
 * the queries walk it by date; recorded deaths, sales and purchases go through it into the numbers
 * of the matings they fall in. The other methods work on the own matings: they convert them
 * between long and short term, wrap or extend them with the run, and read and write them. Extend
 * leaves the remembered wean mobs in tmpMaleMob and tmpFemaleMob for ExtendWeanMobs, so it has to
 * run first.
 */
#include "events/mating/MatingList.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "core/undo/ItemlessList.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingRound.h"
#include "events/mating/OldMating.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// The fewest bytes a mating record takes in any layout a list record holds
// (the current one and those of 6136 to 6205).
constexpr qint64 MinMatingBytes = 64;

// Moves the user's numbers of a stage out of a repeating year, where they
// mean nothing.
void DropUserNumbers(TMating& Mating)
{
    // A stage is touched only when its user field is the number kind; a user value given in
    // another form stays. For the mating stage the species picks which field is set to -1.
    if (Mating.Mate().UserField() == ufPregNum) {
        if (Mating.Species() == spSheep)
            Mating.Mate().SetBreedEfficUser(-1);
        else
            Mating.Mate().SetPregPctUser(-1);
    }
    if (Mating.Birth().UserField() == ufTailNum)
        Mating.Birth().SetTailLossUser(-1);
    if (Mating.Wean().UserField() == ufWeanNum)
        Mating.Wean().SetWeanLossUser(-1);
}

// The count in force becomes the user's and the run's observation is
// forgotten.
void Freeze(TMatingCount& Count)
{
    // The count is read while the observation still stands; with CountKnown cleared first, Count()
    // could give another value.
    Count.SetUserCount(Count.Count());
    Count.SetCountKnown(false);
}

// The five movements of a phase, in one order for every phase.
std::array<TMatingCount*, 5> Movements(TMatingPhase& Phase)
{
    // CombineCounts pairs the movements of different matings by their index here and loops to 5,
    // so a movement added to this array needs that bound changed too. The pointers reach into
    // Phase and last no longer than it does.
    return {&Phase.DrySales(), &Phase.WetSales(), &Phase.DryPurchases(), &Phase.WetPurchases(),
            &Phase.Deaths()};
}

void Freeze(TMatingPhase& Phase)
{
    for (TMatingCount* count : Movements(Phase))
        Freeze(*count);
}

} // namespace

TMatingList::TMatingList(TUndoObject* AParent, TUndoClass AClass)
    : TFarmList(AParent, AClass), FApparentMatings(this)
{}

TMatingList::~TMatingList()
{
    // The entries are children of the list: they go before it does.
    FApparentMatings.Clear();
}

TMob* TMatingList::Mob() const
{
    // Null when the parent is not a mob; callers have to test for it.
    return dynamic_cast<TMob*>(Parent());
}

qint64 TMatingList::MinItemBytes() const
{
    return MinMatingBytes;
}

// Own matings

TMating* TMatingList::Matings(int Index) const
{
    auto* mating = static_cast<TMating*>(Items(Index));
    // The same mating can stand in a later mob's apparent matings as one or two years back, so an
    // own mating is handed out with that shift taken off. Code that must leave the shift alone,
    // such as MarkMatingsOf and FillMissingWeights, goes through Items instead.
    mating->SetYearsBack(0);
    return mating;
}

TMating* TMatingList::AddMating()
{
    // A list without a class cannot make matings, so null is a regular result that callers must
    // handle. Otherwise the list takes over the new object and the pointer returned is not the
    // caller's to delete.
    if (!FClass)
        return nullptr;
    return static_cast<TMating*>(Add(FClass(this)));
}

TUndoObject* TMatingList::AddItem()
{
    return AddMating();
}

TUndoObject* TMatingList::InsertItem(int Index)
{
    if (!FClass)
        return nullptr;
    return Insert(Index, FClass(this));
}

void TMatingList::DeleteAll()
{
    while (Count() > 0)
        DeleteItem(Count() - 1);
}

void TMatingList::DeleteInactiveMatings()
{
    // Running from the end keeps the indexes still to be visited valid after a deletion; the other
    // deleting loops over the list do the same.
    for (int i = Count() - 1; i >= 0; --i)
        if (!Matings(i)->OldMated())
            DeleteItem(i);
}

void TMatingList::KeepOneRepeatingMating(const TMating* Kept)
{
    if (!LongTermMixedAge() || Count() == 0)
        return;
    // A null Kept, or one from another list, would match nothing below and the loop would delete
    // the whole list, so the last mating takes its place.
    if (!Kept || IndexOf(Kept) < 0)
        Kept = Matings(Count() - 1);
    for (int i = Count() - 1; i >= 0; --i)
        if (Matings(i) != Kept)
            DeleteItem(i);
}

void TMatingList::DeletePostMatings()
{
    for (int i = Count() - 1; i >= 0; --i)
        if (Matings(i)->Post())
            DeleteItem(i);
}

void TMatingList::NormaliseOverrides()
{
    for (int i = 0; i < Count(); ++i)
        Matings(i)->Wean().NormaliseOverrides();
}

void TMatingList::ResetLWGs()
{
    for (int i = 0; i < Count(); ++i)
        Matings(i)->ResetLWGs();
}

void TMatingList::ResolveWeanMobs()
{
    for (int i = 0; i < Count(); ++i)
        Matings(i)->ResolveWeanMobs();
}

void TMatingList::Scale(double Factor)
{
    for (int i = 0; i < Count(); ++i)
        Matings(i)->Scale(Factor);
}

double TMatingList::LargestCount() const
{
    double largest = 0;
    for (int i = 0; i < Count(); ++i)
        largest = std::max(largest, Matings(i)->LargestCount());
    return largest;
}

void TMatingList::MoveYear(int Years)
{
    for (int i = 0; i < Count(); ++i)
        Matings(i)->MoveYear(Years);
}

void TMatingList::MarkThatWeanEventsHaveBeenCreated()
{
    for (int i = 0; i < Count(); ++i)
        Matings(i)->Wean().SetHasEvents(true);
}

bool TMatingList::MixedAge() const
{
    const TMob* mob = Mob();
    return mob && mob->MixedAge();
}

bool TMatingList::IsShortTerm()
{
    // A list without a farm counts as short-term: it shows just its own matings and its dates do
    // not wrap.
    const TFarm* farm = Farm();
    return !(farm && farm->LongTerm());
}

bool TMatingList::LongTermMixedAge()
{
    return !IsShortTerm() && MixedAge();
}

// Apparent matings

void TMatingList::MarkMatingsOf(TMatingList* List, int YearsBack)
{
    if (!List)
        return;
    for (int i = 0; i < List->Count(); ++i)
        FApparentMatings.FindOrCreateAndMark(static_cast<TMating*>(List->Items(i)), YearsBack);
}

// Holds nest through a counter. The outermost one starts without a view, the first Apparent() call
// under it builds one that later calls share, and the end of the last hold lets it go. Once that
// view is built, a mating added or re-dated under the hold is not taken in or sorted anew until
// the hold ends.
TMatingList::TApparentHold::TApparentHold(TMatingList& List) : FList(List)
{
    if (FList.FApparentHolds++ == 0)
        FList.FApparentHeld = false;
}

TMatingList::TApparentHold::~TApparentHold()
{
    if (--FList.FApparentHolds == 0)
        FList.FApparentHeld = false;
}

TMatingYearList& TMatingList::Apparent()
{
    if (FApparentHeld)
        return FApparentMatings;
    // Without a hold this stays false and the next call gathers the view again. A call made inside
    // a loop over the result would then change the very list being walked, so loops fetch it once.
    FApparentHeld = FApparentHolds > 0;
    // Entries are marked and swept rather than made anew: those still wanted are marked again
    // below and survive, the others go in DeleteUnmarked. The sweep must therefore come after the
    // last MarkMatingsOf.
    FApparentMatings.UnmarkAll();
    if (!IsShortTerm())
        if (TMob* mob = Mob()) {
            // A long-term mob with one mating of its own and one in each predecessor gets three
            // entries, at 2, 1 and 0 years back. A missing predecessor simply adds none.
            TMob* second = mob->Predecessor2();
            MarkMatingsOf(second ? &second->Matings() : nullptr, 2);
            TMob* first = mob->Predecessor1();
            MarkMatingsOf(first ? &first->Matings() : nullptr, 1);
        }
    MarkMatingsOf(this, 0);
    FApparentMatings.DeleteUnmarked();
    FApparentMatings.SortByDate();
    return FApparentMatings;
}

int TMatingList::VisibleCount()
{
    int count = 0;
    for (const auto& entry : Apparent())
        if (entry->Mating()->InDisplayRange())
            ++count;
    return count;
}

TMating* TMatingList::VisibleMatings(int Index)
{
    for (const auto& entry : Apparent()) {
        TMating* mating = entry->Mating();
        // The range test comes first, so Index counts down on visible matings alone. With Index 1
        // and entries visible, hidden, visible, the first lowers it to 0, the second leaves it and
        // the third is returned. An Index past the last visible mating gives null.
        if (mating->InDisplayRange() && Index-- == 0)
            return mating;
    }
    return nullptr;
}

bool TMatingList::AnyOverrides()
{
    for (const auto& entry : Apparent())
        if (!entry->Mating()->Numbers().IsDefault())
            return true;
    return false;
}

void TMatingList::ResetCounts()
{
    for (const auto& entry : Apparent())
        entry->Mating()->Numbers().Reset();
}

void TMatingList::UpdateCounts()
{
    for (const auto& entry : Apparent())
        entry->Mating()->Numbers().UpdateCounts();
}

void TMatingList::CalculateMatedCounts()
{
    for (const auto& entry : Apparent())
        entry->Mating()->Numbers().CalculateMatedCounts();
}

void TMatingList::FillMissingWeights()
{
    // Both lists are complete before the first fill, so each mating's numbers are given the same
    // own and apparent matings to draw on, whatever its place in the order.
    std::vector<TMating*> own;
    own.reserve(static_cast<std::size_t>(Count()));
    for (int i = 0; i < Count(); ++i)
        own.push_back(static_cast<TMating*>(Items(i)));
    TMatingYearList& apparent = Apparent();
    std::vector<TMating*> seen;
    seen.reserve(static_cast<std::size_t>(apparent.Count()));
    for (const auto& entry : apparent)
        seen.push_back(entry->StoredMating());
    for (const auto& entry : apparent)
        entry->Mating()->Numbers().FillMissingWeights(own, seen);
}

void TMatingList::ResetAllNumbers()
{
    for (const auto& entry : Apparent())
        entry->Mating()->Numbers().SetToDefault();
}

void TMatingList::ClearConvertedFlags()
{
    for (const auto& entry : Apparent())
        entry->Mating()->SetConverted(false);
}

// The dams on a date

bool TMatingList::IsPregnant(TDateTime Date)
{
    for (const auto& entry : Apparent())
        if (entry->Mating()->IsPregnant(Date))
            return true;
    return false;
}

bool TMatingList::IsPregnantRetro(TDateTime Date)
{
    // The first pregnant mating decides alone: if it is not in compatibility mode the answer is
    // false, even when a later pregnant one is.
    for (const auto& entry : Apparent())
        if (TMating* mating = entry->Mating(); mating->IsPregnant(Date))
            return mating->CompatibilityMode();
    return false;
}

bool TMatingList::IsLactating(TDateTime Date)
{
    for (const auto& entry : Apparent())
        if (entry->Mating()->IsLactating(Date))
            return true;
    return false;
}

bool TMatingList::IsLactating1(TDateTime Date)
{
    for (const auto& entry : Apparent())
        if (entry->Mating()->IsLactating1(Date))
            return true;
    return false;
}

bool TMatingList::CouldBeLactating(TDateTime Date)
{
    for (const auto& entry : Apparent())
        if (entry->Mating()->CouldBeLactating(Date))
            return true;
    return false;
}

bool TMatingList::IsLactatingRetro(TDateTime Date)
{
    for (const auto& entry : Apparent())
        if (TMating* mating = entry->Mating(); mating->IsLactating(Date))
            return mating->CompatibilityMode();
    return false;
}

float TMatingList::ConceptusWt(TDateTime Date)
{
    float sum = 0;
    // Pregnancy is tested on the day before but the weight is taken on Date, so the day after the
    // last pregnant day still adds a weight and the first pregnant day adds none. Matings that
    // overlap are summed.
    for (const auto& entry : Apparent())
        if (TMating* mating = entry->Mating(); mating->IsPregnant(Date - 1))
            sum += mating->GetConceptusWt(Date);
    return sum;
}

float TMatingList::MaleLambLwg(TDateTime Date)
{
    float sum = 0;
    for (const auto& entry : Apparent())
        if (TMating* mating = entry->Mating(); mating->IsLactating(Date))
            sum += mating->LactLWGMale();
    return sum;
}

float TMatingList::FemaleLambLwg(TDateTime Date)
{
    float sum = 0;
    for (const auto& entry : Apparent())
        if (TMating* mating = entry->Mating(); mating->IsLactating(Date))
            sum += mating->LactLWGFemale();
    return sum;
}

float TMatingList::LambLwtMaleOn(int Day)
{
    // Gains are summed over overlapping lactations, but a liveweight is not: the first lactating
    // mating gives it, and 0 means that none is lactating.
    for (const auto& entry : Apparent())
        if (TMating* mating = entry->Mating(); mating->IsLactating(Day))
            return mating->LambLwtMaleOn(Day);
    return 0;
}

float TMatingList::LambLwtFemaleOn(int Day)
{
    for (const auto& entry : Apparent())
        if (TMating* mating = entry->Mating(); mating->IsLactating(Day))
            return mating->LambLwtFemaleOn(Day);
    return 0;
}

float TMatingList::PregPctOn(TDateTime Date)
{
    for (const auto& entry : Apparent())
        if (TMating* mating = entry->Mating(); mating->IsPregnant(Date))
            return mating->Mate().PregPct();
    return 0;
}

float TMatingList::LactPctOn(TDateTime Date)
{
    for (const auto& entry : Apparent())
        if (TMating* mating = entry->Mating(); mating->IsLactating(Date))
            return mating->Birth().TailPct();
    return 0;
}

float TMatingList::LactPctOn1(TDateTime Date)
{
    for (const auto& entry : Apparent())
        if (TMating* mating = entry->Mating(); mating->CompatibilityMode() && mating->IsLactating(Date))
            return mating->LactPct();
    // Here -1 means that no mating in compatibility mode is lactating, which keeps it apart from a
    // real 0 percent; LactPctOn returns 0 for none.
    return -1;
}

TMating* TMatingList::LactatingOn(TDateTime Date)
{
    TMating* last = nullptr;
    // The test is on the day before, so a lactation is still found on the day after its last one.
    // Where lactations overlap the later entry wins, unlike the queries that return the first.
    for (const auto& entry : Apparent())
        if (TMating* mating = entry->Mating(); mating->IsLactating(Date - 1))
            last = mating;
    return last;
}

TMating* TMatingList::PreTailOn(TDateTime Date)
{
    const bool wrap = LongTermMixedAge();
    for (const auto& entry : Apparent()) {
        TMating* mating = entry->Mating();
        const TDateTime birth = mating->BirthDate();
        // In a repeating year Date can lie years away from the stored birth, so it is moved into
        // the year after that birth: for a birth on 1 September 2020, 20 September 2023 is
        // compared as 20 September 2020.
        const TDateTime date = wrap ? NextAnniversary(birth, Date) : Date;
        // The day of birth is outside and the tailing day inside. PreWeanOn starts just after the
        // tailing day, so that with plain dates one mating does not answer to both on the same
        // day.
        if (birth < date && date <= mating->Birth().TailDate())
            return mating;
    }
    return nullptr;
}

TMating* TMatingList::PreWeanOn(TDateTime Date)
{
    const bool wrap = LongTermMixedAge();
    for (const auto& entry : Apparent()) {
        TMating* mating = entry->Mating();
        const TDateTime tail = mating->Birth().TailDate();
        const TDateTime date = wrap ? NextAnniversary(tail, Date) : Date;
        if (tail < date && date <= mating->WeanDate())
            return mating;
    }
    return nullptr;
}

int TMatingList::LactationDay(TDateTime Date)
{
    const bool wrap = LongTermMixedAge();
    int day = 0;
    for (const auto& entry : Apparent())
        if (TMating* mating = entry->Mating(); mating->IsLactating(Date)) {
            const TDateTime birth = mating->BirthDate();
            // A birth on 1 September and a Date of 11 September give day 10; rounding evens out
            // parts of a day. The last lactating entry sets the result, and 0 also stands for no
            // lactation.
            day = static_cast<int>(std::nearbyint((wrap ? NextAnniversary(birth, Date) : Date) - birth));
        }
    return day;
}

int TMatingList::PregnancyDay(TDateTime Date)
{
    const bool wrap = LongTermMixedAge();
    int day = 0;
    for (const auto& entry : Apparent())
        if (TMating* mating = entry->Mating(); mating->IsPregnant(Date)) {
            const TDateTime mated = mating->MateDate();
            // Counted like the lactation day, but from the mating date, which is then also the
            // start of the year that Date is moved into.
            day = static_cast<int>(std::nearbyint((wrap ? NextAnniversary(mated, Date) : Date) - mated));
        }
    return day;
}

// Recording the dams' movements

namespace {

// Where a date falls in the phases of one mating: the date moved into the
// mating's year for the pregnancy and for the lactation tests.
struct TPhaseDates
{
    TDateTime Mate;
    TDateTime Tail;
    TDateTime Wean;
    TDateTime MidWinter;
    TDateTime InPregnancy;
    TDateTime InLactation;
};

TPhaseDates PhaseDates(TMating& Mating, TDateTime Date, bool Wrap)
{
    TPhaseDates d;
    d.Mate = Mating.MateDate();
    d.Tail = Mating.Birth().TailDate();
    d.Wean = Mating.WeanDate();
    d.MidWinter = Mating.Mate().MidWinterDate();
    // The two stages start on different days, so one Date can land in different years. For a
    // mating on 1 April 2020 with tailing on 1 October 2020, 10 May 2023 becomes 10 May 2020 for
    // the pregnancy but 10 May 2021 for the lactation. One shared date would misjudge one of the
    // stages.
    d.InPregnancy = Wrap ? NextAnniversary(d.Mate, Date) : Date;
    d.InLactation = Wrap ? NextAnniversary(d.Tail, Date) : Date;
    return d;
}

} // namespace

void TMatingList::RecordDeathsOn(std::int32_t Number, TDateTime Date)
{
    const bool wrap = LongTermMixedAge();
    for (const auto& entry : Apparent()) {
        TMating* mating = entry->Mating();
        const TPhaseDates d = PhaseDates(*mating, Date, wrap);
        TMatingNumbers& numbers = mating->Numbers();
        // For deaths a phase leaves out its first day and takes in its last: a death on the
        // tailing day belongs to the pregnancy, and one on the mating day to neither phase of that
        // mating.
        if (d.Mate < d.InPregnancy && d.InPregnancy <= d.Tail) {
            numbers.Preg().RecordDeaths(Number);
            // Late pregnancy is a part of pregnancy, so the number goes into both; adding the two
            // phases together would count it twice.
            if (d.InPregnancy >= d.MidWinter)
                numbers.LatePreg().RecordDeaths(Number);
        }
        if (d.Tail < d.InLactation && d.InLactation <= d.Wean)
            numbers.Lact().RecordDeaths(Number);
    }
}

void TMatingList::RecordSaleOn(std::int32_t Number, bool Dry, TDateTime Date)
{
    const bool wrap = LongTermMixedAge();
    for (const auto& entry : Apparent()) {
        TMating* mating = entry->Mating();
        const TPhaseDates d = PhaseDates(*mating, Date, wrap);
        TMatingNumbers& numbers = mating->Numbers();
        // For sales the tailing day belongs to the lactation and the mating day to the pregnancy,
        // the other way round from deaths. The bounds of the two phases must change together, or a
        // sale on the tailing day would be counted twice or not at all.
        if (d.Mate <= d.InPregnancy && d.InPregnancy < d.Tail) {
            numbers.Preg().RecordSale(Number, Dry);
            if (d.InPregnancy >= d.MidWinter)
                numbers.LatePreg().RecordSale(Number, Dry);
        }
        if (d.Tail <= d.InLactation && d.InLactation <= d.Wean)
            numbers.Lact().RecordSale(Number, Dry);
    }
}

void TMatingList::RecordPurchaseOn(std::int32_t Number, bool Dry, TDateTime Date)
{
    const bool wrap = LongTermMixedAge();
    for (const auto& entry : Apparent()) {
        TMating* mating = entry->Mating();
        const TPhaseDates d = PhaseDates(*mating, Date, wrap);
        TMatingNumbers& numbers = mating->Numbers();
        // The bounds are those of RecordSaleOn, so a purchase and a sale on one day fall in the
        // same phases.
        if (d.Mate <= d.InPregnancy && d.InPregnancy < d.Tail) {
            numbers.Preg().RecordPurchase(Number, Dry);
            if (d.InPregnancy >= d.MidWinter)
                numbers.LatePreg().RecordPurchase(Number, Dry);
        }
        if (d.Tail <= d.InLactation && d.InLactation <= d.Wean)
            numbers.Lact().RecordPurchase(Number, Dry);
    }
}

void TMatingList::CombineCounts()
{
    // Matings in compatibility mode keep their own counts and add nothing to the sums.
    std::vector<TMating*> pooled;
    for (int i = 0; i < Count(); ++i)
        if (TMating* mating = Matings(i); !mating->CompatibilityMode())
            pooled.push_back(mating);
    using TPhaseOf = TMatingPhase& (TMatingNumbers::*)();
    for (TPhaseOf phase :
         {static_cast<TPhaseOf>(&TMatingNumbers::Preg), static_cast<TPhaseOf>(&TMatingNumbers::LatePreg),
          static_cast<TPhaseOf>(&TMatingNumbers::Lact)})
        for (std::size_t k = 0; k < 5; ++k) {
            // The sum is taken in 64 bits and brought back into the range of a count by
            // ClampCount. Two matings with 3 and 5 dry sales both end up with 8. A second run on
            // the same temporary counts would make that 16, so they have to be fresh before each
            // call.
            std::int64_t sum = 0;
            for (TMating* mating : pooled)
                sum += Movements((mating->Numbers().*phase)())[k]->TempCount();
            for (TMating* mating : pooled)
                Movements((mating->Numbers().*phase)())[k]->SetTempCount(ClampCount(sum));
        }
}

void TMatingList::UpdatePastMatings()
{
    if (!LongTermMixedAge() || Count() <= 1)
        return;
    // The last own mating with an observed count supplies the number; it stays 0 when there is
    // none.
    std::int32_t known = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TMatingCount& mate = Matings(i)->Numbers().Mate(); mate.CountKnown())
            known = mate.ModelCount();
    for (int i = 0; i < Count(); ++i) {
        TMating* mating = Matings(i);
        if (!mating->NewPastMating())
            continue;
        // A new past mating that was observed itself keeps its count. The user count has to be set
        // before CalculateMatedCounts, which works on the numbers as they then stand, and clearing
        // the flag makes later calls pass the mating over.
        if (!mating->Numbers().Mate().CountKnown())
            mating->Numbers().Mate().SetUserCount(known);
        mating->Numbers().CalculateMatedCounts();
        mating->SetNewPastMating(false);
    }
}

// The year's upkeep

void TMatingList::FixTailingDates()
{
    for (int i = 0; i < Count(); ++i) {
        TMating* mating = Matings(i);
        TMateBirth& birth = mating->Birth();
        // The tailing date is first brought on past the mating, then back before the weaning.
        // Mated in April 2020 with tailing in October 2018, it takes two steps to reach October
        // 2020. The limit of three steps ends the loops on dates that no small shift can put in
        // order.
        for (int step = 0; step < 3 && mating->MateDate() > birth.TailDate(); ++step)
            birth.SetTailDate(IncMonth(birth.TailDate(), 12));
        for (int step = 0; step < 3 && birth.TailDate() > mating->WeanDate(); ++step)
            birth.SetTailDate(IncMonth(birth.TailDate(), -12));
        const TDateTime born = mating->BirthDate();
        const double days = std::trunc(birth.TailDate() - born);
        // Whole days count, so a tailing less than a day after birth is treated as 0. Outside 1 to
        // 120 days the date is replaced: a birth on 1 September gets tailing on 1 October.
        if (days <= 0 || days > 120)
            birth.SetTailDate(IncMonth(born, 1));
    }
}

void TMatingList::ConvertToLongTerm()
{
    // These members outlive the call, so mobs left by an earlier conversion or Extend must go
    // before new ones are gathered.
    tmpMaleMob = nullptr;
    tmpFemaleMob = nullptr;
    TCalendar* cal = Cal();
    if (!cal)
        return;
    const TMonthRange& display = cal->Display();
    for (int i = 0; i < Count(); ++i) {
        TMating* mating = Matings(i);
        if (!display.DateInRange(mating->WeanDate()))
            continue;
        // The last mating weaned in the display range that names a mob wins, for males and females
        // separately.
        if (TMob* male = mating->Wean().MobMale())
            tmpMaleMob = male;
        if (TMob* female = mating->Wean().MobFemale())
            tmpFemaleMob = female;
    }
    TMob* mob = Mob();
    // The wean mobs had to be gathered before this: a mating weaned inside the display range but
    // mated before it is deleted here, and its mobs would be lost with it.
    if (mob && (mob->MixedAge() || mob->OpenState() == osAged))
        for (int i = Count() - 1; i >= 0; --i)
            if (!display.DateInRange(Matings(i)->MateDate()))
                DeleteItem(i);
    for (int i = 0; i < Count(); ++i) {
        TMating* mating = Matings(i);
        // Gaps alone are filled; a mating that already names a wean mob keeps it.
        if (!mating->Wean().MobMale() && tmpMaleMob)
            mating->Wean().SetMobMale(tmpMaleMob);
        if (!mating->Wean().MobFemale() && tmpFemaleMob)
            mating->Wean().SetMobFemale(tmpFemaleMob);
        DropUserNumbers(*mating);
    }
}

void TMatingList::ConvertToShortTerm()
{
    if (Count() == 0)
        return;
    TMating* first = Matings(0);
    const int copies = first->Species() == spBeef ? 2 : 1;
    // The copies are taken from the unmoved first mating, so the shifts do not add up: a beef
    // mating of 2020 gets copies in 2019 and 2018, another species just the one in 2019.
    for (int i = 1; i <= copies; ++i) {
        TMating* copy = AddCopyOf(*Matings(0));
        if (!copy)
            break;
        copy->MoveYear(-i);
    }
    FixTailingDates();
}

void TMatingList::Wrap()
{
    if (Count() == 0)
        return;
    // Chosen before the dates move; of equally late matings the first is taken.
    TMating* latest = Matings(0);
    for (int i = 1; i < Count(); ++i)
        if (Matings(i)->MateDate() > latest->MateDate())
            latest = Matings(i);
    for (int i = 0; i < Count(); ++i)
        Matings(i)->MoveYear(-1);
    // The latest mating has just gone back a year, so its copy moved on by one stands where it
    // stood. Matings of 2019 and 2020 become 2018 and 2019, and the copy is the new 2020.
    if (TMating* copy = AddCopyOf(*latest))
        copy->MoveYear(1);
    const TCalendar* cal = Cal();
    if (!cal)
        return;
    const TDateTime start = cal->Run().StartDate();
    // With a run from 1 July 2020, matings before 1 July 2018 go. Without a calendar this trimming
    // is left out, but the wrap itself is already done.
    for (int i = Count() - 1; i >= 0; --i)
        if (IncMonth(Matings(i)->MateDate(), 24) < start)
            DeleteItem(i);
}

void TMatingList::DropBefore1(int Code)
{
    if (!IsShortTerm())
        return;
    const TDateTime start = MonthStartDate(Code);
    for (int i = 0; i < Count(); ++i) {
        TMating* mating = Matings(i);
        TMatingNumbers& numbers = mating->Numbers();
        // The two halves are judged separately. A mating from before the start whose tailing comes
        // on or after it has its mating and pregnancy counts frozen, while its tailing and
        // lactation counts stay open to the run.
        if (mating->MateDate() < start) {
            Freeze(numbers.Mate());
            Freeze(numbers.Preg());
            numbers.MateWt().SetUserWeight(numbers.MateWt().Weight());
            numbers.MateWt().SetWeightKnown(false);
        }
        if (mating->Birth().TailDate() < start) {
            Freeze(numbers.Tail());
            Freeze(numbers.Lact());
        }
    }
}

void TMatingList::Extend(int Months)
{
    TMob* mob = Mob();
    TMob* model = mob ? mob->ExtendTemplate() : nullptr;
    TCalendar* cal = Cal();
    if (!IsShortTerm() || !model || !cal)
        return;
    TCalendar* modelCal = model->Cal();
    if (!modelCal)
        return;
    TMatingList& models = model->Matings();
    const TFarm* farm = Farm();
    const TPlan* plan = Ancestor<TPlan>();
    const bool clearActuals = farm && farm->IsRuvelo() && plan && plan->IsActual();
    const TMonthList& months = cal->Run().Months();
    // Just the last Months months of the run are gone through; the lower bound of 0 covers a run
    // with fewer months than that.
    for (int i = std::max(0, months.Count() - Months); i < months.Count(); ++i) {
        const TMonth* month = months.Months(i);
        const int c2 = month->Code();
        // The model year is taken month by month: a new April looks for a mating in the second
        // last April of the template mob's run. A month without such a counterpart is skipped.
        const TMonth* source = modelCal->Run().SecondLastByCalMonth(month->Month());
        if (!source)
            continue;
        const int c1 = source->Code();
        for (int k = 0; k < models.Count(); ++k) {
            TMating* from = models.Matings(k);
            if (from->Mate().MonthCode() != c1)
                continue;
            TMating* copy = AddCopyOf(*from);
            if (!copy)
                break;
            // Both codes are for the same calendar month, so the months between them make whole
            // years: 24 give a move of 2.
            copy->MoveYear(cal->MonthsBetweenCodes(c1, c2) / 12);
            // The copied wean mobs are those of the model's year; they are emptied here for
            // ExtendWeanMobs to fill with the young of the new one.
            copy->Wean().ResetWeanMobs();
            // Otherwise the copy would carry the actual results of the model's year into the new
            // one.
            if (clearActuals) {
                copy->Mate().SetPregPctActual(-1);
                copy->Birth().SetTailNumActual(-1);
                copy->Wean().SetWeanNumActual(-1);
                copy->Wean().SetWtFemaleActual(0);
                copy->Wean().SetWtMaleActual(0);
            }
            // One mating is copied per month. The template can be this very mob, whose list the
            // copy has just lengthened, so the search stops here.
            break;
        }
    }
    FApparentMatings.Clear();
    tmpMaleMob = nullptr;
    tmpFemaleMob = nullptr;
    const auto remember = [](TMatingList& Matings, const TCalendar& Calendar, TMob*& Male, TMob*& Female) {
        for (int k = 0; k < Matings.Count(); ++k) {
            TMating* from = Matings.Matings(k);
            // A mating of a mixed-age mob counts whatever its year, others only when weaned in the
            // calendar's first year. Later matings overwrite the mobs of earlier ones.
            if (!Calendar.InFirstYear(from->WeanDate()) && !from->MixedAge())
                continue;
            if (TMob* male = from->Wean().MobMale())
                Male = male;
            if (TMob* female = from->Wean().MobFemale())
                Female = female;
        }
    };
    // This has to come before the closing loop, which resets wean mobs in this list, and this list
    // may itself be the model.
    remember(models, *modelCal, tmpMaleMob, tmpFemaleMob);
    // A mob that goes on as an older mob that weaned nothing (heifers
    // calving for the first time) weans where its own young went the year
    // before.
    if (&models != this) {
        TMob* ownMale = nullptr;
        TMob* ownFemale = nullptr;
        remember(*this, *cal, ownMale, ownFemale);
        if (!tmpMaleMob)
            tmpMaleMob = ownMale;
        if (!tmpFemaleMob)
            tmpFemaleMob = ownFemale;
    }
    for (int i = 0; i < Count(); ++i)
        if (TMating* mating = Matings(i); cal->InExtendedPart(Months, mating->WeanDate()))
            mating->Wean().ResetWeanMobs();
}

void TMatingList::ExtendWeanMobs(int Months)
{
    TCalendar* cal = Cal();
    TMob* mob = Mob();
    if (!IsShortTerm() || !cal || !mob)
        return;
    const TMobList* mobs = mob->MobList();
    // The young mob made from a mob that bore the remembered mob's name a
    // year earlier; the last such in the list.
    const auto youngMobFor = [mobs](TMob* Remembered, int Code) -> TMob* {
        TMob* found = nullptr;
        if (!mobs || !Remembered)
            return found;
        const QString name = Remembered->EssentialName(Code - 100);
        for (int i = 0; i < mobs->Count(); ++i) {
            TMob* candidate = mobs->Mobs(i);
            TMob* model = candidate->ExtendTemplate();
            // Names are compared as of a year before the weaning month, so a template that was
            // then called what the remembered mob was called marks its candidate as this year's
            // counterpart. The age test passes over candidates that are 12 or more in the weaning
            // month.
            if (model && model->EssentialName(Code - 100) == name && candidate->Age1(Code) < 12)
                found = candidate;
        }
        return found;
    };
    for (int i = 0; i < Count(); ++i) {
        TMating* mating = Matings(i);
        if (!cal->InExtendedPart(Months, mating->WeanDate()))
            continue;
        TMateWean& wean = mating->Wean();
        const int code = wean.MonthCode();
        // A mob aged 12 or more in the weaning month cannot be this mating's young. It is taken
        // out before the searches below, which fill only empty places; where they find nothing the
        // place stays empty.
        if (TMob* female = wean.MobFemale(); female && female->Age1(code) >= 12)
            wean.SetMobFemale(nullptr);
        if (TMob* male = wean.MobMale(); male && male->Age1(code) >= 12)
            wean.SetMobMale(nullptr);
        if (!wean.MobFemale())
            if (TMob* young = youngMobFor(tmpFemaleMob, code))
                wean.SetMobFemale(young);
        if (!wean.MobMale())
            if (TMob* young = youngMobFor(tmpMaleMob, code))
                wean.SetMobMale(young);
    }
}

TMating* TMatingList::AddCopyOf(TMating& Source)
{
    TMating* copy = AddMating();
    if (!copy)
        return nullptr;
    const std::int32_t id = copy->UniqueID();
    const int years = Source.YearsBack();
    // The source may be in use as one or two years back. It is set to its own year for the
    // copying, so that the shift does not get into the copy, and then put back for whoever was
    // using it.
    Source.SetYearsBack(0);
    copy->Assign(Source);
    Source.SetYearsBack(years);
    // A copy is a mating of its own: two matings of one identifier would be
    // one to whatever refers to them.
    copy->SetUniqueID(id);
    copy->ResolveWeanMobs();
    return copy;
}

// Streams

TMating* TMatingList::ReadMating(TStream& Stream)
{
    TMating* mating = AddMating();
    // The refusal must not return: the record would stay unread in the stream, and the next line
    // needs a mating.
    if (!mating)
        RefuseUnreadContent(QStringLiteral("matings"));
    mating->ReadStream(Stream);
    return mating;
}

void TMatingList::ReadStream(TStream& Stream)
{
    Clear();
    FApparentMatings.Clear();
    // The upkeep also runs after a failed read, so the matings read so far are left in the same
    // order as after a full one; the error then goes on to the caller.
    try {
        ReadMatings(Stream);
    } catch (...) {
        AfterReading();
        throw;
    }
    AfterReading();
}

void TMatingList::ReadMatings(TStream& Stream)
{
    // The file version picks one of three layouts: above 6135 a count and that many records, from
    // 6118 to 6135 a fixed set of yearly records without a count, and before that the old record,
    // which is converted into three matings.
    const std::int16_t version = ReadingFileVersion;
    if (version > 6135) {
        const std::int32_t count = Stream.ReadCount(MinItemBytes());
        for (std::int32_t i = 0; i < count; ++i)
            ReadMating(Stream);
        if (version >= 6206)
            return;
        // Up to 6205 a long-term farm kept its one mating in a record of its
        // own after the list.
        if (IsShortTerm()) {
            // The extra record has no use on a short-term farm but still has to be read, or
            // whatever follows it would be read from the wrong place. It is kept outside the list,
            // so loops over the matings do not meet it.
            if (!FClass)
                RefuseUnreadContent(QStringLiteral("matings"));
            FLongTermNotUsed.reset();
            FLongTermNotUsed.reset(static_cast<TMating*>(FClass(this).release()));
            FLongTermNotUsed->ReadStream(Stream);
            return;
        }
        // On a long-term farm the separate record replaces the list just read, which had to be
        // gone through to reach it.
        Clear();
        ReadMating(Stream)->EnsureMatedInCurrentYear();
        return;
    }
    if (version >= 6118) {
        // Two years back, one year back and the run's year.
        TMating* first = version >= 6122 ? ReadMating(Stream) : AddMating();
        if (!first)
            RefuseUnreadContent(QStringLiteral("matings"));
        TMating* second = ReadMating(Stream);
        TMating* third = ReadMating(Stream);
        // Before 6122 the file holds no record for two years back. The first mating is derived
        // from the second and marked as not mated, which lets AfterReading delete it.
        if (version < 6122) {
            second->CopyOneYearBackTo(*first);
            first->SetOldMated(false);
        }
        std::int32_t female = -1;
        std::int32_t male = -1;
        // The last index of 0 or more among the three is given to all of them: female indexes of
        // -1, 4 and -1 become 4 throughout. With none set they stay at -1.
        for (TMating* mating : {first, second, third}) {
            if (mating->Wean().IndexFemale() >= 0)
                female = mating->Wean().IndexFemale();
            if (mating->Wean().IndexMale() >= 0)
                male = mating->Wean().IndexMale();
        }
        for (TMating* mating : {first, second, third}) {
            mating->Wean().SetIndexFemale(female);
            mating->Wean().SetIndexMale(male);
        }
        return;
    }
    TOldMating old;
    old.ReadStream(Stream);
    // These files hold a record for last year and one for this year. The second is read to move
    // past it and to learn whether there was a mating; the three matings below are made from the
    // first.
    if (version < 5541) {
        TOldMating thisYear;
        thisYear.ReadStream(Stream);
        old.SetMatedLastYear(old.TmpExists());
        old.SetMatedThisYear(thisYear.TmpExists());
    }
    for (int index = 0; index < 3; ++index) {
        TMating* mating = AddMating();
        if (!mating)
            RefuseUnreadContent(QStringLiteral("matings"));
        mating->ConvertFromOldMating(old, index);
    }
}

void TMatingList::AfterReading()
{
    // This also runs on what a failed read leaves behind, so each step has to cope with an empty
    // or partly filled list.
    KeepOneRepeatingMating();
    FixTailingDates();
    DeleteInactiveMatings();
}

void TMatingList::WriteStream(TStream& Stream)
{
    // Prior matings are left out, so the records are gathered first and the count is taken from
    // them: three matings with one prior write a count of 2. Writing Count() would make the reader
    // expect a record too many.
    std::vector<TMating*> written;
    for (int i = 0; i < Count(); ++i)
        if (TMating* mating = Matings(i); !mating->Prior())
            written.push_back(mating);
    Stream.WriteInt32(static_cast<std::int32_t>(written.size()));
    for (TMating* mating : written)
        mating->WriteStream(Stream);
}
