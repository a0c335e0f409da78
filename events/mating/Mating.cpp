/*
 * Works out the timetable of one mating and the growth and losses of its offspring. The mating
 * date and the days of lactation are stored, and birth and weaning are derived from them: mating
 * gives birth, and birth gives weaning. The mate, scan, birth and wean stages hold the figures of
 * their own steps, and the methods here combine them or compare the dates with the calendar's run.
 * Dates pass through FYearsBack, which DamsMobsAtWeaning changes for a while, so what a date
 * method returns depends on it. The mating date must be set before a wean date, because weaning is
 * kept as days after birth.
 */
#include "events/mating/Mating.h"

#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "events/mating/OldMating.h"
#include "livestock/Mob.h"
#include "livestock/MobClass.h"
#include "livestock/MobPeriod.h"
#include "livestock/MobPeriodList.h"
#include "livestock/energy/AusModel2.h"
#include "livestock/mob/MobList.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Days after mating that older files put an unrecorded scan.
constexpr int OldScanDays = 42;
// Days after birth that may still be lactation, and after weaning.
constexpr int EarlyLactationDays = 60;
constexpr int LateWeaningDays = 30;

// The words of each species: sheep, beef, deer, dairy.
struct TSpeciesWords
{
    const char* Birth;
    const char* Dam;
    const char* Female;
    const char* Male;
    const char* Neuter;
    const char* Offspring;
    const char* Offspring1;
    const char* Scanned;
    const char* Scanning;
    const char* Scan;
    const char* Tailed;
    const char* Tailing;
};

// The words are matched to the fields by position, so a new field needs its word at the same place
// in each of the three tables.
constexpr TSpeciesWords SheepWords = {"Lambing", "Ewe",     "Ewe",      "Ram",  "Wether", "Lambs",
                                      "Lamb",    "Scanned", "Scanning", "Scan", "Tailed", "Tailing"};
constexpr TSpeciesWords CattleWords = {"Calving",      "Cow",       "Heifer", "Bull",
                                       "Steer",        "Calves",    "Calf",   "Detected",
                                       "Preg.Testing", "Preg.Test", "Marked", "Marking"};
constexpr TSpeciesWords DeerWords = {"Calving", "Hind",     "Hind",         "Stag",      "Steer",  "Fawns",
                                     "Fawn",    "Detected", "Preg.Testing", "Preg.Test", "Marked", "Marking"};
// Indexed directly by Species(), so the order must follow the species enumeration. Beef and dairy
// share the cattle words.
constexpr std::array<const TSpeciesWords*, SpeciesCount> Words = {&SheepWords, &CattleWords, &DeerWords,
                                                                  &CattleWords};

} // namespace

TMating::TMating(TUndoObject* AParent)
    : TFarmObject(AParent), FMate(this), FScan(this), FBirth(this), FWean(this), FCompatibilityMode(this),
      FLactDays(this), FMateDate(this), FNumbers(this)
{
    TSuppressScope quiet(*this);
    // Compatibility mode starts on unless the ShowMatingModes setting is true. ReadStream replaces
    // this with the file's own value, or with true for files that hold none.
    FCompatibilityMode.SetValue(!RuveloPersist().AsBool(QStringLiteral("ShowMatingModes")));
    if (TMob* mob = Ancestor<TMob>())
        FMate.SireBreed().SetBreed(mob->MobClass().SireBreed()->Breed());
    // The Actual of a farm that keeps both scenarios records its scanning.
    TFarm* farm = Farm();
    const TPlan* plan = Ancestor<TPlan>();
    FScan.SetScanned(farm && farm->IsRuvelo() && plan && plan->IsActual());
}

TMating::~TMating() = default;

// Takes ownership of the model, and the one held before is given up.
void TMating::SetAusModel(std::unique_ptr<TAusModel2> Value)
{
    FAusModel = std::move(Value);
}

// Turns the stored date into the one seen FYearsBack years on: with FYearsBack at 2, a stored 20
// May 2010 reads as 20 May 2008.
TDateTime TMating::MovedBack(TDateTime Stored) const
{
    return FYearsBack == 0 ? Stored : IncMonth(Stored, -12 * FYearsBack);
}

// The inverse of MovedBack. A date set while the mating is viewed from a later year is stored in
// the mating's own year, so it reads back as given.
TDateTime TMating::MovedForward(TDateTime Date) const
{
    return FYearsBack == 0 ? Date : IncMonth(Date, 12 * FYearsBack);
}

