#pragma once

#include "core/calendar/MonthArray.h"
#include "core/calendar/PeriodList.h"
#include "core/undo/FarmObject.h"
#include "core/undo/UndoObjectPointer.h"
#include "finance/EnterpriseMoney.h"
#include "finance/Expenses.h"
#include "livestock/Species.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TAccountList;
class TBlockList;
class TCoverData;
class TDairyShare;
class TEnterpriseList;
class TExpenses;
class TFarmPeriodList;
class TFarmPeriodSet;
class TFarmPeriodSums;
class TMatingPeriodGroup;
class TMob;
class TModelPeriodSet;
class TMonthPeriodList;
class TOverseerPlanFields;
class TPastureModel;
class TPlanFinancialData;
class TPlanFinancialPeriodList;
class TPrice;
class TQAIssueList;
class TStockPeriodList;
class TSupplementList;
enum TAreaDenom : std::uint8_t;

enum TCapValMethod : std::uint8_t
{
    cmStoreFixed,
    cmTax,
    cmStore
};

// One scenario of a farm: the "Plan" being planned or the "Actual" record.
// It owns everything modelled for the scenario (blocks, enterprises,
// supplements, cover assessments, accounts, quality issues) and the
// scenario's choices of price schedule, expense budget and capital
// valuation. Any change below it marks its results out of date. Its expense
// budget reads the plan's divisors and model costs.
class TPlan : public TFarmObject, public IExpensePlan
{
public:
    explicit TPlan(TUndoObject* AParent = nullptr);
    ~TPlan() override;

    TPlan* AsPlan() override { return this; }
    void NotifyChange() override;
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;
    // The farm's name, followed by "-Plan" for the Plan of a farm with an Actual.
    QString Caption() override;
    bool CanDelete() override { return false; }
    bool CanDuplicate() override { return false; }
    bool CanRename() override { return false; }
    QChar Code() const override { return QLatin1Char('P'); }

    void Clear();
    // Blocks, mobs and supplements by whole years.
    void MoveYear(int Years);
    // Clears the visit mark of every mob (TMob::DependsOn2).
    void ClearTempFlags();
    void TouchAll();
    // The lists a change below the plan marks out of date, without telling
    // the parents: for a run that restated some of its mobs.
    void TouchResults();
    // The pasture model and the totals of all open farms that gather it:
    // for an edit of a pasture type, which only the model reads.
    void TouchPastureModel();
    void TouchFinancial();
    void RefreshSets();

