#pragma once

#include "core/calendar/MonthArray.h"
#include "core/prices/Contract.h"
#include "core/undo/FarmObject.h"
#include "core/undo/UndoObjectPointer.h"
#include "livestock/MobClass.h"
#include "livestock/SexObject.h"
#include "livestock/Species.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

class TAcquire;
class TCorpMobList;
class TDestMobList;
class TDisposeEvent;
class TEnterprise;
class TEventList;
class THerd;
class THist;
class TMobHist;
class TMobState;
class TMatingList;
class TMobList;
class TMobPeriodList;
class TMobPeriodSet;
class TOldPurchase;
class TOldSale;
class TPeriodList;
class TPlan;
class TRation;
class TStockFinancialPeriodList;
class TStockPeriodList;

// How a mob is owned, stored as one byte.
enum TOwnership : std::uint8_t
{
    osNormal,
    osGrazedOn, // animals of another farm grazed here
    osGrazedOff // animals of this farm grazed elsewhere
};

inline constexpr int OwnershipCount = 3;

// How a mob opens a long-term year, stored as one byte.
enum TOpenState : std::uint8_t
{
    osAged, // it is last year's other mob, one year older
    osBorn, // only in old files: it is born to the other mob
    osNone
};

inline constexpr int OpenStateCount = 3;

// The mob's own category, stored as one byte.
enum TMobCategory : std::uint8_t
{
    mcDefault,
    mcFinishing,
    mcBreeding
};

inline constexpr int MobCategoryCount = 3;

// What a whole month of a mob's run gives.
struct TMobMonthFigures
{
    // The day-weighted mean head count.
    float AvgNumber = 0;
    // The mob holds animals in the month.
    bool Any = false;
    // The mean daily DM intake a head, all energy parts, kg.
    float DailyDMPerHead = 0;
    // The DM eaten over the month, kg.
    float TotalDM = 0;
};

// A mob: animals of one species and one class run together, with the dated
// events that happen to them, their matings, their names month by month,
// their planned gains and how they are owned. The species classes (TSheep,
// TBeef, TDeer) answer what depends on the species; a mob lives in the mob
// list of an enterprise.
class TMob : public TFarmObject, public IMobClassOwner
{
public:
    explicit TMob(TUndoObject* AParent = nullptr);
    ~TMob() override;

    TMob* AsMob() override { return this; }
    // A change marks the mob's run periods out of date. In a long-term farm
    // it also reaches, down the chain, every mob that ages from this one.
    void NotifyChange() override;
    void Touch() { NotifyChange(); }

    // The mob's record; the species classes add their own fields after it,
    // then finish the conversions of older files that run the mob
    // (ConvertByRun). A byte naming no ownership, open state, category or
    // contract kind is refused as damaged.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

    // The owning enterprise's caption, ": " and the name.
    QString Caption() override;
    QChar Code() const override { return QLatin1Char('M'); }
    // The names in force over the display range, joined (" -> ").
    QString Name() const override;

    // The species' answers.
    virtual TSpecies Species() const = 0;
    // Age class 1, 2 or 3 at a month code.
    virtual int GetAgeClass(int Code) = 0;
    virtual int DisplayLwtDecimals() const = 0;
    virtual int DisplayRangeMax() const = 0;
    virtual float IParam() const = 0;
    virtual float PreferenceGreen() const = 0;
    virtual float PreferenceDead() const = 0;
    // The width of a live-weight histogram bin in kg.
    virtual float UnitsPerBin() const = 0;
    // Called when the dam breed changes.
    virtual void DamBreedChanged() {}
    // The class code of the outside nutrient-budget model; 0 for none.
    virtual int OverseerClass() { return 0; }

    TMobList* MobList() const;
    TEnterprise* Enterprise() const;

