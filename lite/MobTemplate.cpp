/*
 * Holds the mob wizard's picture of one mob and keeps its ages, ticks, dates and groups of young
 * in step. A new mob is filled from a stock class and proposed defaults, an existing one by
 * ReadMob, which reads the events, then the matings, then the young of the weaning those matings
 * give. The matings shown keep pointers to the mob's own TMating objects, so they are good only
 * while those live. WriteShownDates turns the dates shown back into the dates a mating stores.
 */
#include "lite/MobTemplate.h"

#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "events/EventList.h"
#include "events/EventSet.h"
#include "events/acquire/Purchase.h"
#include "events/acquire/WeanIn.h"
#include "events/dispose/TransferOut.h"
#include "events/husbandry/Shear.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "livestock/Enterprise.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "livestock/StockClass.h"
#include "livestock/mob/MobList.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

// The three age bands of the numbers page's defaults.
int TemplateAgeBand(int StartAge)
{
    // Both bounds count: 6 months is band 0, 7 and 18 are band 1, 19 is band 2. An age below -12
    // also lands in band 2.
    if (StartAge >= -12 && StartAge <= 6)
        return 0;
    return StartAge >= 7 && StartAge <= 18 ? 1 : 2;
}

// Wool on the back at the start of the run, tenths of a kg, by age band and
// the calendar month the run starts in.
constexpr std::array<std::array<int, 12>, 3> StartWoolTable = {{
    {8, 2, 4, 6, 9, 12, 16, 19, 3, 6, 11, 18},
    {26, 5, 10, 16, 21, 26, 16, 19, 3, 6, 11, 18},
    {29, 5, 10, 16, 21, 26, 30, 3, 7, 12, 17, 22},
}};

// The start age the wizard gives a mixed-age class, and a mob leaving mixed
// age: months at the start of the year, old enough to mate.
constexpr int AdultStartAge = 12;

// The stock-class list's indices of the two mixed adult classes that the
// wizard treats as young finishing stock.
constexpr int MixedCattleClass = 35;
constexpr int MixedDeerClass = 36;

} // namespace

// One index runs over both lists, females first: with two female groups, 1 is the second of them
// and 2 the first male group. A negative index or one past both lists gives null.
TOffspring* TMobTemplate::SelOffspring() const
{
    if (FSelIndex < 0)
        return nullptr;
    if (FSelIndex < FFemaleMobs.Count())
        return FFemaleMobs.Offspring(FSelIndex);
    const int male = FSelIndex - FFemaleMobs.Count();
    return male < FMaleMobs.Count() ? FMaleMobs.Offspring(male) : nullptr;
}

// Copies field by field, so a new field needs its line here. The run's dates, the selected group
// and the flags InitialiseMatings sets stay the target's own.
void TMobTemplate::Assign(const TMobTemplate& Other)
{
    if (&Other == this)
        return;
    FMaleMobs.Assign(Other.FMaleMobs);
    FFemaleMobs.Assign(Other.FFemaleMobs);
    Enterprise = Other.Enterprise;
    EntName = Other.EntName;
    Name = Other.Name;
    StockClass = Other.StockClass;
    MixedAge = Other.MixedAge;
    Finishing = Other.Finishing;
    Species = Other.Species;
    StartAge = Other.StartAge;
    Sex = Other.Sex;
    ToBeWeaned = Other.ToBeWeaned;
    WeanDate = Other.WeanDate;
    WeanedAtStart = Other.WeanedAtStart;
    IsOffspring = Other.IsOffspring;
    StartNum = Other.StartNum;
    StartLwt = Other.StartLwt;
    StartFwt = Other.StartFwt;
    Shear1 = Other.Shear1;
    Shear2 = Other.Shear2;
    ShearDate1 = Other.ShearDate1;
    ShearDate2 = Other.ShearDate2;
    CanMate = Other.CanMate;
    Mated1 = Other.Mated1;
    Mated2 = Other.Mated2;
    MateDate1 = Other.MateDate1;
    MateDate2 = Other.MateDate2;
    WeanDate1 = Other.WeanDate1;
    WeanDate2 = Other.WeanDate2;
    WeanPct1 = Other.WeanPct1;
    WeanPct2 = Other.WeanPct2;
    Mated1Held = Other.Mated1Held;
    Shown1 = Other.Shown1;
    Shown2 = Other.Shown2;
    ReadWeaning = Other.ReadWeaning;
    AgesFrom = Other.AgesFrom;
    WeanedFrom = Other.WeanedFrom;
    FleeceBalanced = Other.FleeceBalanced;
    ReadFleece = Other.ReadFleece;
    ShearingsBeyondRead = Other.ShearingsBeyondRead;
}