TDateTime TMating::MateDate() const
{
    return std::trunc(MovedBack(FMateDate.Value()));
}

// The other dates hang on this one, so the new date is stored before any of them is renewed.
// Setting the date it already has returns early and leaves the scan date and the mating weight as
// they are.
void TMating::SetMateDate(TDateTime Value)
{
    if (Value == MateDate())
        return;
    FMateDate.SetValue(MovedForward(Value));
    // Without a stored tail date, tailing is put one month after the new birth date.
    if (FBirth.StoredTailDate() == 0)
        FBirth.SetTailDate(IncMonth(BirthDate(), 1));
    // The old scan date belongs to the old mating date, so it is cleared before the scan stage is
    // asked for a valid one. The tail date is kept if there is one, and only checked against the
    // new birth date.
    FScan.SetScanDate(0);
    FScan.EnsureValidScanDate();
    FBirth.EnsureValidTailDate();
    FNumbers.MateWt().Reset();
}

TDateTime TMating::MeanMateDate()
{
    return MateDate() + BirthSpreadDays();
}

// Not a plain getter: when no tail date is stored it also stores one, a month after birth, so a
// birth on 10 August gives tailing on 10 September. The test for 0 keeps a date already stored
// from being overwritten.
TDateTime TMating::BirthDate()
{
    const TDateTime birth = MeanMateDate() + GestationDays();
    if (FBirth.StoredTailDate() == 0)
        FBirth.SetTailDate(IncMonth(birth, 1));
    return std::trunc(birth);
}

TDateTime TMating::WeanDate()
{
    return std::trunc(BirthDate() + LactDays());
}

// Keeps the number of days from birth, not the date: with birth on 1 September, weaning on 10
// December is stored as 100. A later change of the mating date therefore moves weaning along with
// it. A date before birth or more than 364 days after it is ignored without notice, and the old
// length stays.
void TMating::SetWeanDate(TDateTime Value)
{
    const double days = std::nearbyint(Value - BirthDate());
    if (0 <= days && days <= 364)
        SetLactDays(static_cast<std::int32_t>(days));
}

int TMating::LactDays1()
{
    return DayNumber(WeanDate()) - DayNumber(BirthDate());
}

// Other gets its mating date first, because SetWeanDate measures from Other's own birth date. Each
// stage's user amount goes together with its user field, which says what the amount means.
void TMating::CopyOneYearBackTo(TMating& Other)
{
    Other.SetMateDate(IncMonth(MateDate(), -12));
    Other.FMate.SetUserAmount(FMate.UserAmount());
    Other.FMate.SetUserField(FMate.UserField());
    Other.FBirth.SetUserAmount(FBirth.UserAmount());
    Other.FBirth.SetUserField(FBirth.UserField());
    Other.FWean.SetUserAmount(FWean.UserAmount());
    Other.FWean.SetUserField(FWean.UserField());
    Other.SetWeanDate(IncMonth(WeanDate(), -12));
    Other.FWean.SetWtFemaleUser(FWean.WtFemaleUser());
    Other.FWean.SetWtMaleUser(FWean.WtMaleUser());
    Other.FWean.SetPctFemale(FWean.PctFemale());
}

void TMating::MoveYear(int Years)
{
    // The stage dates as stored, before the new mating date could move them.
    const TDateTime scan = FScan.ScanDateAsStored();
    const TDateTime tail = FBirth.TailDate();
    // Written straight to the field, since SetMateDate would clear the scan date and reset the
    // mating weight. Here the three dates move together and keep their distances.
    FMateDate.SetValue(IncMonth(FMateDate.Value(), 12 * Years));
    FScan.SetScanDate(IncMonth(scan, 12 * Years));
    FBirth.SetTailDate(IncMonth(tail, 12 * Years));
}

// Moves the mating by whole years, first up to the run's start and then back down from its end.
// With a run from 1 July 2010 to 30 June 2011, a mating on 5 April 2009 goes to 2010 and then to 5
// April 2011.
void TMating::EnsureMatedInCurrentYear()
{
    const TCalendar* cal = Cal();
    if (!cal)
        return;
    // Tells whether the move changed the date. The loops stop when it did not, as they would
    // otherwise never end on a date that cannot be shifted.
    const auto moves = [this](int Years) {
        const TDateTime before = MateDate();
        MoveYear(Years);
        return MateDate() != before;
    };
    while (MateDate() < cal->Run().StartDate() && moves(1)) {
    }
    while (MateDate() > cal->Run().EndDate() && moves(-1)) {
    }
}

