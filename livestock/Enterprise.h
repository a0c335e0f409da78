#pragma once

#include "core/app/DefaultColors.h"
#include "core/undo/FarmObject.h"
#include "livestock/Species.h"

#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

class TEntExclusions;
class TFarmPeriodList;
class TMatingPeriodGroup;
class TMob;
class TMobList;
class TMonthPeriodList;
class TPeriodList;
class TStockFinancialPeriodList;

// The livestock business of one species in a scenario: it owns the mobs of
// that species. A plan normally has one enterprise per species, named after
// it, but may hold several of one species.
class TEnterprise : public TFarmObject
{
public:
    explicit TEnterprise(TUndoObject* AParent = nullptr);
    ~TEnterprise() override;

    // "[", the plan's caption, "] " and the name.
    QString Caption() override;
    bool CanScale() override { return true; }
    QChar Code() const override { return QLatin1Char('E'); }
    // The result lists, the first mob's money and the mating tallies are out
    // of date.
    void NotifyChange() override;
    // A rename keeps the transfers that name this enterprise: the events at
    // their other ends take the new name. A transfer whose other end lies in
    // a farm that is not open would break: the user is asked first (only
    // warned while merging), and Cancel keeps the old name.
    void SetName(const QString& Value) override;

    TMobList& Mobs() const { return *FMobs; }
    TEntExclusions& Exclusions() const { return *FExclusions; }
    // The mobs' results gathered by month, each list rebuilt when read
    // after a change: the stock in farm periods, in total and by stock
    // class (split where a mob's stock periods start or end); the money;
    // each month's sales and purchases; the matings by the month their
    // young are weaned (all, hogget and adult matings).
    TFarmPeriodList& Periods() const { return *FPeriods; }
    // The mobs' stock money by month, added side by side.
    TStockFinancialPeriodList& FinancialPeriods() const { return *FFinancialPeriods; }
    TMonthPeriodList& MonthPeriods() const { return *FMonthPeriods; }
    TMatingPeriodGroup& MatingPeriods() const { return *FMatingPeriods; }