    TEventList& Events() const { return *FEvents; }
    // The periods of the mob's run; reading them runs the mob when out of
    // date.
    TMobPeriodList& MobPeriods() const { return *FMobPeriods; }
    // The run restated as stock periods, one per run period, rebuilt from
    // the run periods when read out of date.
    TStockPeriodList& Periods() const { return *FPeriods; }
    // The run restated as money by month, rebuilt when read out of date.
    TStockFinancialPeriodList& FinancialPeriods() const { return *FFinancialPeriods; }
    void TouchFinancial();
    TMatingList& Matings() const { return *FMatings; }
    TCorpMobList& CorpMobs() const { return *FCorpMobs; }
    TDestMobList& CalvingMobCowsNotUsed() const { return *FCalvingMobCowsNotUsed; }
    TDestMobList& CalvingMobFemale() const { return *FCalvingMobFemale; }
    TDestMobList& CalvingMobMale() const { return *FCalvingMobMale; }
    TMobClass& MobClass() { return FMobClass; }
    const TMobClass& MobClass() const { return FMobClass; }
    TMonthStringArray& Names() { return FNames; }
    const TMonthStringArray& Names() const { return FNames; }
    // The name from the month on, as the user renames the mob: what names
    // the mob elsewhere follows (`TMobNameLinks`), so that a transfer still
    // finds it once the farm is read again. A name another mob of the
    // enterprise bears in a month it would name (`TMobNameClash`) is
    // refused: false, and nothing changes. The name is taken as it reads,
    // without blanks around it (`TypedName`).
    bool SetNameFrom(int Code, const QString& Value);
    TMonthSingleArray& XmlBwg() { return FBwg; }

    // The sex of the mob's class.
    virtual TSexType Sex() const { return FMobClass.Sex().Sex(); }
    // The mob has no single age: adults of mixed ages.
    virtual bool MixedAge() const { return FMixedAge.Value(); }
    void SetMixedAge(bool Value) { FMixedAge.SetValue(Value); }