// Compares what describes the mob and leaves out how it was read: the matings shown, the held
// tick, the read weaning and the read fleece make no difference.
bool TMobTemplate::SameAs(const TMobTemplate& Other) const
{
    // The dates and figures of a shearing, mating or weaning not ticked
    // describe nothing: the pages fill them with proposals.
    auto sameIf = [](bool Ticked, auto Mine, auto Theirs) { return !Ticked || Mine == Theirs; };
    return Enterprise == Other.Enterprise && EntName == Other.EntName && Name == Other.Name &&
           StockClass == Other.StockClass && MixedAge == Other.MixedAge && Finishing == Other.Finishing &&
           Species == Other.Species && StartAge == Other.StartAge && ToBeWeaned == Other.ToBeWeaned &&
           Sex == Other.Sex && IsOffspring == Other.IsOffspring && StartNum == Other.StartNum &&
           StartLwt == Other.StartLwt && StartFwt == Other.StartFwt && Shear1 == Other.Shear1 &&
           Shear2 == Other.Shear2 && sameIf(Shear1, ShearDate1, Other.ShearDate1) &&
           sameIf(Shear2, ShearDate2, Other.ShearDate2) && CanMate == Other.CanMate &&
           Mated1 == Other.Mated1 && Mated2 == Other.Mated2 && sameIf(Mated1, MateDate1, Other.MateDate1) &&
           sameIf(Mated2, MateDate2, Other.MateDate2) && sameIf(ToBeWeaned, WeanDate, Other.WeanDate) &&
           sameIf(Mated1, WeanDate1, Other.WeanDate1) && sameIf(Mated2, WeanDate2, Other.WeanDate2) &&
           sameIf(Mated1, WeanPct1, Other.WeanPct1) && sameIf(Mated2, WeanPct2, Other.WeanPct2) &&
           FMaleMobs.SameAs(Other.FMaleMobs) && FFemaleMobs.SameAs(Other.FFemaleMobs);
}

// Moves the age just across birth and no further: -3 becomes 1 and 14 becomes 0, while an age
// already on the wanted side stays.
void TMobTemplate::SetBornAtStart(bool Value)
{
    if (Value)
        while (StartAge <= 0)
            ++StartAge;
    else
        while (StartAge > 0)
            --StartAge;
}

bool TMobTemplate::HasOffspring() const
{
    return (Mated1 && StartDate <= WeanDate1 && WeanDate1 <= EndDate) ||
           (Mated2 && StartDate <= WeanDate2 && WeanDate2 <= EndDate);
}

// From names the mating that leads. With 1, a mating on 15 March 2024 puts the second on 15 March
// 2025; with 2, the first is set a year before the second. The ticks are not touched.
void TMobTemplate::FollowRepeatingMating(int From)
{
    if (!OneRepeatingMating())
        return;
    if (From == 1) {
        MateDate2 = IncMonth(MateDate1, 12);
        WeanDate2 = IncMonth(WeanDate1, 12);
        WeanPct2 = WeanPct1;
    } else {
        MateDate1 = IncMonth(MateDate2, -12);
        WeanDate1 = IncMonth(WeanDate2, -12);
        WeanPct1 = WeanPct2;
    }
}

// The groups of young belong to one weaning. When both matings wean within the display range the
// second one's counts, the same precedence ReadMob uses for the run's year. 0 means there is none.
TDateTime TMobTemplate::YoungWeanDate() const
{
    const auto shown = [this](TDateTime Date) { return StartDate <= Date && Date <= EndDate; };
    if (Mated2 && shown(WeanDate2))
        return WeanDate2;
    return Mated1 && shown(WeanDate1) ? WeanDate1 : 0;
}