void TMating::ConvertFromOldMating(const TOldMating& Old, int Index)
{
    const TCalendar* cal = Cal();
    if (!cal)
        return;
    const int month = TOldMating::HalfMonthMonth(Old.MateDate());
    // A month before the run's first month belongs to the next calendar year. For a run starting
    // in July 2010, an April mating falls in 2011.
    int year = cal->Run().Start1Year() + (month < cal->Run().Start1Month() ? 1 : 0);
    // Index 2 is the run's own mating, 1 the one a year before and 0 two years before, so with
    // Index 1 the April 2011 mating becomes April 2010.
    year -= 2 - Index;
    SetMateDate(TOldMating::HalfMonthDate(year, Old.MateDate()));
    TDateTime weaned = TOldMating::HalfMonthDate(year, Old.WeanDate());
    const TDateTime birth = BirthDate();
    // The old wean date has no year, so it is first put in the year of mating and then moved on
    // until it is not before birth: birth in September 2010 with weaning in January gives January
    // 2011. SetWeanDate would ignore a date before birth.
    while (birth > weaned)
        weaned = IncMonth(weaned, 12);
    SetWeanDate(weaned);
    SetConverted(true);
}

void TMating::Scale(double Factor)
{
    FMate.Scale(Factor);
    FScan.Scale(Factor);
    FBirth.Scale(Factor);
    FWean.Scale(Factor);
    FNumbers.Scale(Factor);
}

double TMating::LargestCount() const
{
    return std::max({FMate.LargestCount(), FBirth.LargestCount(), FWean.LargestCount(),
                     static_cast<double>(FNumbers.LargestCount())});
}

void TMating::ResolveWeanMobs()
{
    FWean.ResolveWeanMobs();
}

void TMating::ResetLWGs()
{
    FLWG1 = LactLWG();
    FLWG2 = FLWG1;
}

void TMating::NotifyChange()
{
    // Both weights are touched ahead of the suppression test, so a suppressed change still reaches
    // them.
    FBirthWt.Touch();
    FWeanWt.Touch();
    TFarmObject::NotifyChange();
    if (Suppressed() || Suspended())
        return;
    // The mobs that receive the young depend on this mating too, so they are told as well. Either
    // may be none, and one named for both sexes is told twice.
    for (TMob* mob : {FWean.MobFemale(), FWean.MobMale()})
        if (mob)
            mob->NotifyChange();
}

bool TMating::Prior()
{
    const TCalendar* cal = Cal();
    return cal && WeanDate() < cal->Run().StartDate();
}

// The run's end date itself counts as after the run here, while InRunRange still accepts a mating
// on that day.
bool TMating::Post()
{
    const TCalendar* cal = Cal();
    return cal && MateDate() >= cal->Run().EndDate();
}

bool TMating::InRunRange()
{
    const TCalendar* cal = Cal();
    return cal && WeanDate() >= cal->Run().StartDate() && MateDate() <= cal->Run().EndDate();
}

bool TMating::InDisplayRange()
{
    const TCalendar* cal = Cal();
    return cal && WeanDate() >= cal->Display().StartDate() && MateDate() <= cal->Display().EndDate();
}

bool TMating::MatedThisYear()
{
    const TCalendar* cal = Cal();
    return cal && cal->Run().DateInRange(MateDate());
}

// Birth on the run's start date counts and birth on its end date does not, so it is not counted in
// two adjoining runs. A mixed-age mob on a long-term farm has a birth in each year, whatever date
// is stored.
bool TMating::BornThisYear()
{
    if (LongTermMixedAge())
        return true;
    const TCalendar* cal = Cal();
    const TDateTime birth = BirthDate();
    return cal && cal->Run().StartDate() <= birth && birth < cal->Run().EndDate();
}

bool TMating::BornThisYearOrBefore()
{
    if (LongTermMixedAge())
        return true;
    const TCalendar* cal = Cal();
    return cal && BirthDate() < cal->Run().EndDate();
}

bool TMating::WeanedThisYear()
{
    const TCalendar* cal = Cal();
    const TDateTime wean = WeanDate();
    return cal && cal->Run().StartDate() <= wean && wean < cal->Run().EndDate();
}