    // A factor of the class's mature weight, 0 to 2: any other value (or not
    // a number) is not stored, and only a change is notified.
    float AdjustMatureWt() const { return FAdjustMatureWt.Value(); }
    void SetAdjustMatureWt(float Value);
    // The planned body-weight gain, kg a day, of a month or of a third of it:
    // the user's, which no run changes. A gain changes no transfer: the
    // open farms keep their index of them.
    float Bwg(int Code) const { return FBwg.ByCode(Code); }
    void SetBwg(int Code, float Value);
    float Bwg1(int Code, int SubCode) const { return FBwg.ByCode1(Code, SubCode); }
    void SetBwg1(int Code, int SubCode, float Value);
    // Never for animals of another farm grazed here.
    bool HasCapitalValue() const;
    void SetHasCapitalValue(bool Value) { FHasCapitalValue.SetValue(Value); }
    bool Finishing() const { return FFinishing.Value(); }
    void SetFinishing(bool Value) { FFinishing.SetValue(Value); }
    // Only for a mob that can be mated by the end of the run.
    bool ExcludeRepro();
    void SetExcludeRepro(bool Value) { FExcludeRepro.SetValue(Value); }
    bool ExcludeHealth() const { return FExcludeHealth.Value(); }
    void SetExcludeHealth(bool Value) { FExcludeHealth.SetValue(Value); }
    // Age in months at the start of the run.
    virtual int StartAge() const { return FStartAge.Value(); }
    void SetStartAge(int Value) { FStartAge.SetValue(Value); }
    bool WeanedThisYear() const { return FWeanedThisYear.Value(); }
    void SetWeanedThisYear(bool Value) { FWeanedThisYear.SetValue(Value); }
    int WeanedWeeks() const { return FWeanedWeeks.Value(); }
    void SetWeanedWeeks(int Value) { FWeanedWeeks.SetValue(Value); }
    TOwnership Ownership() const { return static_cast<TOwnership>(FOwnership.Value()); }
    // A change of ownership drops the contract.
    void SetOwnership(TOwnership Value);
    TContract* Contract() const { return static_cast<TContract*>(FContract.Value()); }
    void SetContract(TContract* Value) { FContract.SetValue(Value); }
    TContractType ContractType() const { return FContractType; }
    void SetContractType(TContractType Value) { FContractType = Value; }
    QString OtherFarm() const { return FOtherFarm.Value(); }
    void SetOtherFarm(const QString& Value) { FOtherFarm.SetValue(Value); }
    // The stored state in a long-term farm for a mob with an other mob;
    // osNone otherwise. A state that then reads osAged ends mixed age.
    virtual TOpenState OpenState();
    void SetOpenState(TOpenState Value);
    // The mob of the same list that this mob ages from.
    TMob* OtherMob() const { return static_cast<TMob*>(FOtherMob.Value()); }
    void SetOtherMob(TMob* Value) { FOtherMob.SetValue(Value); }
    // The stored index of the other mob becomes the mob of the list.
    void ResolveOtherMob() { FOtherMob.Resolve(); }
    // The mob this one ages from (its other mob while the open state is
    // osAged), and that mob's own; nullptr when there is none.
    TMob* Predecessor1();
    TMob* Predecessor2();
    // A long-term mixed-age sheep mob shorn in the year, with an opening
    // weight: its run carries the fleece the year ends with round to the
    // opening, so the opening's entered fleece counts for nothing.
    bool BalancesOpeningFleece();
    TMobCategory Category() const { return static_cast<TMobCategory>(FCategory.Value()); }
    // A change marks the plan's financial results out of date first.
    void SetCategory(TMobCategory Value);
    int StartTM1Code() const { return FStartTM1Code.Value(); }
    void SetStartTM1Code(int Value) { FStartTM1Code.SetValue(Value); }
    // The month code at which StartTM1Code applies; 0 the run's first month.
    int StartTM1Month() const { return FStartTM1Month.Value(); }
    void SetStartTM1Month(int Value) { FStartTM1Month.SetValue(Value); }
    QString CRSEnterprise() const { return FCRSEnterprise.Value(); }
    void SetCRSEnterprise(const QString& Value) { FCRSEnterprise.SetValue(Value); }
    QString CRSStockClass() const { return FCRSStockClass.Value(); }
    void SetCRSStockClass(const QString& Value) { FCRSStockClass.SetValue(Value); }
    // The mob whose gains and names this one continues when the run grows.
    TMob* ExtendTemplate() const { return FExtendTemplate; }
    void SetExtendTemplate(TMob* Value) { FExtendTemplate = Value; }
    // The mob's weaning feeds back into a mob it descends from, so that its
    // tailing needs an actual number. Not stored.
    bool WeanFeedback() const { return FWeanFeedback; }
    void SetWeanFeedback(bool Value) { FWeanFeedback = Value; }

    // The adjusted mature live weight and its powers, cached until the
    // class or the factor changes.
    float MatureLwt();
    float MatureLwt027();
    float MatureLwt073();
    float MatureLwt075();
    void TouchMatureLwts() override;

    // Ages in months; 99 throughout for a mixed-age mob.
    float AgeAtYearStart() const;
    // At the start of a month: the start age and the run months before it.
    float Age1(int Code);
    // On a date, with the part of its month gone by.
    virtual float AgeByDate(TDateTime Date);
    // The run's start moved back by the start age.
    TDateTime BirthDate();
    // 0 for a mixed-age mob; else six months after birth for sheep, a year
    // for the other species.
    virtual TDateTime EarliestMateDate();
    bool CanBeMated(TDateTime Date);
    bool CanGiveBirth(TDateTime Date);
    bool CanBeWeaned(TDateTime Date, bool MatingScreen);
    bool GetLivedThroughJuly(int Code);
    // The age on the date of the first purchase that holds animals; 0 when
    // none does.
    float GetFirstAge();
    // "R1", "R2" or "MA"; empty for any other age class.
    QString AgeClassLabel(int Code);

    QString LongName() const;
    QString ReallyLongName();
    QString QualifiedName(bool InclFarm, bool InclEnt, int MonthCode);
    // The name without one final "s".
    QString SingleName() const;
    // The name in force at the month, trimmed and without trailing digits.
    QString EssentialName(int Code) const;
    QString NameWithPlan();
    // A name at the run's first month that another mob of the list holds
    // (case aside) at that month or a later one is numbered: "Ewes 2"
    // beside "ewes 2" becomes "Ewes 3".
    void MakeNameUnique();

