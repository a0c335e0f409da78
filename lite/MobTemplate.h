#pragma once

#include "core/calendar/DateTime.h"
#include "lite/Offspring.h"
#include "livestock/SexObject.h"
#include "livestock/Species.h"

#include <QString>

#include <vector>

class TEnterprise;
class TEventList;
class TMating;
class TMob;
class TStockClass;
class TTransferOut;

// One of an edited mob's matings as the wizard shows it: the mating, and by
// how many whole years the mob sees it earlier than its stored dates. A
// long-term mob sees the matings of the mob it ages from a year back, as
// their dams were then (Own false); a long-term mixed-age mob's year
// repeats, and it sees each of its own matings in the year before and the
// year after too, each date on the same day of the year (Folded).
struct TShownMating
{
    TMating* Mating = nullptr;
    int YearsBack = 0;
    bool Own = true;
    bool Folded = false;
};

// A shown mating's dates as the mob sees them.
TDateTime ShownMateDate(const TShownMating& Shown);
TDateTime ShownWeanDate(const TShownMating& Shown);

// The transfers a template reads as a side's groups: of that side's young,
// on the day, in the events' order; those the farm keeps only, or also
// those its run makes of a mating's weaning.
std::vector<TTransferOut*> YoungTransfersOn(TEventList& Events, TDateTime Day, bool Female, bool KeptOnly);
TDateTime ShownBirthDate(const TShownMating& Shown);
// The mating's mate and wean dates set to those the mob sees.
void WriteShownDates(const TShownMating& Shown, TDateTime MateDate, TDateTime WeanDate);

// The mob wizard's working description of a mob: enterprise, class, ages,
// numbers, shearings, up to two matings and the groups of weaned young with
// the mobs they go into. The wizard's pages write it; nothing in the farm
// changes until the mob is built from it. A plain value, never stored.
class TMobTemplate
{
public:
    TMobTemplate() = default;
    TMobTemplate(const TMobTemplate&) = delete;
    TMobTemplate& operator=(const TMobTemplate&) = delete;

    TOffspringList& MaleMobs() { return FMaleMobs; }
    const TOffspringList& MaleMobs() const { return FMaleMobs; }
    TOffspringList& FemaleMobs() { return FFemaleMobs; }
    const TOffspringList& FemaleMobs() const { return FFemaleMobs; }
    // The group shown on the offspring page, counted over the female groups
    // first, then the male ones.
    int SelIndex() const { return FSelIndex; }
    void SetSelIndex(int Value) { FSelIndex = Value; }
    // nullptr when the index lies before the first group or past the last.
    TOffspring* SelOffspring() const;
    int MaxIndex() const { return FMaleMobs.Count() + FFemaleMobs.Count() - 1; }

    // Every field but the selected group, the display range and the
    // farm's term, the birth dates, the mating flags and the predicted
    // targets; the groups are copied one by one. What was read of an edited
    // mob goes with them.
    void Assign(const TMobTemplate& Other);
    // What the user described is the same. Whether the young stock was
    // weaned at the start is not compared, nor the dates and figures of a
    // shearing, mating or weaning that is not ticked, nor what was read.
    bool SameAs(const TMobTemplate& Other) const;