bool TMating::WeanedThisYearOrBefore()
{
    const TCalendar* cal = Cal();
    return cal && WeanDate() < cal->Run().EndDate();
}

// Returns 0 when weaning is outside the run or there is no calendar. For a long-term mixed-age mob
// the date is brought into the run instead.
TDateTime TMating::RunWeanDate()
{
    const TCalendar* cal = Cal();
    if (!cal)
        return 0;
    const TMonthRange& run = cal->Run();
    if (LongTermMixedAge())
        return run.MakeInRange(WeanDate());
    return run.DateInRange(WeanDate()) ? WeanDate() : 0;
}

// The owner comes first, whether or not it weans within the run. On a long-term farm the mobs it
// ages into one or two years later can follow, if weaning, seen from their year, falls in the run.
// With a run from July 2010 to June 2011 and weaning on 10 December 2011, a mob whose Predecessor1
// is the owner sees 10 December 2010 and is added.
std::vector<TMob*> TMating::DamsMobsAtWeaning()
{
    std::vector<TMob*> holders;
    TMob* owner = Ancestor<TMob>();
    if (!owner)
        return holders;
    holders.push_back(owner);
    const TMobList* mobs = owner->MobList();
    const TCalendar* cal = Cal();
    if (!mobs || !cal)
        return holders;
    const TFarm* farm = Farm();
    const bool longTerm = farm && farm->LongTerm();
    const TMonthRange& run = cal->Run();
    // Read as each mob sees the mating, then as it was.
    const int stamped = FYearsBack;
    for (int i = 0; i < mobs->Count(); ++i) {
        TMob* mob = mobs->Mobs(i);
        for (int years = 0; years <= 2; ++years) {
            const bool sees =
                years == 0 ? mob == owner
                           : longTerm && (years == 1 ? mob->Predecessor1() : mob->Predecessor2()) == owner;
            if (!sees)
                continue;
            // WeanDate reads FYearsBack, so it must be set before the run test below. Nothing may
            // return from inside the loop, or the mating would be left with its dates shifted.
            FYearsBack = years;
            const bool carries = (longTerm && mob->MixedAge()) || run.DateInRange(WeanDate());
            if (carries && std::find(holders.begin(), holders.end(), mob) == holders.end())
                holders.push_back(mob);
        }
    }
    FYearsBack = stamped;
    return holders;
}

bool TMating::HoldsDamsAtWeaning(const TMob* Mob)
{
    if (!Mob)
        return false;
    const std::vector<TMob*> holders = DamsMobsAtWeaning();
    return std::find(holders.begin(), holders.end(), Mob) != holders.end();
}

// Returns the mob named for this sex only when it also holds the dams at weaning, the case in
// which the young go to no mob. Null means there is nothing to report, also when no mob is named.
TMob* TMating::YoungToNoMob(bool Female)
{
    TMob* named = Female ? FWean.MobFemale() : FWean.MobMale();
    return HoldsDamsAtWeaning(named) ? named : nullptr;
}

QString TMating::YoungToNoMobNote(bool Female)
{
    TMob* mob = YoungToNoMob(Female);
    if (!mob)
        return {};
    return (Female ? FemalePrefix() : MalePrefix()) + QLatin1Char(' ') + OffspringLabel() +
           QStringLiteral(" named into ") + mob->Names().MostRecent(FWean.MonthCode()) +
           QStringLiteral(", which holds their dams at weaning, go to no mob.");
}

QString TMating::YoungToNoMobNote()
{
    QStringList notes;
    for (const bool female : {true, false})
        if (const QString note = YoungToNoMobNote(female); !note.isEmpty())
            notes << note;
    return notes.join(QLatin1Char(' '));
}

// Dams count as hoggets below 13 months at mating for sheep and below 25 for the other species, so
// a ewe of 12 months does and one of 13 does not.
bool TMating::IsHoggetMating()
{
    return FMate.AgeMonthsAtMating() < (Species() == spSheep ? 13 : 25);
}

bool TMating::MixedAge()
{
    const TMob* mob = Ancestor<TMob>();
    return mob && mob->MixedAge();
}

bool TMating::UseAusModel()
{
    const TFarm* farm = Farm();
    return farm && farm->UseAusModel();
}

bool TMating::LongTermMixedAge()
{
    const TFarm* farm = Farm();
    return farm && farm->LongTerm() && MixedAge();
}