// Returns true when the groups of young were touched: put back as they were read, or their read
// targets reset to -1. False means they stand as they were.
bool TMobTemplate::TickMating(int Mating, bool Ticked, const TMobTemplate* Read)
{
    // Taken before the tick changes, to be compared with the weaning that results from it.
    const TDateTime weaning = YoungWeanDate();
    (Mating == 1 ? Mated1 : Mated2) = Ticked;
    // The user's own choice ends the hold; otherwise FitTicksToAges could tick again a mating the
    // user has just cleared.
    if (Mating == 1)
        Mated1Held = false;
    // The other mating leads, so the one just ticked takes its dates from it and does not
    // overwrite them.
    FollowRepeatingMating(Mating == 1 ? 2 : 1);
    // An unticked mating counts as read when it was read unticked, whatever dates its fields hold.
    // Read is followed without a check, so the call below tests it first.
    const auto asRead = [this, Read](int N) {
        const bool ticked = N == 1 ? Mated1 : Mated2;
        if (ticked != (N == 1 ? Read->Mated1 : Read->Mated2))
            return false;
        return !ticked || (N == 1 ? MateDate1 == Read->MateDate1 && WeanDate1 == Read->WeanDate1
                                  : MateDate2 == Read->MateDate2 && WeanDate2 == Read->WeanDate2);
    };
    if (Read && asRead(1) && asRead(2)) {
        FFemaleMobs.Assign(Read->FFemaleMobs);
        FMaleMobs.Assign(Read->FMaleMobs);
        return true;
    }
    // A mating that weans outside the display range leaves the young of the
    // weaning within it as they were; and so does a long-term mixed-age
    // mob's one mating, which the other tick still shows.
    if (YoungWeanDate() == weaning)
        return false;
    const TShownMating& mine = Mating == 1 ? Shown1 : Shown2;
    const TShownMating& other = Mating == 1 ? Shown2 : Shown1;
    // The null test is needed: two matings that are both new hold no TMating and would otherwise
    // pass as the same one.
    if (LongTerm && MixedAge && mine.Mating && mine.Mating == other.Mating && (Mating == 1 ? Mated2 : Mated1))
        return false;
    FFemaleMobs.SetReadTarget(-1);
    FMaleMobs.SetReadTarget(-1);
    return true;
}

// Counted from mating, not from birth: beef mated on 6 November 2023 weans on 6 February 2025, and
// sheep mated on 15 March 2024 on 15 December 2024.
TDateTime TMobTemplate::DefaultWeanDate(TDateTime MateDate) const
{
    switch (Species) {
    case spBeef:
        return IncMonth(MateDate, 15);
    case spDeer:
        return IncMonth(MateDate, 10);
    default:
        return IncMonth(MateDate, 9);
    }
}

// Proposes the latest usual date that is not after the start. For a run from 1 July 2024, ewes get
// 15 March 2024, while the heifers' 6 November 2024 goes back to 2023. Another sex leaves the date
// untouched.
void TMobTemplate::SetDefaultMateDate1(TDateTime RunStart)
{
    const int year = DateOf(RunStart).year();
    switch (Sex) {
    case sxEwe:
        MateDate1 = EncodeDate(year, 3, 15);
        break;
    case sxHeifer:
        MateDate1 = EncodeDate(year, 11, 6);
        break;
    case sxHind:
        MateDate1 = EncodeDate(year, 4, 1);
        break;
    default:
        return;
    }
    if (MateDate1 > RunStart)
        MateDate1 = IncMonth(MateDate1, -12);
}

int TMobTemplate::NameMatchCount(const QString& Name) const
{
    int count = 0;
    for (const TOffspringList* list : {&FFemaleMobs, &FMaleMobs})
        for (int i = 0; i < list->Count(); ++i)
            count += list->Offspring(i)->Name() == Name ? 1 : 0;
    return count;
}