    bool IsFemale() const { return Sex == sxEwe || Sex == sxHeifer || Sex == sxHind; }
    bool NotMated() const { return !Mated1 && !Mated2; }
    // The youngest age at mating, months.
    int MinMateAge() const { return Species == spSheep ? 6 : 12; }
    // Born before the year starts: a start age above 0. Setting it moves
    // the start age one month at a time until it holds.
    bool BornAtStart() const { return StartAge > 0; }
    void SetBornAtStart(bool Value);
    bool CanWean() const { return !MixedAge && StartAge <= 8; }
    // The mob opens the run empty: young born during the year, or young
    // stock not yet weaned. A mixed-age mob is born before the year
    // whatever start age it keeps (mobs made elsewhere keep 0).
    bool OpensEmpty() const { return (!MixedAge && !BornAtStart()) || (!WeanedAtStart && CanWean()); }
    // The mob fills by weaning on the farm: so answered while the question
    // stands (young stock not weaned at the start). An answer left from a
    // class or age since changed counts for nothing.
    bool WeansIn() const { return ToBeWeaned && CanWean() && !WeanedAtStart; }
    // A ticked mating weans within the display range.
    bool HasOffspring() const;
    // The day the young of the pages are weaned: the second mating's when
    // it is ticked and weans within the display range, else the first's; 0
    // for none.
    TDateTime YoungWeanDate() const;
    // The first mating is ticked but weans before the run starts
    // (RunStart): the dams are neither pregnant nor lactating at the start,
    // and the tick gives them nothing. A long-term mixed-age mob's year
    // repeats, so its mating comes round again within the run.
    bool FirstMatingEndsBeforeRun(TDateTime RunStart) const
    {
        return Mated1 && WeanDate1 < RunStart && !(LongTerm && MixedAge);
    }
    // Both matings ticked for a mixed-age mob of a long-term farm: the mob
    // keeps one mating, which repeats every year, so the two are that one
    // mating, the year's a year on from the first.
    bool OneRepeatingMating() const { return LongTerm && MixedAge && Mated1 && Mated2; }
    // The other mating's dates and percent made those of mating From (1 or
    // 2), a year on or back, where the two are one repeating mating.
    void FollowRepeatingMating(int From);
    // Mating 1 or 2 ticked or unticked, the other following it where the
    // two are one repeating mating. The groups of young read no longer
    // describe the weaning, unless the matings are again as the mob was
    // read (Read): then its young are again the groups read; or the tick
    // leaves the young of the pages weaned on the same day (a mating that
    // weans outside the display range), or the other tick still shows a
    // long-term mixed-age mob's one mating, which weans them as before.
    // Whether the young are to be foreseen again.
    bool TickMating(int Mating, bool Ticked, const TMobTemplate* Read);
    // 9 months after mating for sheep, 15 for cattle, 10 for deer.
    TDateTime DefaultWeanDate(TDateTime MateDate) const;
    // The season's mating of the dams' sex in RunStart's year, a year
    // earlier when that falls after RunStart; other sexes keep theirs.
    void SetDefaultMateDate1(TDateTime RunStart);

    // Groups of either side that bear the name.
    int NameMatchCount(const QString& Name) const;
    // The name when at most one group bears it, else the name followed
    // straight by the first number that at most one group bears.
    QString UniqueName(const QString& Name) const;
    // "ewe", "heifer" (a mixed-age beef mob's "cow"), "hind".
    QString DamName() const;
    // "lamb", "calf", "fawn".
    QString OffspringName() const;

    // The stock classes the wizard offers for a species, as indices into
    // the stock-class list, in the order offered.
    static std::vector<int> OfferedClasses(TSpecies ASpecies);
    // The class's defaults: ages, weight, sex, category and a name that no
    // mob of the chosen enterprise bears.
    void ApplyStockClass(const TStockClass& Class);
    // On entering the numbers page: the unticked shearings' dates and the
    // wool on the back when unset, by the age band and the run's first
    // month (RunStartCode). A shearing of the mob as it was read (Read) that
    // is unticked keeps its own date, to come back with when ticked again.
    void ApplyNumbersDefaults(int RunStartCode, const TMobTemplate* Read = nullptr);
    // The age class chosen: mixed age, finishing or else replacement. A
    // mixed-age mob that keeps no age (a start age of 0, as the farm's
    // mixed-age mobs are made) and is not weaned in, leaving mixed age,
    // stays alive at the start, at the wizard's adult age, rather than born
    // in the year; one set back to mixed age as it was read (Read) takes
    // back the start age it was read with.
    void ChooseAgeClass(bool AMixedAge, bool AFinishing, const TMobTemplate* Read = nullptr);
    // The dams can be pregnant or lactating at the start: females old
    // enough to have been mated before the year, unless they cannot have
    // been.
    bool FirstMatingPossible() const
    {
        return IsFemale() && !NoFirstMating && (MixedAge || MinMateAge() <= StartAge);
    }
    // The ticks the ages allow: the weaning at the start of young born in
    // the year is unticked, and the first mating of dams too young for it,
    // which comes back once the ages allow it again (an age typed digit by
    // digit, a class set back).
    void FitTicksToAges();
    // On entering the mating page with the defaults not applied yet: the
    // mating dates, which the dams' age may push on (so that they cannot
    // have been mated before the year), the wean dates and percentages.
    void InitialiseMatings(TDateTime RunStart);