// A long-term mixed-age mob repeats its mating each year, so Date is replaced by its anniversary
// counted from Reference and the one stored mating answers for any year. Other mobs keep the date
// as it is.
TDateTime TMating::InMatingYear(TDateTime Date, TDateTime Reference)
{
    return LongTermMixedAge() ? NextAnniversary(Reference, Date) : Date;
}

// The mating day counts as pregnant. The day of birth does not, as IsLactating begins on it.
bool TMating::IsPregnant(TDateTime Date)
{
    const TDateTime mated = MateDate();
    const TDateTime date = InMatingYear(Date, mated);
    return mated <= date && date < BirthDate();
}

bool TMating::IsLactating(TDateTime Date)
{
    const TDateTime birth = BirthDate();
    const TDateTime date = InMatingYear(Date, birth);
    return birth <= date && date < WeanDate();
}

// Differs from IsLactating only in that the wean day itself still counts.
bool TMating::IsLactating1(TDateTime Date)
{
    const TDateTime birth = BirthDate();
    const TDateTime date = InMatingYear(Date, birth);
    return birth <= date && date <= WeanDate();
}

bool TMating::IsLactating1B(TDateTime Date)
{
    const TDateTime birth = BirthDate();
    const TDateTime date = InMatingYear(Date, birth);
    return birth <= date && date < FBirth.TailDate();
}

bool TMating::IsLactating2B(TDateTime Date)
{
    const TDateTime tail = FBirth.TailDate();
    const TDateTime date = InMatingYear(Date, tail);
    return tail <= date && date < WeanDate();
}

// Holds for 60 days from birth, cut short 30 days after weaning. With birth on 1 September and
// weaning on 21 September it ends before 21 October, not 31 October. A wean date of 0 or less sets
// no limit.
bool TMating::CouldBeLactating(TDateTime Date)
{
    const TDateTime birth = BirthDate();
    const TDateTime date = InMatingYear(Date, birth);
    const TDateTime wean = WeanDate();
    return birth <= date && date < birth + EarlyLactationDays && (wean <= 0 || date < wean + LateWeaningDays);
}

bool TMating::CouldBeLactating2(TDateTime Date)
{
    const TDateTime date = InMatingYear(Date, BirthDate());
    const TDateTime tail = FBirth.TailDate();
    const TDateTime wean = WeanDate();
    return tail <= date && date < tail + EarlyLactationDays && (wean <= 0 || date < wean + LateWeaningDays);
}

// Counts from the mean mating date, not from MateDate. A result of 0 can mean the mean date itself
// or a date outside pregnancy.
int TMating::DaysSinceMating(TDateTime Date)
{
    const TDateTime mean = MeanMateDate();
    const TDateTime date = InMatingYear(Date, mean);
    return mean <= date && date <= BirthDate() ? DayNumber(date - mean) : 0;
}

int TMating::DaysSinceBirth(TDateTime Date)
{
    const TDateTime birth = BirthDate();
    const TDateTime date = InMatingYear(Date, birth);
    return birth <= date && date <= WeanDate() ? DayNumber(date - birth) : 0;
}

// Growth is taken as a straight line from birth weight to the mean wean weight. The wean day is
// excluded, so the result there is 0.
float TMating::OffspringWt(TDateTime Date)
{
    const TDateTime birth = BirthDate();
    const TDateTime date = InMatingYear(Date, birth);
    if (!(birth <= date && date < WeanDate()))
        return 0;
    return static_cast<float>(BirthWt() + LactLWG() * (date - birth));
}

// Works back from the wean weight: at 30 kg weaned and a gain of 0.25 kg a day, 20 days before
// weaning gives 25 kg. Day is not checked against birth or weaning, so that is left to the caller.
float TMating::LambLwtMaleOn(int Day)
{
    return static_cast<float>(FWean.WtMalePredicted() - (WeanDate() - Day) * LactLWGMale());
}

float TMating::LambLwtFemaleOn(int Day)
{
    return static_cast<float>(FWean.WtFemalePredicted() - (WeanDate() - Day) * LactLWGFemale());
}

// Gain per day from birth to weaning: 29 kg weaned, 4 kg at birth and 100 days give 0.25 kg. The
// guard avoids a division by zero when weaning is on the day of birth.
float TMating::LactLWG()
{
    const std::int32_t days = LactDays();
    return days <= 0 ? 0 : (FWean.WtMeanPredicted() - BirthWt()) / static_cast<float>(days);
}