QString TMobTemplate::UniqueName(const QString& Name) const
{
    // The group that bears the name is itself counted, so one match is no clash; numbers are tried
    // from 1 once two groups share it.
    if (NameMatchCount(Name) <= 1)
        return Name;
    for (int i = 1;; ++i)
        if (const QString numbered = Name + QString::number(i); NameMatchCount(numbered) <= 1)
            return numbered;
}

QString TMobTemplate::DamName() const
{
    switch (Species) {
    case spBeef:
        return MixedAge ? QStringLiteral("cow") : QStringLiteral("heifer");
    case spDeer:
        return QStringLiteral("hind");
    default:
        return QStringLiteral("ewe");
    }
}

QString TMobTemplate::OffspringName() const
{
    switch (Species) {
    case spBeef:
        return QStringLiteral("calf");
    case spDeer:
        return QStringLiteral("fawn");
    default:
        return QStringLiteral("lamb");
    }
}

// The numbers are indices in the stock-class list, as are MixedCattleClass and MixedDeerClass: a
// change to that list's order must be followed in both places.
std::vector<int> TMobTemplate::OfferedClasses(TSpecies ASpecies)
{
    switch (ASpecies) {
    case spSheep:
        return {0, 1, 2, 3, 4, 5, 6, 7, 8, 30, 31, 34};
    case spBeef:
        return {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 32, 35};
    case spDeer:
        return {21, 22, 23, 24, 25, 26, 27, 28, 29, 33, 36};
    default:
        return {};
    }
}

// Enterprise must be set before this call for the name to be made unique among its mobs; without
// one, the class's name is taken as it is.
void TMobTemplate::ApplyStockClass(const TStockClass& Class)
{
    StockClass = Class.PluralName();
    CanMate = false;
    IsOffspring = Class.CanWean();
    MixedAge = !Class.CanAge();
    const TSexType sex = Class.Sex();
    // A class that ages is taken as finishing stock unless it is one of the breeding females.
    Finishing = Class.CanAge() && sex != sxEwe && sex != sxHeifer && sex != sxHind;
    StartAge = MixedAge ? AdultStartAge : Class.DefaultAge2();
    StartLwt = Class.DefaultLwt();
    Sex = sex;
    Name = Class.AltPluralName();
    if (Enterprise)
        Name = Enterprise->Mobs().UniqueName(Name, true);
    // These exceptions come last because the general rules above set the same fields. The deer
    // keep the class's default weight; the cattle get their own.
    if (Class.Index() == MixedCattleClass) {
        MixedAge = false;
        StartAge = 10;
        Finishing = true;
        StartLwt = 400;
    } else if (Class.Index() == MixedDeerClass) {
        MixedAge = false;
        StartAge = 6;
        Finishing = true;
    }
}

// Proposes dates only for shearings not ticked and wool only where none is set. A shearing the mob
// was read with gets its read date back, so unticking it does not lose the date.
void TMobTemplate::ApplyNumbersDefaults(int RunStartCode, const TMobTemplate* Read)
{
    const int year = YearOfCode(RunStartCode);
    const int month = MonthOfCode(RunStartCode);
    const TDateTime runStart = MonthStartDate(RunStartCode);
    const int band = TemplateAgeBand(StartAge);
    // Brings a date into the run's first twelve months: for a run from 1 July 2024, 10 January
    // 2024 becomes 10 January 2025 and 20 August 2024 stays.
    auto inRun = [runStart](TDateTime Date) { return Date < runStart ? IncMonth(Date, 12) : Date; };
    if (!Shear1 && Read && Read->Shear1) {
        ShearDate1 = Read->ShearDate1;
    } else if (!Shear1) {
        // Month and day of the first shearing, one pair for each age band.
        static constexpr std::array<std::array<int, 2>, 3> first = {{{1, 10}, {8, 20}, {7, 10}}};
        const auto& [m, d] = first.at(static_cast<std::size_t>(band));
        ShearDate1 = inRun(EncodeDate(year, m, d));
    }
    if (!Shear2 && Read && Read->Shear2)
        ShearDate2 = Read->ShearDate2;
    else if (!Shear2)
        ShearDate2 = inRun(band == 0 ? EncodeDate(year, 8, 20) : EncodeDate(year, 1, 10));
    // A negative fleece means not set, so a typed 0 stands. A run starting in July gives band 0
    // the seventh entry, 16, which is 1.6 kg.
    if (StartFwt < 0 && month >= 1 && month <= 12)
        StartFwt = StartWoolTable.at(static_cast<std::size_t>(band)).at(static_cast<std::size_t>(month - 1));
}