    // "Actual" in the Actual scenario, "Override" in any other.
    QString OverrideLabel() const;
    bool Locked() const { return !FUnlocked.Value(); }
    void SetLocked(bool Value) { FUnlocked.SetValue(!Value); }
    bool IsActual() const { return FIsActual.Value(); }
    void SetIsActual(bool Value) { FIsActual.SetValue(Value); }
    bool IsPlan() const { return FIsPlan.Value(); }
    void SetIsPlan(bool Value) { FIsPlan.SetValue(Value); }
    bool Current() const { return FCurrent.Value(); }
    void SetCurrent(bool Value) { FCurrent.SetValue(Value); }
    bool Show() const { return FShow.Value(); }
    void SetShow(bool Value) { FShow.SetValue(Value); }
    TCapValMethod CapValMethod() const { return static_cast<TCapValMethod>(FCapValMethod.Value()); }
    void SetCapValMethod(TCapValMethod Value);
    int CapValMonthCode() const { return FCapValMonthCode.Value(); }
    void SetCapValMonthCode(int Value);
    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool Value) { FExpanded = Value; }
    TPlan* ExtendTemplate() const { return FExtendTemplate; }
    void SetExtendTemplate(TPlan* Value) { FExtendTemplate = Value; }
    bool JustOptimised() const { return FJustOptimised; }
    void SetJustOptimised(bool Value) { FJustOptimised = Value; }
    bool Active();

    // The chosen schedule, else the farm's first, else nullptr.
    TPrice* Schedule();
    void SetSchedule(TPrice* Value);
    // The chosen budget, else the farm's first, else nullptr.
    TExpenses* Expenses();
    void SetExpenses(TExpenses* Value);
    TDairyShare* Sharing() const;
    void SetSharing(TDairyShare* Value);

    TMonthSingleArray& ActualMilk() { return FActualMilk; }
    TMonthSingleArray& ActualMilkFat() { return FActualMilkFat; }
    TMonthSingleArray& ActualMilkProtein() { return FActualMilkProtein; }
    TMonthBooleanArray& UseActualMilk() { return FUseActualMilk; }

    TBlockList& Blocks() const { return *FBlocks; }
    TCoverData& Cover() const { return *FCover; }
    TEnterpriseList& Enterprises() const { return *FEnterprises; }
    TSupplementList& Supps() const { return *FSupps; }
    TQAIssueList& QA() const { return *FQA; }
    TAccountList& Accounts() const { return *FAccounts; }
    TOverseerPlanFields& Overseer() const { return *FOverseer; }
    // The daily pasture model and its periods.
    TPastureModel& Model() const { return *FModel; }
    // The whole-farm farm periods, and those of each species: thirds of the
    // run's months, split at cover assessments, with the farm's target cover
    // lines on the whole-farm periods.
    TFarmPeriodList& Periods() const { return *FPeriods; }
    TFarmPeriodList& PeriodsSheep() const { return *FPeriodsSheep; }
    TFarmPeriodList& PeriodsBeef() const { return *FPeriodsBeef; }
    TFarmPeriodList& PeriodsDeer() const { return *FPeriodsDeer; }
    TFarmPeriodList& PeriodsDairy() const { return *FPeriodsDairy; }
    // What the pasture model left unmet of the stock's net demand, in the
    // lists of the plan's stock: its farm periods, each enterprise's (with
    // the grazed and total areas its figures per hectare divide by) and
    // each mob's stock periods. The model's run ends by handing it to every
    // such list (HandUnmetDemand), each taking only what the run moved of
    // what it holds; a list that runs after it takes it (TakeUnmetDemand),
    // unless the model is out of date, whose next run hands it.
    // TModelPeriodList::HandUnmetDemand says what a list takes.
    void HandUnmetDemand();
    void TakeUnmetDemand(TFarmPeriodList& List, bool SupplyAreas);
    void TakeUnmetDemand(TStockPeriodList& List);
    // Each species' sales and purchases by month, and its matings by the
    // month their young are weaned.
    TMonthPeriodList& MonthPeriodsSheep() const { return *FMonthPeriodsSheep; }
    TMonthPeriodList& MonthPeriodsBeef() const { return *FMonthPeriodsBeef; }
    TMonthPeriodList& MonthPeriodsDeer() const { return *FMonthPeriodsDeer; }
    TMonthPeriodList& MonthPeriodsDairy() const { return *FMonthPeriodsDairy; }
    TMatingPeriodGroup& MatingPeriodsSheep() const { return *FMatingPeriodsSheep; }
    TMatingPeriodGroup& MatingPeriodsBeef() const { return *FMatingPeriodsBeef; }
    TMatingPeriodGroup& MatingPeriodsDeer() const { return *FMatingPeriodsDeer; }
    // The blocks' area in ha.
    float TotalArea() const;
    // Some mob of the plan has animals in a month of the run.
    bool AnyStock();
    // Some enterprise is of a species in the set.
    bool AnyBySpecies(TSpeciesSet Species) const;
    // The species of the enterprises, each once, joined by "/".
    QString SpeciesList() const;
    // The largest daily supply or stock demand per hectare of the
    // denominator over the run (SupplyDemandPeak); 0 without periods. Plots
    // scale to it.
    float GetMaxSupplyDemand(TAreaDenom ADenom);
    // After a file is read: the feeds of the mobs' rations, the blocks'
    // pasture types, the crops' and the supplements' feeds found again by
    // their stored indexes, and the price schedule.
    void ResolveFeedsEtc();
    // The plan has blocks or enterprises.
    bool HasContent() const;
    // Scales every run month's whole-month base growth rate of the blocks by
    // the model run's total net DM demand over its total net growth, so that
    // the year's growth meets the stock's demand; nothing when either total
    // is not above 0.
    void MatchGrowthToDemand();

    // The plan's money by month, rebuilt by RunFinancialPeriods when read
    // out of date.
    TPlanFinancialPeriodList& FinancialPeriods() const { return *FFinancialPeriods; }
    // What the money run kept of the enterprises' money for the next.
    const TEnterpriseMoney& EnterpriseMoney() const { return FEnterpriseMoney; }
    // Runs the money at once when it is out of date.
    void RefreshFinancial();
    // The blocks' area (ha), kept until touched.
    float DenomArea() override;
    // The stock units: the daily DM demand of the stock, grazed-off stock
    // included, over the display months, times 365 / 550; kept until
    // touched.
    float DenomSU() override;
    float ModelExpense(TExpModel Model, int MonthCode) override;

    TCacheSingle& DenomAreaCache() { return FDenomArea; }
    TCacheSingle& DenomSUCache() { return FDenomSU; }
    enum TModelCost
    {
        mcConservation,
        mcCashCrop,
        mcForage,
        mcFeed,
        mcGrazing,
        mcNitrogen,
        mcRegrassing,
        mcHealth,
        mcShear,
        mcVelvet,
        mcCount
    };
    TCacheSingle& ModelCost(TModelCost Cost) { return FModelCosts[Cost]; }
    // A model cost of a month; for month code 0 that of the display months
    // scaled to a year, kept until touched.
    float GetModelCost(TModelCost Cost, int MonthCode);
    float GetModelConservation(int MonthCode) { return GetModelCost(mcConservation, MonthCode); }
    float GetModelCashCrop(int MonthCode) { return GetModelCost(mcCashCrop, MonthCode); }
    float GetModelForage(int MonthCode) { return GetModelCost(mcForage, MonthCode); }
    float GetModelFeed(int MonthCode) { return GetModelCost(mcFeed, MonthCode); }
    float GetModelGrazing(int MonthCode) { return GetModelCost(mcGrazing, MonthCode); }
    float GetModelNitrogen(int MonthCode) { return GetModelCost(mcNitrogen, MonthCode); }
    float GetModelRegrassing(int MonthCode) { return GetModelCost(mcRegrassing, MonthCode); }
    float GetModelHealth(int MonthCode) { return GetModelCost(mcHealth, MonthCode); }
    float GetModelShear(int MonthCode) { return GetModelCost(mcShear, MonthCode); }
    float GetModelVelvet(int MonthCode) { return GetModelCost(mcVelvet, MonthCode); }
    // A model cost in a money record.
    static float ModelCostOf(TModelCost Cost, const TPlanFinancialData& Data);

    // "Feasible" when every pasture model period of the display months is,
    // else "Not Feasible"; runs the model when it is out of date.
    QString Status();
    // Figures of the display range that nothing reads (PlanFigures.cpp),
    // each of a species where it takes one.
    // Over the matings of the female mobs not grazed off whose young are
    // born or weaned in the display range, weighted by the dams mated: the
    // mean tailing percentage, birth date, wean date and weaning weight; 0
    // without such a mating.
    float BirthPct(TSpecies Species);
    TDateTime BirthDate(TSpecies Species);
    TDateTime WeanDate(TSpecies Species);
    float WeanWt(TSpecies Species);
    // The deaths, sales and transfers out of the female mixed-age mobs not
    // grazed off, as a percentage of their opening number; 0 without one.
    float ReplacementPct(TSpecies Species);
    // The DM the sheep, beef and deer eat on the farm, times 0.0018.
    float RevisedStockUnits();
    // The fleece shorn by the sheep and the velvet cut by the deer, grazed
    // off mobs left out.
    float DisplayTotalWool();
    float DisplayTotalVelvet();
    // No dairy mob can be kept: no milk, no lactation, no dairy weight.
    float DisplayTotalMS() const { return 0; }
    float DisplayTotalMilkVol() const { return 0; }
    float DisplayTotalMilkFat() const { return 0; }
    float DisplayLactLength() const { return 0; }
    float DisplayDairyWt() const { return 0; }
    float DisplayOADMilk() const { return 1; }
    // 2 when the sheep ate the most DM on the farm, else 3 when the beef
    // ate more than the deer, else 4.
    int OverseerAnimalTypeFedTo();
    // An enterprise of the species has stock.
    bool AnySheep() { return AnyStockOf(spSheep); }
    bool AnyBeef() { return AnyStockOf(spBeef); }
    bool AnyDeer() { return AnyStockOf(spDeer); }
    bool AnyDairy() { return AnyStockOf(spDairy); }
    bool AnyStockOf(TSpecies Species);
    // Runs every mob that is out of date; with Always, every mob.
    void RunAllMobs(bool Always);
    // Forgets what every disposal of every mob sold.
    void ClearSoldNumbers();

    // Outside long-term mode always; in it, when the cover at the start of
    // the first model period and at the finish of the last differ by less
    // than 20 kg DM/ha.
    bool Sustainable();
    // Start and finish covers close enough for a long-term plan to be in
    // balance: they differ by less than 20 kg DM/ha.
    static bool CoversInBalance(float Start, float Finish);
    // The pasture cover (kg DM/ha) at the start of the plan's first model
    // period and at the finish of its last; 0 and 0 without periods.
    std::pair<float, float> ModelStartFinishCover();
    // The top of the pasture growth axis over the display range: the next
    // ten above the largest adjusted growth rate, at least 80.
    int PGRAxisRange();
    static int GrowthAxisTop(float Largest);
    // The largest adjusted pasture growth rate, daily per grazed hectare, at
    // the start or finish of the whole-farm farm periods of a month.
    float MaxAdjustedGrowthRate(int MonthCode);