    // The index in the stock-class catalogue of the class at the start of a
    // month, or on a date; -1 for a sex without classes.
    int StockClass1(int Code);
    int StockClassByDate(TDateTime Date);
    // The class's name by the current and by the classic scheme.
    QString NewStockClass(int Code);
    QString ClassicStockClass(int Code);
    QString FinalNewStockClass();
    QString FinalClassicStockClass();
    // The default live weight of the month's class, scaled by the mature
    // weight.
    float DefaultLwt1(int Code);
    // The TM1 stock code at a month: the start code moved one step for every
    // June between its month and this one.
    int TM1Code(int Code);
    void SetTM1Code(int Code, int Value);
    // How well a corporate stock code fits the mob at a month; 0 not at all.
    int TM1Compatibility(int AMonthCode, int ATM1Code);

    // The three phases of transfer resolution, each run over every mob of a
    // set before the next begins. First the arriving events forget that they
    // were refilled; then every transfer out of the mob looks for its
    // arriving event again, takes its caches from it when it has none, and
    // refills it; last, an arriving event that no transfer out refilled is
    // deleted when its source farm is open and on the farm and its run holds
    // the event's date.
    void MarkTransfersIn();
    void ResolveTransfersOut();
    void ResolveTransfersIn();

    // Links between mobs (MobLinks.cpp). Ageing links are meant to form
    // chains, but a file may hold a circle: every walk along them keeps the
    // mobs it has seen and ends where it comes round again.
    // The other mob's name while ageing from it, "None" without a state,
    // empty for the born state of old files.
    QString OpenStateAsString();
    // "None" drops the link; another text ages the mob from the first other
    // mob of the list of that name, and nothing changes when none has it.
    void SetOpenStateAsString(const QString& Value);
    // The names of the mobs this one could age from, then "None".
    void FillOpenStateMenu(QStringList& Items);
    // This mob is AMob or ages, down its chain, from it.
    bool DependsOn(const TMob* AMob);
    // As DependsOn, a mob that receives transfers from AMob also counting.
    bool DependsOn1(const TMob* AMob);
    // The loop breaker's search: through ageing links and through transfers
    // from the mobs of the plan's enterprises of the species, each of those
    // visited once (TempBool, which the caller clears with
    // TPlan::ClearTempFlags).
    bool DependsOn2(const TMob* AMob);
    bool TempBool() const { return FTempBool; }
    void SetTempBool(bool Value) { FTempBool = Value; }
    // The numbers on the day of an update from the stock recording system,
    // before and after its events came in; kept for the user's review, not
    // stored.
    std::int32_t TempCount1() const { return FTempCount1; }
    void SetTempCount1(std::int32_t Value) { FTempCount1 = Value; }
    std::int32_t TempCount2() const { return FTempCount2; }
    void SetTempCount2(std::int32_t Value) { FTempCount2 = Value; }
    // Some transfer out of AMob (of a mob of the enterprise) comes here.
    bool HasTransfersFromMob(const TMob* AMob) const;
    bool HasTransfersFrom(const TEnterprise* AEnterprise) const;
    // In a long-term farm: this mob's numbers reach AMob after the day, by
    // the mobs ageing from it or its transfers out that move no fixed
    // number. With AFix each such transfer is told to the user and turned
    // into a fixed number, and the answer is false.
    bool AffectsNumbersOf(TMob* AMob, int After, bool AFix);