void TMobTemplate::ChooseAgeClass(bool AMixedAge, bool AFinishing, const TMobTemplate* Read)
{
    // Worked out before MixedAge is overwritten on the next line.
    const bool leaving = MixedAge && !AMixedAge;
    MixedAge = AMixedAge;
    Finishing = AFinishing;
    // A mob read as mixed age gets its read age back when the user returns to that choice. One
    // leaving mixed age at 0 would count as unborn, so it becomes an adult unless it is still to
    // be weaned.
    if (MixedAge && Read && Read->MixedAge)
        StartAge = Read->StartAge;
    else if (leaving && StartAge == 0 && !ToBeWeaned)
        StartAge = AdultStartAge;
}

void TMobTemplate::FitTicksToAges()
{
    if (!BornAtStart())
        WeanedAtStart = false;
    // The tick is held, not lost: an age too young for the first mating clears it, and a later age
    // that allows the mating sets it again.
    if (!FirstMatingPossible() && Mated1) {
        Mated1 = false;
        Mated1Held = true;
    } else if (FirstMatingPossible() && Mated1Held) {
        Mated1 = true;
        Mated1Held = false;
    }
}

// A date of 0 or a negative percentage means not set, and only those get defaults, so figures
// already entered survive a second call. The age rule below can still move the first mate date.
void TMobTemplate::InitialiseMatings(TDateTime RunStart)
{
    NoFirstMating = false;
    if (MateDate1 == 0)
        SetDefaultMateDate1(RunStart);
    // Derived before the age rule may move the first date, so the second stays a year after the
    // unmoved one.
    if (MateDate2 == 0)
        MateDate2 = IncMonth(MateDate1, 12);
    // A mating the mob has is not moved by what a new mob is proposed.
    if (!MixedAge && !(Mated1 && Shown1.Mating)) {
        // The day the dams reach mating age: a mating before it cannot be.
        const TDateTime ofAge = IncMonth(RunStart, MinMateAge() - StartAge);
        // Dams 10 months old at the start, with a mating age of 7, reach it 3 months before the
        // run, and an earlier mating moves up to that day. If they come of age only after the
        // start, the date stays.
        if (MateDate1 < ofAge && ofAge <= RunStart) {
            MateDate1 = ofAge;
            // Sheep are mated in January to June here, so 1 September moves on month by month to 1
            // January.
            if (Species == spSheep)
                while (DateOf(MateDate1).month() > 6)
                    MateDate1 = IncMonth(MateDate1, 1);
            // The first mating lies before the run by definition; one pushed to the start or past
            // it has no room left.
            if (MateDate1 >= RunStart)
                NoFirstMating = true;
        }
    }
    // Drops the time of day before the wean dates are derived, so that they fall on whole days
    // too.
    MateDate1 = std::trunc(MateDate1);
    MateDate2 = std::trunc(MateDate2);
    if (WeanDate1 == 0)
        WeanDate1 = DefaultWeanDate(MateDate1);
    if (WeanDate2 == 0)
        WeanDate2 = DefaultWeanDate(MateDate2);
    if (WeanPct1 < 0)
        WeanPct1 = Species == spSheep ? 125 : 85;
    // Follows the first percentage, typed or default, and so must come after it.
    if (WeanPct2 < 0)
        WeanPct2 = WeanPct1;
    MatingInitialised = true;
}