float TMating::LactLWGMale()
{
    const std::int32_t days = LactDays();
    return days <= 0 ? 0 : (FWean.WtMalePredicted() - BirthWt()) / static_cast<float>(days);
}

float TMating::LactLWGFemale()
{
    const std::int32_t days = LactDays();
    return days <= 0 ? 0 : (FWean.WtFemalePredicted() - BirthWt()) / static_cast<float>(days);
}

// The line of growth is followed to the fixed age even if weaning comes earlier: 4 kg at birth and
// 0.25 kg a day give 26.5 kg.
float TMating::NinetyDayWt()
{
    return BirthWt() + LactLWG() * 90;
}

float TMating::OneOneFiveDayWt()
{
    return BirthWt() + LactLWG() * 115;
}

float TMating::TwoHundredDayWt()
{
    return BirthWt() + LactLWG() * 200;
}

float TMating::WeanStdWt()
{
    switch (Species()) {
    case spSheep:
        return NinetyDayWt();
    case spDeer:
        return OneOneFiveDayWt();
    case spBeef:
    case spDairy:
        return TwoHundredDayWt();
    }
    return TwoHundredDayWt();
}

float TMating::LactPct()
{
    return (FBirth.TailPct() + FWean.WeanPctBest()) / 2;
}

// Percent of the pregnancies that do not reach weaning: 150 pregnant and 120 weaned per 100 dams
// give 20. It goes negative if more are weaned than were pregnant. The negated test also turns
// away a value that is not a number.
float TMating::OverallLoss()
{
    const float pregnant = FMate.PregPct();
    if (!(pregnant > 0))
        return 0;
    return (pregnant - FWean.WeanPctBest()) * 100 / pregnant;
}

float TMating::SurvivalScanToWean()
{
    const std::int32_t pregnant = FMate.PregNum();
    if (pregnant <= 0)
        return 0;
    return static_cast<float>(FWean.WeanNum() * 100.0 / pregnant);
}

// Compares rates per dam, so dams that leave between the stages are not counted as lost offspring.
// 150 pregnancies from 100 dams are 1.5 each, 108 tailed from 80 dams are 1.35 each, and the loss
// is 10 percent. A gain counts as 0. Without dams at both stages or without pregnancies, the birth
// stage's own loss is used.
float TMating::TailLoss1()
{
    const std::int32_t mated = FNumbers.Mate().MatedCount();
    const std::int32_t tailing = FNumbers.Tail().MatedCount();
    if (mated > 0 && tailing > 0) {
        const double pregnant = FMate.PregNum() / double(mated);
        if (pregnant > 0)
            return static_cast<float>(
                std::max(0.0, (1 - (FBirth.TailNum() / double(tailing)) / pregnant) * 100));
    }
    return FBirth.TailLoss();
}

// The same per-dam comparison from tailing to weaning: 1.35 tailed and 1.08 weaned per dam give a
// loss of 20 percent.
float TMating::WeanLoss1()
{
    const std::int32_t tailing = FNumbers.Tail().MatedCount();
    const std::int32_t weaning = FNumbers.Wean().MatedCount();
    if (tailing > 0 && weaning > 0) {
        const double tailed = FBirth.TailNum() / double(tailing);
        if (tailed > 0)
            return static_cast<float>(
                std::max(0.0, (1 - (FWean.WeanNum() / double(weaning)) / tailed) * 100));
    }
    return FWean.WeanLoss();
}

namespace {

// The body weight (live weight less fleece) of the first period of Mob's run
// from Date on that holds animals; 0 when none does.
float DamBodyWtFrom(TMob& Mob, TDateTime Date)
{
    TMobPeriodList& periods = Mob.MobPeriods();
    const int day = static_cast<int>(Date);
    for (int i = 0; i < periods.Count(); ++i) {
        TMobPeriod& period = *periods.Periods(i);
        if (period.EndDateInt() < day || !period.Any())
            continue;
        // The first period that qualifies decides. If its weight is unusable the result is 0, and
        // later periods are not tried.
        const float weight = period.MeanLiveWt() - period.MeanFleeceWt();
        return std::isfinite(weight) && weight > 0 ? weight : 0;
    }
    return 0;
}

} // namespace