private:
    void ResolveSchedule();
    TUndoList* SchedulesList() const;
    TUndoList* ExpensesList() const;
    int LastRunMonthCode();
    // The hook of the five farm period lists: rebuilds the list Sender.
    void RunFarmPeriods(TPeriodList* Sender);
    // The farm periods split at the day after each cover assessment in the
    // run.
    void SplitAtCoverAssessments(TFarmPeriodList& List);
    // The target cover, minimum and maximum of each whole-farm period: the
    // month's target is the value at its end, reached in a straight line
    // from the month before's, times the period's grazed area.
    void AddTargetLines();
    // The hook of the money list: one period per run month with the feed
    // money of the supplements, the stock money of the enterprises, the
    // blocks' nitrogen and the expense budget's lines.
    void RunFinancialPeriods(TPeriodList* Sender);
    // The five lists, for touching and refreshing.
    std::array<TFarmPeriodList*, 5> FarmPeriodLists() const;
    // The hook of the species' month lists: each month's sales and
    // purchases of the mobs of the species.
    void RunMonthPeriods(TPeriodList* Sender);
    // The hook of the species' mating lists: the matings of the mobs of the
    // species, but those left out of reproduction figures, by wean month.
    void RunMatingPeriods(TPeriodList* Sender);
    // The mobs of the enterprises of a species, enterprise by enterprise.
    std::vector<TMob*> MobsOfSpecies(int Species) const;
    std::array<TMonthPeriodList*, 4> MonthPeriodLists() const;
    std::array<TMatingPeriodGroup*, 3> MatingPeriodGroups() const;

    TMonthSingleArray FActualMilk;
    TMonthSingleArray FActualMilkFat;
    TMonthSingleArray FActualMilkProtein;
    TMonthBooleanArray FUseActualMilk;
    TUndoBoolean FUnlocked;
    TUndoByte FCapValMethod;
    TUndoInteger FCapValMonthCode;
    bool FCreating = true;
    TUndoBoolean FCurrent;
    TPlan* FExtendTemplate = nullptr;
    bool FExpanded = false;
    TUndoObjectPointer FExpenses;
    bool FJustOptimised = false;
    TUndoBoolean FIsActual;
    TUndoBoolean FIsPlan;
    TUndoObjectPointer FSchedule;
    TUndoObjectPointer FSharing;
    TUndoBoolean FShow;
    TUndoInteger FFutureExpansion1;
    TUndoInteger FFutureExpansion2;
    TCacheSingle FDenomArea;
    TCacheSingle FDenomSU;
    std::array<TCacheSingle, mcCount> FModelCosts;
    bool FRunningFinancials = false;
    // The enterprises' money the last money run added, kept for the next.
    TEnterpriseMoney FEnterpriseMoney;
    // Before the parts whose figures they gather, so that they go last.
    std::unique_ptr<TFarmPeriodList> FPeriods;
    std::unique_ptr<TFarmPeriodList> FPeriodsSheep;
    std::unique_ptr<TFarmPeriodList> FPeriodsBeef;
    std::unique_ptr<TFarmPeriodList> FPeriodsDeer;
    std::unique_ptr<TFarmPeriodList> FPeriodsDairy;
    // What gathers each of the five, in their order: the sums of their
    // sources kept from one run to the next.
    std::array<std::unique_ptr<TFarmPeriodSums>, 5> FPeriodSums;
    std::unique_ptr<TMonthPeriodList> FMonthPeriodsSheep;
    std::unique_ptr<TMonthPeriodList> FMonthPeriodsBeef;
    std::unique_ptr<TMonthPeriodList> FMonthPeriodsDeer;
    std::unique_ptr<TMonthPeriodList> FMonthPeriodsDairy;
    std::unique_ptr<TMatingPeriodGroup> FMatingPeriodsSheep;
    std::unique_ptr<TMatingPeriodGroup> FMatingPeriodsBeef;
    std::unique_ptr<TMatingPeriodGroup> FMatingPeriodsDeer;
    std::unique_ptr<TPastureModel> FModel;
    std::unique_ptr<TPlanFinancialPeriodList> FFinancialPeriods;
    std::unique_ptr<TBlockList> FBlocks;
    std::unique_ptr<TCoverData> FCover;
    std::unique_ptr<TEnterpriseList> FEnterprises;
    std::unique_ptr<TSupplementList> FSupps;
    std::unique_ptr<TQAIssueList> FQA;
    std::unique_ptr<TAccountList> FAccounts;
    std::unique_ptr<TOverseerPlanFields> FOverseer;
};