void TMobTemplate::ReadMob(TMob& Mob, TDateTime RunStart, TMating*& Mating1, TMating*& Mating2)
{
    // The run makes the weaning's transfers and the opening of a mob that
    // ages from another.
    Mob.MobPeriods().RunIfNeeded();
    Enterprise = Mob.Enterprise();
    EntName = Enterprise ? Enterprise->Name() : QString();
    Name = Mob.Names().MostRecent(DateToMonthCode(RunStart));
    StockClass.clear();
    IsOffspring = false;
    MixedAge = Mob.MixedAge();
    Species = Mob.Species();
    StartAge = Mob.StartAge();
    Sex = Mob.Sex();
    Finishing = Mob.Finishing();
    const TMob* agesFrom = Mob.Predecessor1();
    AgesFrom = agesFrom ? agesFrom->Name() : QString();
    FleeceBalanced = Mob.BalancesOpeningFleece();

    TEventList& events = Mob.Events();
    // Stale event sets are refreshed before the opening and the display totals are read.
    if (events.SetsStale())
        events.RefreshSets();
    TWeanIn* weanIn = nullptr;
    for (int i = 0; i < events.Count() && !weanIn; ++i)
        if (TMobEvent* event = events.Events(i); event->EventType() == etWeanIn && !event->IsNull())
            weanIn = static_cast<TWeanIn*>(event);
    ToBeWeaned = weanIn != nullptr;
    TAcquireAge& opening = events.Initial().Adult();
    StartNum = opening.Number();
    StartLwt = opening.LiveWt();
    WeanedFrom.clear();
    if (weanIn) {
        // For a mob that is weaned in, the number weaned replaces the opening number. The weight
        // is the total over the number, 6000 kg over 200 head giving 30; with none weaned the
        // opening weight stands and nothing is divided by 0.
        StartNum = events.Display().WeanNumber();
        if (StartNum > 0)
            StartLwt = events.Display().WeanWtTotal() / static_cast<float>(StartNum);
        WeanDate = weanIn->EventDate();
        if (TTransferOut* source = weanIn->SourceEvent())
            if (const TMob* dams = source->Mob())
                WeanedFrom = dams->Name();
    }
    // The fleece the opening has in force: one the run balances is what the
    // year leaves.
    ReadFleece = opening.WoolWt();
    // Tenths of a kg, rounded: 2.34 kg is shown as 23, while ReadFleece keeps the exact weight.
    StartFwt = static_cast<int>(std::nearbyint(ReadFleece * 10));
    // The twelve months let in females that reach mating age during the first year: with a mating
    // age of 7, a start age of -5 passes and -6 does not.
    CanMate = IsFemale() && (MixedAge || MinMateAge() <= StartAge + 12);
    WeanedAtStart = StartAge > 0 && !ToBeWeaned && StartNum != 0;

    Shear1 = Shear2 = false;
    ShearingsBeyondRead = false;
    int shearings = 0;
    // The first two shearings in the list's order fill the two fields. A third sets the flag and
    // ends the loop, as the wizard has no field for it.
    for (int i = 0; i < events.Count() && !ShearingsBeyondRead; ++i)
        if (auto* shear = dynamic_cast<TShear*>(events.Events(i))) {
            if (shearings < 2) {
                (shearings == 0 ? Shear1 : Shear2) = true;
                (shearings == 0 ? ShearDate1 : ShearDate2) = shear->EventDate();
            }
            ShearingsBeyondRead = ++shearings > 2;
        }

    // Must come before the weaning is chosen below, which rests on the ticks and wean dates it
    // sets. The two pointers handed back are null where no mating was found.
    ReadMatings(Mob, RunStart);
    Mating1 = Shown1.Mating;
    Mating2 = Shown2.Mating;

    // Where the young of the year's weaning go: into mobs of the farm, or,
    // by a transfer the farm keeps without a destination, off it.
    const TDateTime yearEnd = IncMonth(RunStart, 12);
    ReadWeaning = 0;
    if (Mated1 && WeanDate1 >= RunStart && WeanDate1 < yearEnd)
        ReadWeaning = WeanDate1;
    // Overrides the first mating's weaning when both fall in the year. The year's end is excluded:
    // a weaning exactly twelve months after the start belongs to the next.
    if (Mated2 && WeanDate2 >= RunStart && WeanDate2 < yearEnd)
        ReadWeaning = WeanDate2;
    // Cleared before the early return, so that a mob without a weaning keeps no groups from an
    // earlier read.
    FFemaleMobs.Clear();
    FMaleMobs.Clear();
    FFemaleMobs.SetReadTarget(-1);
    FMaleMobs.SetReadTarget(-1);
    if (ReadWeaning == 0)
        return;
    for (const bool female : {true, false}) {
        TOffspringList& side = female ? FFemaleMobs : FMaleMobs;
        for (TTransferOut* transfer : YoungTransfersOn(events, ReadWeaning, female, false)) {
            TOffspring* group = side.Add(Species);
            // A transfer off the farm leaves the group with the type and name it was added with.
            if (!transfer->Dest().OffFarm()) {
                group->SetMobType(otExisting);
                group->SetName(transfer->Dest().Name());
            }
            group->SetNumber(transfer->Offspring().Number());
            // The number as read is kept beside the one the user can change.
            group->SetReadNumber(group->Number());
            group->SetKeptTransfer(!transfer->Temporary());
            group->SetWeight(transfer->Offspring().LiveWt());
            group->SetProposedWeight(group->Weight());
            group->SetWeanDate(transfer->EventDate());
        }
    }
}