// Tries three sources in order: the tallied weight, the mob's body weight in the run on the wean
// date, and last the weight the tally object itself returns. A wean date outside the run is first
// brought to a day the run covers.
float TMating::WeanDamWt()
{
    const TMatingWeight& tally = FNumbers.WeanWt();
    if (const float weight = tally.TallyWeight(); weight > 0)
        return weight;
    TMob* mob = Ancestor<TMob>();
    const TCalendar* cal = Cal();
    if (mob && cal) {
        const TMonthRange& run = cal->Run();
        TDateTime date = WeanDate();
        TMob* in = mob;
        if (date < run.StartDate()) {
            date = run.StartDate();
        } else if (date > run.EndDate()) {
            // After the run the dams are those of the mob they age into, a
            // year before.
            if (TMob* next = mob->AgesInto())
                in = next, date = IncMonth(date, -12);
            else
                date = run.EndDate();
        }
        // Only the period holding the day counts here.
        if (TMobPeriod* period = in->MobPeriods().ByDate(std::trunc(date)); period && period->Any()) {
            const float weight = period->MeanLiveWt() - period->MeanFleeceWt();
            if (std::isfinite(weight) && weight > 0)
                return weight;
        }
    }
    return tally.Weight();
}

// The last weight found is kept in FWeanDam150DayWt and returned when the run gives none, so the
// result may come from an earlier call.
float TMating::WeanDam150DayWt()
{
    TMob* mob = Ancestor<TMob>();
    const TCalendar* cal = Cal();
    if (!mob || !cal)
        return FWeanDam150DayWt;
    const TMonthRange& run = cal->Run();
    TDateTime date = std::trunc(BirthDate()) + 150;
    // A yearly repeating mating is moved by one year to reach the run, which keeps the season. Any
    // other is held to the nearest end of the run.
    if (LongTermMixedAge()) {
        if (date < run.StartDate())
            date = IncMonth(date, 12);
        else if (date > run.EndDate())
            date = IncMonth(date, -12);
    } else {
        date = std::clamp(date, run.StartDate(), std::trunc(run.EndDate()));
    }
    if (const float weight = DamBodyWtFrom(*mob, date); weight > 0)
        FWeanDam150DayWt = weight;
    return FWeanDam150DayWt;
}

// The label methods look their word up by species. at() throws for a species outside the table
// instead of reading past it.
QString TMating::BirthLabel() const
{
    return QString::fromLatin1(Words.at(Species())->Birth);
}

QString TMating::DamLabel() const
{
    return QString::fromLatin1(Words.at(Species())->Dam);
}

QString TMating::FemalePrefix() const
{
    return QString::fromLatin1(Words.at(Species())->Female);
}

QString TMating::MalePrefix() const
{
    return QString::fromLatin1(Words.at(Species())->Male);
}

QString TMating::NeuterPrefix() const
{
    return QString::fromLatin1(Words.at(Species())->Neuter);
}

QString TMating::OffspringLabel() const
{
    return QString::fromLatin1(Words.at(Species())->Offspring);
}

QString TMating::OffspringLabel1() const
{
    return QString::fromLatin1(Words.at(Species())->Offspring1);
}

QString TMating::ScannedLabel() const
{
    return QString::fromLatin1(Words.at(Species())->Scanned);
}

QString TMating::ScanningLabel() const
{
    return QString::fromLatin1(Words.at(Species())->Scanning);
}

QString TMating::ScanLabel() const
{
    return QString::fromLatin1(Words.at(Species())->Scan);
}

QString TMating::TailedLabel() const
{
    return QString::fromLatin1(Words.at(Species())->Tailed);
}

QString TMating::TailingLabel() const
{
    return QString::fromLatin1(Words.at(Species())->Tailing);
}

QString TMating::DatedCaption() const
{
    return FormatDateTime(QStringLiteral("dd mmm yy"), MateDate()) + QStringLiteral(" Mated");
}