// The plan that owns a farm-model object, nullptr if none.
TPlan* GetPlanOf(TUndoObject* Object);

// The largest daily supply (net pasture growth plus supplement, at a
// period's start, at its finish and over it) or stock demand (at its start
// or finish) per hectare of the denominator, over model and farm periods
// of the same days side by side; 0 without periods. A plot of supply and
// demand draws nothing above it.
float SupplyDemandPeak(const TModelPeriodSet& Model, const TFarmPeriodSet& Farm, TAreaDenom ADenom);

// A farm's scenarios: the Plan, and the Actual when the farm has one.
class TPlanList : public TTypedList<TPlan, TFarmList>
{
public:
    explicit TPlanList(TUndoObject* AParent);

    // A new scenario named "Plan".
    TPlan* AddItem() override;
    TPlan* Plans(int Index) const { return Items(Index); }
    TPlan* Plan() const;
    TPlan* Actual() const;
    TPlan* ActualOrPlan() const;
    bool HasPlan() const { return Plan() != nullptr; }
    bool HasActual() const { return Actual() != nullptr; }
    bool IsRuvelo() const { return HasPlan() && HasActual(); }
    void LockAll(bool Value);

    // Item 0 the Plan and item 1 (made from a copy of the Plan when asked
    // for and missing) the Actual.
    void Normalise(bool EnsureBothExist);
    // One scenario is "Farm"; of two, "Plan" and "Actual".
    void UpdateNames();
    void CopyActualToPlan();
    void CopyPlanToActual();

    // The largest pasture cover of any scenario's model run (each runs when
    // out of date); the largest daily growth rate of any scenario's
    // displayed farm periods.
    float MaxCover() const;
    float MaxPGR() const;

private:
    void UpdateCurrentIsNull();
};