// The pointers returned still belong to Events and are good only while it keeps those transfers.
// Dates are compared by day, and blank transfers or those without young are passed over.
std::vector<TTransferOut*> YoungTransfersOn(TEventList& Events, TDateTime Day, bool Female, bool KeptOnly)
{
    std::vector<TTransferOut*> found;
    const TSaleSource source = Female ? dpsOffspringFemale : dpsOffspringMale;
    for (int i = 0; i < Events.Count(); ++i) {
        auto* transfer = dynamic_cast<TTransferOut*>(Events.Events(i));
        if (transfer && !transfer->IsNull() && transfer->DateInt() == DayNumber(Day) &&
            transfer->Source() == source && transfer->Offspring().Any() &&
            !(KeptOnly && transfer->Temporary()))
            found.push_back(transfer);
    }
    return found;
}

namespace {

// The mating's date read by Read as the mob sees it, the mating left as it
// was stamped.
TDateTime ShownDate(const TShownMating& Shown, TDateTime (*Read)(TMating&))
{
    TMating& mating = *Shown.Mating;
    const int stamped = mating.YearsBack();
    // A folded view reads the mating's own dates and shifts them afterwards; any other lets the
    // mating work out the years back itself. The stamp is put back after the reading because the
    // same TMating can be shown in several views.
    mating.SetYearsBack(Shown.Folded ? 0 : Shown.YearsBack);
    const TDateTime date = Read(mating);
    mating.SetYearsBack(stamped);
    // A mating on 15 March 2024 folded by 1 shows as 15 March 2023, and folded by -1 as 15 March
    // 2025.
    return Shown.Folded ? IncMonth(date, -12 * Shown.YearsBack) : date;
}

} // namespace

TDateTime ShownMateDate(const TShownMating& Shown)
{
    return ShownDate(Shown, [](TMating& Mating) { return Mating.MateDate(); });
}

TDateTime ShownWeanDate(const TShownMating& Shown)
{
    return ShownDate(Shown, [](TMating& Mating) { return Mating.WeanDate(); });
}

TDateTime ShownBirthDate(const TShownMating& Shown)
{
    return ShownDate(Shown, [](TMating& Mating) { return Mating.BirthDate(); });
}

// The inverse of ShownDate: a date shown as 15 March 2023 in a view folded by 1 is stored as 15
// March 2024. An unfolded view shifts nothing here and leaves the years to the mating's stamp.
void WriteShownDates(const TShownMating& Shown, TDateTime MateDate, TDateTime WeanDate)
{
    TMating& mating = *Shown.Mating;
    const int stamped = mating.YearsBack();
    const int years = Shown.Folded ? Shown.YearsBack : 0;
    mating.SetYearsBack(Shown.Folded ? 0 : Shown.YearsBack);
    // The mate date moves the birth, and with it the wean date: the wean
    // date goes after it.
    mating.SetMateDate(IncMonth(MateDate, 12 * years));
    mating.SetWeanDate(IncMonth(WeanDate, 12 * years));
    mating.SetYearsBack(stamped);
}