    // The year operations of the farm (MobLinks.cpp).
    // The run grew by AMonths months at its end: the extend template's
    // gains (and, while the names agree, its names) of the same calendar
    // months a year earlier, its events and matings. Nothing without a
    // template.
    void Extend(int AMonths);
    // The template of a mob of a plan continued from SrcPlan: a mob of the
    // same sex, mixed-age of the same name, or a year older (11 to 13 months,
    // from an enterprise of another name).
    void SetDefaultExtendMob(TPlan* SrcPlan);
    // The same within one enterprise, 10 to 14 months older.
    void SetDefaultExtendMobFromEnterprise(TEnterprise* SrcEnt);
    // Gains and events after the month are dropped.
    void DropAfter2(int ACode);
    // Dropping the first year, in three steps over all mobs: the matings'
    // counts before the month frozen (the mating question kept quiet), the
    // gains before it dropped, then the question allowed again.
    void DropBefore1(int ACode);
    void DropBefore2(int ACode);
    void DropBefore3();
    bool DroppingFirstYear() const { return FDroppingFirstYear; }
    // Gains, names, matings and events by whole years.
    void MoveYear(int Years);
    // Gains and names of Source, re-dated into this mob's run by calendar
    // month.
    void CopyArraysByMonth(const TMob& Source);
    // The gains of a new mob: the species' bin width a day, lowered by a
    // run to what the mob can eat (dairy animals by their age).
    void InitialiseLwgs();
    // The long-term switch: the matings to the form of the new mode.
    void ConvertMatings(bool LongTerm);
    // Disposals of files before 6387 that took empty or dry dams first
    // name a source that drafts nothing: they take the empty dams while the
    // mob is pregnant, else the dry ones while it is lactating, else all;
    // a rule by percentage, cut-off or all takes from all.
    void ConvertDisposeEvents();
    // The opening purchase asks before its number changes: with matings of
    // fixed numbers outside a long-term farm, whether those numbers follow
    // (Continue false keeps the old number).
    void InitialNumberChanging(TAcquire* Sender, bool& Continue);

    // Figures of the mob's run and events (MobFigures.cpp). The run's
    // figures run the mob first when it is out of date.
    // Some period holds animals or opens with some; or the run's events
    // sell or transfer out some.
    bool Any();
    // Animals in one of the run's last twelve months (the twelve before).
    bool AnyInFinalYear();
    bool AnyInPrevFinalYear();
    // No animals come in: none opening, bought, transferred in or weaned in.
    bool Empty();
    // Not Any, and nothing is weaned or transferred in.
    bool CanBeDeleted();
    // Listed for the display range: stocked in it, or never stocked, or
    // with some transaction in it; always before the first run.
    bool Visible();
    // A female mob pregnant in the display range (lactating after its first
    // period).
    bool HasConceptus();
    bool HasLactation();
    // The live weight at the end of the month before; 0 from the run's first
    // month back.
    float StartLwt1(int Code);
    // The adults' body weight of the opening, else of the first purchase or
    // wean-in holding animals; 0 when none does.
    float GetFirstBodyWt();
    // Sales and purchases of the display range; expenses with the animal
    // health cost.
    virtual float Income();
    virtual float Expenses();
    float Margin() { return Income() - Expenses(); }
    // The wool shorn and its income over the display range for a sheep mob,
    // the velvet cut for a deer mob; 0 for any other.
    virtual float TotalWool() { return 0; }
    virtual float WoolIncome() { return 0; }
    virtual float TotalVelvet() { return 0; }
    // The live weights of the display range's reconciliation, kg: the
    // opening adults; the end number at the end weight; each month's deaths
    // at its start weight; and what is unaccounted for (close, sold and died
    // less opening, bought and weaned in).
    float WRecOpen();
    float WRecClose();
    float WRecDie();
    float WRecChange();
    // The farm's yearly health cost a head of each period's class, for the
    // days of the display range's periods over its year; 0 when excluded.
    float AnimalHealthCost();
    // 10 to the minus the displayed decimals.
    float LwtTolerance() const;
    // "dd mmm" of the display range's shearings, joined by ", ".
    QString ShearingAsString();
    // Of the mating born first: its birth and wean dates, "dd mmm, dd mmm";
    // empty when no mating has a birth date.
    QString BirthDateAsString();
    // Of the mating born first: its pregnancy, tailing and best weaning
    // percentages, whole, joined by ", "; empty without matings.
    QString ReproAsString();

    // The figures of the mob's run in a month, from its run periods.
    virtual TMobMonthFigures MonthFigures(int Code);