    // An existing mob described, for editing, as the farm holds it, its run
    // brought up to date first: enterprise, ages, opening or weaning,
    // shearings, the mating that makes the dams pregnant or lactating at the
    // start and the one mated during the year, whatever their order in its
    // lists (returned in Mating1 and Mating2, nullptr for none; which, and
    // how the mob sees them, in Shown1 and Shown2), and the groups of young
    // that the year's weaning takes into mobs of the farm. RunStart is the
    // start of the farm's run.
    void ReadMob(TMob& Mob, TDateTime RunStart, TMating*& Mating1, TMating*& Mating2);
    // The opening's number, weights and ages are those another mob ends the
    // year with, or the mob is weaned in from another mob: the fields say
    // nothing the farm keeps.
    bool OpeningFromOtherMob() const { return !AgesFrom.isEmpty(); }
    bool WeaningFromOtherMob() const { return !WeanedFrom.isEmpty(); }
    // The run makes the opening fleece what the year's wool growth and
    // shearings leave, so no fleece typed is kept: so for a mixed-age sheep
    // mob of a long-term farm (LongTerm) that opens with a weight and is
    // shorn (TMob::BalancesOpeningFleece), by the shearings ticked and any
    // the mob has beyond the two read.
    bool BalancesOpeningFleece(bool LongTerm) const
    {
        return LongTerm && Species == spSheep && MixedAge && !OpeningFromOtherMob() && StartLwt > 0 &&
               (Shear1 || Shear2 || ShearingsBeyondRead);
    }

    // The display range's first and last date.
    TDateTime StartDate = 0;
    TDateTime EndDate = 0;
    // The farm's run repeats its year until it settles.
    bool LongTerm = false;
    // The chosen enterprise; nullptr when a new one is to be made, named
    // EntName.
    TEnterprise* Enterprise = nullptr;
    QString EntName;
    QString Name;
    // The plural of the chosen class; empty for a mob read back.
    QString StockClass;
    bool MixedAge = false;
    bool Finishing = false;
    TSpecies Species = spSheep;
    // Months at the start of the year; 0 or less for young born in it (-i:
    // born in the i-th month after the display start).
    int StartAge = 0;
    TSexType Sex = sxRam;
    // The mob fills by weaning on this farm during the year, on WeanDate.
    bool ToBeWeaned = false;
    TDateTime WeanDate = 0;
    bool WeanedAtStart = true;
    // The chosen class is one of unweaned young.
    bool IsOffspring = false;
    int StartNum = 0;
    float StartLwt = 0;
    // Wool on the back in tenths of a kg; -1 until set.
    int StartFwt = -1;
    bool Shear1 = false;
    bool Shear2 = false;
    TDateTime ShearDate1 = 0;
    TDateTime ShearDate2 = 0;
    bool CanMate = false;
    // Pregnant or lactating at the start (mated before the year); mated
    // during the year.
    bool Mated1 = false;
    bool Mated2 = false;
    TDateTime MateDate1 = 0;
    TDateTime MateDate2 = 0;
    TDateTime BirthDate1 = 0;
    TDateTime BirthDate2 = 0;
    TDateTime WeanDate1 = 0;
    TDateTime WeanDate2 = 0;
    // Young weaned per 100 dams mated; -1 until set.
    int WeanPct1 = -1;
    int WeanPct2 = -1;
    bool MatingInitialised = false;
    // The first mating's tick the ages took away, to come back when they
    // allow it.
    bool Mated1Held = false;
    // The dams cannot have been mated before the year.
    bool NoFirstMating = false;
    // What the prediction of the weaning found.
    int TargetWeanNumber = 0;
    float TargetFemaleWeight = 0;
    float TargetMaleWeight = 0;

    // What was read of an edited mob. The matings shown first and second.
    TShownMating Shown1;
    TShownMating Shown2;
    // The day its young of the year were weaned; 0 for none.
    TDateTime ReadWeaning = 0;
    // The mob it is last year's of: its opening is that mob's year end.
    QString AgesFrom;
    // The mob whose weaning fills it: the wean date, number and weight are
    // that mob's weaning.
    QString WeanedFrom;
    // Its run makes the opening fleece what the year's wool growth and
    // shearings leave.
    bool FleeceBalanced = false;
    // The opening fleece in force, kg a head: StartFwt to the gram.
    float ReadFleece = 0;
    // It has shearings beyond the two the template reads.
    bool ShearingsBeyondRead = false;

private:
    // The two matings of ReadMob, as the mob sees them.
    void ReadMatings(TMob& Mob, TDateTime RunStart);

    TOffspringList FMaleMobs{false};
    TOffspringList FFemaleMobs{true};
    int FSelIndex = 0;
};