void TMobTemplate::ReadMatings(TMob& Mob, TDateTime RunStart)
{
    Mated1 = Mated2 = false;
    Shown1 = Shown2 = TShownMating{};
    TMatingList& matings = Mob.Matings();
    struct TView
    {
        TShownMating Shown;
        TDateTime Mate;
        TDateTime Wean;
    };
    // Each candidate carries its dates as shown, so the choices below compare them without
    // stamping the matings again.
    std::vector<TView> views;
    for (const auto& entry : matings.Apparent()) {
        // Own tells a mating stored in this mob's list from one that only appears in it.
        const TShownMating shown{entry->StoredMating(), entry->YearsBack(),
                                 entry->StoredMating()->Parent() == &matings, false};
        views.push_back({shown, ShownMateDate(shown), ShownWeanDate(shown)});
    }
    // A long-term mixed-age mob's year repeats: each of its matings is also
    // the year before's and the year after's.
    const TFarm* farm = Mob.Farm();
    // Adds each stored mating twice, a year back and a year on, marked as folded so that the mob's
    // own dates can be preferred.
    if (farm && farm->LongTerm() && Mob.MixedAge())
        for (int i = 0; i < matings.Count(); ++i)
            for (const int years : {1, -1}) {
                const TShownMating shown{matings.Matings(i), years, true, true};
                views.push_back({shown, ShownMateDate(shown), ShownWeanDate(shown)});
            }

    // The dams pregnant or lactating at the start: of the matings before the
    // run that wean on or after its start, the first to wean; the mob's own
    // dates before a year's repeat of them.
    const TDateTime yearEnd = IncMonth(RunStart, 12);
    // A mating as the mob holds it goes before a year's repeat of one: a
    // mob given a mating before the year and one in it sees the second's
    // repeat a year back as well.
    const auto better = [](const TView& A, TDateTime KeyA, const TView* B, TDateTime KeyB) {
        // The first candidate wins by default, and an unfolded one beats a folded one even with a
        // later date. Among equals the earlier date wins, then the one with no years back.
        if (!B || A.Shown.Folded != B->Shown.Folded)
            return !B || !A.Shown.Folded;
        return KeyA < KeyB || (KeyA == KeyB && A.Shown.YearsBack == 0 && B->Shown.YearsBack != 0);
    };
    // This and second point into views, so nothing may be added to it from here on.
    const TView* first = nullptr;
    // Dams too young at the start cannot have been mated before it, so no first mating is looked
    // for.
    if (MixedAge || MinMateAge() <= StartAge)
        for (const TView& view : views)
            if (view.Mate < RunStart && view.Wean >= RunStart &&
                better(view, view.Wean, first, first ? first->Wean : 0))
                first = &view;
    // The dams mated during the year: the first mating within it.
    const TView* second = nullptr;
    for (const TView& view : views)
        if (view.Mate >= RunStart && view.Mate < yearEnd &&
            better(view, view.Mate, second, second ? second->Mate : 0))
            second = &view;
    // Else the mob's next mating after the first, which may be mated before
    // the run: a year on from a first mating long before it, as the wizard
    // proposes.
    if (first && !second)
        for (const TView& view : views)
            if (view.Shown.Own && view.Shown.YearsBack == 0 && !view.Shown.Folded &&
                view.Shown.Mating != first->Shown.Mating && view.Wean > first->Wean) {
                // The first match in the order of views is taken; dates are not compared among the
                // matches.
                second = &view;
                break;
            }
    // Without a match the date and percentage fields keep what they held; only the tick and the
    // mating shown were reset above.
    if (first) {
        Shown1 = first->Shown;
        Mated1 = true;
        MateDate1 = first->Mate;
        WeanDate1 = first->Wean;
        WeanPct1 = static_cast<int>(std::nearbyint(first->Shown.Mating->Wean().WeanPctBest()));
    }
    if (second) {
        Shown2 = second->Shown;
        Mated2 = true;
        MateDate2 = second->Mate;
        WeanDate2 = second->Wean;
        WeanPct2 = static_cast<int>(std::nearbyint(second->Shown.Mating->Wean().WeanPctBest()));
    }
}