    // The mob's run (MobRun.cpp): from its opening purchase through every
    // run month, applying each event to the mob's animals and writing one
    // period for every stretch of days between events into MobPeriods. It
    // writes the modelled numbers and weights back into the events and
    // matings and the final state below. FirstTime: the first pass of a
    // cluster; Constrain: gains are held to what the mob can eat and the
    // held gains written back into Bwg; GatherNumbers: purchases, sales and
    // deaths are tallied in the matings. An overflow raises
    // std::overflow_error; the run's own clean-up has run by then.
    void RunMob(bool FirstTime, bool Constrain, bool GatherNumbers);
    // The gain the last run held a month to: the planned gain within -5 and
    // 2.5 kg a day, lowered or raised to what the mob can eat. The planned
    // gain for a month the run did not reach.
    float ModelBwg(int Code) const;
    // Written by the run: the held gains of the run's months from FirstCode
    // on.
    void SetModelBwgs(int FirstCode, std::vector<float> Gains);
    // Forgets what one pass of a cluster run hands to the next: the final
    // state, the opening a long-term year carried round and the fleece it
    // balanced, and what the matings remembered. A cluster run starts so, so
    // that its results follow from the farm alone.
    void ClearRunFindings();
    // The final state below is that of a run since ClearRunFindings.
    bool FinalKnown() const { return FFinalKnown; }
    // The opening of an ageing mob was taken from the mob it ages from since
    // ClearRunFindings.
    bool AgedOpeningTaken() const { return FAgedOpeningTaken; }
    void SetAgedOpeningTaken(bool Value) { FAgedOpeningTaken = Value; }
    // The state at the end of the last run.
    float FinalNumber() const { return FFinalNumber; }
    float FinalLiveWt() const { return FFinalLiveWt; }
    float FinalLiveCV() const { return FFinalLiveCV; }
    float FinalPregPct() const { return FFinalPregPct; }
    float FinalLactPct() const { return FFinalLactPct; }
    float FinalWoolWt() const { return FFinalWoolWt; }
    // Written by the run's end; the final state is then known.
    void SetFinalState(float Number, float LiveWt, float LiveCV, float PregPct, float LactPct, float WoolWt);
    // The first mob of the list that ages from this one; nullptr when none.
    TMob* AgesInto();
    // Set while the default gains are being worked out: the gain constraint
    // then allows a share of the intake.
    bool EstablishingDefaultLwg() const { return FEstablishingDefaultLwg; }
    void SetEstablishingDefaultLwg(bool Value) { FEstablishingDefaultLwg = Value; }

    // Drafting a disposal out of the run's state (MobDraft.cpp): which adults
    // and offspring go by the disposal's source and rules, and what the
    // disposal then reports of them.
    void DraftHist(TDisposeEvent& ASale, TMobState& AState);
    // At most AMaxNum adults.
    void DraftAdults(TDisposeEvent& ASale, TMobHist& AMobHist, std::int32_t AMaxNum);
    void DraftOffspring(TDisposeEvent& ASale, THerd& AHerd);
    // The modelled carcass weight of one part of a disposal from the drafted
    // animals' live weights, and for a works sale its grades.
    void CalcCarcassAndGrades(TDisposeEvent& ASale, bool AOffspring, const THist& AHist, bool AWithGrades);

    // Live-weight targeting (MobTargeting.cpp). A drag saves the gains once,
    // then every move restores them first, so moves never add up. A move
    // sets the planned gains from the held ones, which the weights shown
    // come from.
    void SaveBWGs();
    void RestoreBWGs();
    // The mob run alone, as a drag needs it quickly; the periods are intact
    // after it, also when it fails.
    void RunWhileDragging();
    // The start weight of month ACode by the gains of the months from its
    // anchor on; refused (silently) when a later fixed weight forbids it.
    void SetTargetLwt(int ACode, float ALwt);
    // The end weight of month ACode by its own gain, corrected up to three
    // times.
    void SetTargetLwt2(int ACode, float ALwt);
    // The adult weight of the purchases and transfers in on the month's
    // first day, and of the opening when it is the run's first month.
    void SetTargetLwt3(int ACode, float ALwt);
    std::int32_t MonthlyEndNumber(int Code);
    // 0 when the month ends without animals. Writing moves the month's gain
    // (no run); a negative weight changes nothing.
    float MonthlyEndWeight(int Code);
    void SetMonthlyEndWeight(int Code, float Value);
    // The month's start weight is an anchor that targeting keeps.
    bool FixedStartLwt1(int Code) const { return FFixedStartLwt1.ByCode(Code); }
    void SetFixedStartLwt1(int Code, bool Value) { FFixedStartLwt1.SetByCode(Code, Value); }
    void ClearLwtAnchors() { FFixedStartLwt1.Clear(); }
    // The first display month: the mob holds animals in it; a later one: it
    // holds animals then but not in the month before.
    bool FreshStock(int Code);