    // Not stored: read back from the first mob.
    TSpecies Species() const { return FSpecies; }
    void SetSpecies(TSpecies Value) { FSpecies = Value; }
    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool Value) { FExpanded = Value; }
    bool Importing() const { return FImporting; }
    void SetImporting(bool Value) { FImporting = Value; }
    // 0 unassigned, 1 breeding, 2 finishing, 3 breeding and finishing,
    // 4 grazers or contract, 5 stud, 6 finishing bulls.
    int Category() const { return FCategory.Value(); }
    void SetCategory(int Value) { FCategory.SetValue(Value); }
    // Undone with the enterprise, but a change notifies nobody.
    bool VantoroShow() const { return FVantoroShow.Value(); }
    void SetVantoroShow(bool Value) { FVantoroShow.SetValue(Value); }
    // While reading and while the list names a new enterprise: a rename
    // then checks no transfers.
    bool Loading() const { return FLoading; }
    void SetLoading(bool Value) { FLoading = Value; }
    bool Merging() const { return FMerging; }

    // The enterprise's colour in the list of enterprises, by its place there:
    // one of eight, again from the ninth.
    TRgbColor VantoroColor() const;
    // Links its mobs' transfers again: its arrivals are marked, the
    // departures of every mob of the open farms update the arrivals they
    // lead to, and an arrival that no departure updated and whose source
    // lies in an open farm's run goes.
    void ResolveTransfers();

    // Some mob is not empty.
    bool AnyStock();
    // Some mob has a mating mated or weaned within the run.
    bool IsBreeding();
    // Some mob is pregnant or lactating at the start or the end of the
    // month.
    bool IsBreedingByMonth(int Code);
    // Every mob's year extended, then the exclusions'.
    void Extend(int AMonths);
    // The mobs of AEnt copied in, with the links between them (other mobs,
    // matings' weaning mobs); AEnt then takes this enterprise's name, so
    // that the transfers naming it follow. The caller deletes AEnt.
    void MergeFrom(TEnterprise& AEnt);
    // The mobs that AMob could age into next year, each with its name with
    // the plan: of a like class, mixed-age for a mixed-age AMob, else older
    // or mixed-age (not mixed-age below 6 months of age).
    void FillAgeingList(std::vector<std::pair<QString, TMob*>>& Items, TMob* AMob);
    // The offspring that died or were weaned early, counted against each
    // mating from the mobs' sales, deaths and transfers out; kept until the
    // next change.
    void UpdateMatingTallies();
    bool TallyIntact() const { return FTallyIntact; }
    // The product of the stock on the farm in a month: wool shorn and grown,
    // velvet and carcass weight gained, kg.
    float TotalProduct(int Code);
    // The most animals one count holds.
    static constexpr std::int32_t MaxCount = std::numeric_limits<std::int32_t>::max();
    // Scales every mob's opening, acquisitions, number rules and matings by
    // Factor; each kind of death keeps its year's total times Factor,
    // rounded half to even. A count that would pass MaxCount is held there:
    // ask ScalesWithinRange first.
    void Scale(float Factor);
    // The most animals any count of the enterprise holds: an opening, an
    // event, a mating's figure, a year's deaths of a kind.
    double LargestStoredCount();
    // The most animals its mobs' runs count in one period, a mob with its
    // young at foot; it runs the mobs that are out of date. Infinity when a
    // run cannot count them.
    double LargestRunCount();
    // The larger of the two.
    double LargestCount() { return std::max(LargestStoredCount(), LargestRunCount()); }
    // Whether every count the enterprise would hold after Scale(Factor),
    // and every count its run would make, stays within the head count's
    // limit: counts scale with the animals they count.
    bool ScalesWithinRange(float Factor);
    // Every result list of the enterprise and of its mobs out of date.
    void TouchAll();
    // The enterprise's own result lists out of date, as a change below it
    // marks them, without telling the parents: for a run that restated its
    // mobs.
    void TouchResults();
    // The money of every mob, then the enterprise's, out of date.
    void TouchFinancial();
    // The sets of the enterprise's lists, then of its mobs' events and lists.
    void RefreshSets();

    // The identifier (files after 6302), the name, the mobs, the show flag
    // (after 6131), the category, exclusions and two reserved integers
    // (after 6305). The reserved areas of 6326 to 6404 are skipped and
    // written only for 6.3.71. The species is the first mob's.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;
    void SaveSnapshot() override;
    void Purge(TDateTime Before) override;
    void Undo(TDateTime BackTo) override;

private:
    // LargestRunCount of this enterprise's own runs.
    double RunCount();
    // The hooks of the result lists.
    void RunFarmPeriods(TPeriodList* Sender);
    void RunFinancialPeriods(TPeriodList* Sender);
    void RunMonthPeriods(TPeriodList* Sender);
    void RunMatingPeriods(TPeriodList* Sender);

    // Before the mobs, so that they outlive them: a mob's change reaches
    // them.
    std::unique_ptr<TFarmPeriodList> FPeriods;
    std::unique_ptr<TStockFinancialPeriodList> FFinancialPeriods;
    std::unique_ptr<TMonthPeriodList> FMonthPeriods;
    std::unique_ptr<TMatingPeriodGroup> FMatingPeriods;
    std::unique_ptr<TMobList> FMobs;
    TUndoBoolean FVantoroShow;
    TUndoInteger FCategory;
    std::unique_ptr<TEntExclusions> FExclusions;
    TUndoInteger FFutureExpansion1;
    TUndoInteger FFutureExpansion2;
    TSpecies FSpecies = spSheep;
    bool FExpanded = false;
    bool FImporting = false;
    bool FTallyIntact = false;
    bool FLoading = false;
    bool FMerging = false;
};