// The order of the reads is the file layout, so it must match WriteStream for current files. Each
// version test decides whether some bytes are present, and a wrong limit would shift all that is
// read after it.
void TMating::ReadStream(TStream& Stream)
{
    const std::int16_t version = ReadingFileVersion;
    if (version > 6302)
        ReadUniqueID(Stream);
    if (version >= 6207)
        FNumbers.ReadStream(Stream);
    else
        FNumbers.Clear();
    if (version < 6130)
        if (TMob* mob = Ancestor<TMob>())
            FMate.SireBreed().SetBreed(mob->MobClass().SireBreed()->Breed());
    if (version > 6128) {
        FMate.ReadStream(Stream);
        FScan.ReadStream(Stream);
        FBirth.ReadStream(Stream);
        FWean.ReadStream(Stream);
    }
    FLactDays.ReadStream(Stream);
    if (version > 6118 && version < 6133)
        Stream.Skip(8);
    if (version >= 6206)
        FOldMated = true;
    else
        FOldMated = Stream.ReadBoolean();
    FMateDate.ReadStream(Stream);
    // Called for files of any version, and only after the mating date is read, because a missing
    // scan date is worked out from MateDate.
    ReadOlderFigures(Stream);
    if (version > 6402)
        FCompatibilityMode.ReadStream(Stream);
    else
        SetCompatibilityMode(true);
    // Files before 6133 keep no tail date: tailing comes a month after birth.
    // A stored one is read before the mating date it depends on, so it is
    // made valid against the mating's own birth date only now.
    if (version < 6133)
        FBirth.SetTailDate(0);
    FBirth.EnsureValidTailDate();
}

void TMating::ReadOlderFigures(TStream& Stream)
{
    const std::int16_t version = ReadingFileVersion;
    if (version < 6133) {
        FNumbers.Mate().SetUserCount(Stream.ReadInt32());
        // The value is read whether or not it is used, which keeps the stream in step. Only a
        // figure above 0 is taken as one the user gave, and the same holds for the similar reads
        // below.
        if (const float weight = Stream.ReadSingle(); weight > 0)
            FNumbers.MateWt().SetUserWeight(weight);
    }
    if (version < 6129) {
        FScan.SetScanDate(Stream.ReadDate());
        Stream.Skip(1);
        if (version > 6118)
            Stream.Skip(5);
        FScan.SetNumber0(Stream.ReadInt32());
        FScan.SetNumber1(Stream.ReadInt32());
        FScan.SetNumber2(Stream.ReadInt32());
        FScan.SetNumber3(Stream.ReadInt32());
    }
    if (FScan.ScanDateAsStored() == 0)
        FScan.SetScanDate(MateDate() + OldScanDays);
    if (version >= 6129)
        return;
    // The user's figures before the stages held them.
    if (const float effic = Stream.ReadSingle(); effic > 0)
        FMate.SetBreedEfficUser(effic);
    if (version < 6121)
        Stream.Skip(8);
    if (const float loss = Stream.ReadSingle(); loss > 0)
        FBirth.SetTailLossUser(loss);
    FWean.SetWtFemaleUser(Stream.ReadSingle());
    FWean.SetWtMaleUser(Stream.ReadSingle());
    if (const float loss = Stream.ReadSingle(); loss > 0)
        FWean.SetWeanLossUser(loss);
    if (version > 6118) {
        // These versions also hold one mean weight, which replaces the two weights just read. With
        // a sex factor of 1.05 and a mean of 30 kg, females get 28.5 and males 31.5, so the mean
        // stays 30.
        const float weight = Stream.ReadSingle();
        FWean.SetWtFemaleUser((2 - WeanWtSexFactor()) * weight);
        FWean.SetWtMaleUser(WeanWtSexFactor() * weight);
    }
    FWean.ReadWeanMobs(Stream);
    if (version > 6120) {
        // The wean stage has a single user field and amount, so a number read here takes the place
        // of a loss set above.
        if (const std::int32_t weaned = Stream.ReadInt32(); weaned > 0)
            FWean.SetWeanNumUser(static_cast<float>(weaned));
        if (const std::int32_t tailed = Stream.ReadInt32(); tailed > 0)
            FBirth.SetTailNumUser(static_cast<float>(tailed));
        if (const float pregnant = Stream.ReadSingle(); pregnant > 0)
            FMate.SetPregPctUser(pregnant);
    }
}

// Writes in the order ReadStream expects from its newest versions. A stage that changes its layout
// needs its own version test on reading.
void TMating::WriteStream(TStream& Stream)
{
    WriteUniqueID(Stream);
    FNumbers.WriteStream(Stream);
    FMate.WriteStream(Stream);
    FScan.WriteStream(Stream);
    FBirth.WriteStream(Stream);
    FWean.WriteStream(Stream);
    FLactDays.WriteStream(Stream);
    FMateDate.WriteStream(Stream);
    // Readers look for this flag only in versions above 6402, so it must be left out when saving
    // in the older format.
    if (!SaveAs6371)
        FCompatibilityMode.WriteStream(Stream);
}