    // The model hooks of Periods and FinancialPeriods.
    void RunStockPeriods(TPeriodList* Sender);
    void RunFinancialPeriods(TPeriodList* Sender);
    // The last run of the cluster the mob ran in did not settle.
    bool Unstable() const { return FUnstable; }
    void SetUnstable(bool Value) { FUnstable = Value; }
    // The year rolls on: the mob opens as its last run ended, the number
    // rounded, and its matings move back a year.
    void Wrap();

    // The rations of files before 6122, one for each half of a calendar
    // month: index 0 is the 1st to the 15th of January. They are read and
    // turned into the plan's supplements, never written.
    static constexpr int RationCount = 24;
    // Made when first asked for (see FRationSeed).
    TRation& Rations(int Index);
    // Asked for and so made: a mob that never was holds no ration lines.
    bool RationsMade() const { return !FRations.empty(); }
    // Reads the 24 rations of such a file, each with its repeated feeds
    // merged.
    void ReadRations(TStream& Stream);

protected:
    // What files before 6120 held as figures of a run: a death percentage
    // (before 6109) becomes the deaths of the run's numbers, and gains that
    // took in the growth of fleece and conceptus lose it. Each runs the mob
    // as read, so the species' readers call it once their own fields are
    // in; nothing is done for a mob read from a later file.
    void ConvertByRun();

    // The age class of sheep and beef: 1 below 6 months of age at the
    // season's start, 2 up to 17 months, else 3; 3 for mixed ages.
    int StandardAgeClass(int Code);
    // The whole months of age at the code less the season's months up to
    // it, held between 0 and 30.
    int AgeSinceOctober(int Code);
    // The season's months up to the code's: 1 for October, 12 for September.
    static int MonthsFromOctober(int Code);
    // The band of the nutrient-budget classes that the age at the first
    // display month falls in: 0 up to 0 months, 1 up to 5, 2 up to 17, 3 up
    // to 50, else 4.
    int OverseerAgeBand();

private:
    // The run's first month code and start date; 0 outside a farm.
    int RunStartCode() const;
    TDateTime RunStartDate() const;
    // The farm's contract list of a kind; nullptr for a kind without one or
    // outside a farm.
    TUndoList* ContractList(TContractType Type);
    void TouchAgeingMobs();
    // Marks what a change of the mob makes out of date and tells its
    // parents; the linked mobs too when its run was intact before it.
    void AnnounceChange(bool WasIntact);
    // Whether a change comes from the cluster run under way writing the
    // mob's findings.
    bool WrittenByClusterRun();
    // Marks the results of every mob linked to this one out of date, with
    // what gathers them.
    void TouchLinkedMobs();
    // Marks the mob's run, stock and money periods out of date.
    void TouchRunLists();
    // The scheme's class name of the mob at a month.
    QString SchemeClass(bool Current, int Code);
    // The records of files before 5561 that become events once the mob's
    // record is read.
    struct TOldRecords;
    // What files before 5561 and 6118 keep that the events take over.
    void ConvertOldContent(TOldRecords& Old, int InitialWeaningHm);
    // The mob run as the reading has left the mob, whether or not the user
    // has the model recalculate on every change; its whole-run set, nullptr
    // for a run of no days. The mob keeps the file's gains, not those the
    // run held to what it can eat. A run that overflows a number refuses
    // the file.
    TMobPeriodSet* RunAsRead();
    // Each of the run's first twelve months loses the fleece and conceptus
    // a run of the mob grows in it, a day over 30.4 days; what a shearing
    // or a birth takes off is no growth.
    void ConvertOldGains();

    TUndoSingle FAdjustMatureWt;
    TMonthSingleArray FBwg;
    TUndoBoolean FHasCapitalValue;
    TUndoBoolean FMixedAge;
    TUndoBoolean FFinishing;
    TUndoBoolean FExcludeRepro;
    TUndoBoolean FExcludeHealth;
    // The user's liveweight anchors: undone with the rest.
    TMonthBooleanArray FFixedStartLwt1;
    TMobClass FMobClass;
    TUndoInteger FStartAge;
    std::unique_ptr<TEventList> FEvents;
    TUndoBoolean FWeanedThisYear;
    TUndoInteger FWeanedWeeks;
    TMonthStringArray FNames;
    TUndoByte FOwnership;
    TUndoObjectPointer FContract;
    TContractType FContractType = ctByAge;
    TUndoString FOtherFarm;
    TUndoByte FOpenState;
    TUndoObjectPointer FOtherMob;
    std::unique_ptr<TDestMobList> FCalvingMobCowsNotUsed;
    std::unique_ptr<TDestMobList> FCalvingMobFemale;
    std::unique_ptr<TDestMobList> FCalvingMobMale;
    TUndoInteger FFutureExpansion1;
    TUndoInteger FFutureExpansion2;
    TUndoByte FCategory;
    TUndoInteger FStartTM1Code;
    TUndoInteger FStartTM1Month;
    std::unique_ptr<TCorpMobList> FCorpMobs;
    TUndoString FCRSEnterprise;
    TUndoString FCRSStockClass;
    float FMatureLwt = -1;
    float FMatureLwt027 = -1;
    float FMatureLwt073 = -1;
    float FMatureLwt075 = -1;
    TMob* FExtendTemplate = nullptr;
    bool FWeanFeedback = false;
    bool FDroppingFirstYear = false;
    bool FTempBool = false;
    std::int32_t FTempCount1 = 0;
    std::int32_t FTempCount2 = 0;
    // Run-time values outside the undo tree: no parent.
    TMonthSingleArray FBwgStore;
    int FModelBwgStart = 0;
    std::vector<float> FModelBwg;
    bool FEstablishingDefaultLwg = false;
    // The months since the run's start and the share of the month gone by
    // of the dates last aged: a run ages the same few dates many times.
    struct TAgeStep
    {
        // No date equals the one of an empty step.
        TDateTime Date = std::numeric_limits<double>::quiet_NaN();
        TDateTime RunStart = 0;
        float Months = 0;
        float MonthShare = 0;
    };
    std::array<TAgeStep, 2> FAgeSteps;
    std::size_t FNextAgeStep = 0;
    bool FFinalKnown = false;
    bool FAgedOpeningTaken = false;
    float FFinalNumber = 0;
    float FFinalLiveWt = 0;
    float FFinalLiveCV = 0;
    float FFinalPregPct = 0;
    float FFinalLactPct = 0;
    float FFinalWoolWt = 0;
    bool FUnstable = false;
    // Read from a file before 6120 for ConvertByRun.
    struct TRunConversion
    {
        bool Deaths = false;
        float DeathPct = 0;
        bool Gains = false;
    };
    TRunConversion FRunConversion;
    std::unique_ptr<TMatingList> FMatings;
    // Files since 6122 hold no rations, so a mob makes its 24 only when they
    // are asked for: empty until then. They draw their identifiers from the
    // seed the generator stood at where the mob once made them, and the mob
    // skips those draws when it is made, so that every object numbers as
    // when each mob made its rations at once.
    std::vector<std::unique_ptr<TRation>> FRations;
    std::uint32_t FRationSeed = 0;
    std::unique_ptr<TMobPeriodList> FMobPeriods;
    std::unique_ptr<TStockPeriodList> FPeriods;
    std::unique_ptr<TStockFinancialPeriodList> FFinancialPeriods;
};
