/*
 * Supplies the concrete classes of the farm's and plan's parts, and the steps that must reach into
 * pasture, livestock and finance data to clear, default or convert a farm. Parts are made through
 * two tables indexed by enumeration value. The conversions move data that older files kept in the
 * general settings, the Plan scenario or the schedules to where it is kept now, so each reads its
 * source before anything clears it. Callers reach these services through the pointer that
 * TFarmModel installs, so a TFarmModel must be alive while they are used.
 */
#include "finance/FarmModelServices.h"

#include "core/Calendar.h"
#include "core/Farm.h"
#include "core/FileVersion.h"
#include "core/General.h"
#include "core/LocalPrices.h"
#include "core/MonthCode.h"
#include "core/Plan.h"
#include "core/Target.h"
#include "events/BirthSpread.h"
#include "finance/AccountList.h"
#include "finance/DairyShare.h"
#include "finance/DressingOut.h"
#include "finance/Expenses.h"
#include "finance/MilkContracts.h"
#include "finance/Price.h"
#include "finance/QAIssueList.h"
#include "finance/TaxYears.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Exclusions.h"
#include "pasture/BlockList.h"
#include "pasture/CoverData.h"
#include "pasture/FeedList.h"
#include "pasture/OverseerPlanFields.h"
#include "pasture/Pasture.h"
#include "pasture/SupplementList.h"
#include "pasture/Utilisation.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

// The class of each part, in the order of the parts' enumerations.
const std::array<TUndoClass, fpPartCount> FarmPartClasses = {
    ClassOf<TUtilisationList>(),  // fpUtilisations
    ClassOf<TExpensesList>(),     // fpExpenses
    ClassOf<TDairyShareList>(),   // fpDairyShares
    ClassOf<TPastureList>(),      // fpPastures
    ClassOf<TFeedList>(),         // fpFeeds
    ClassOf<TPriceList>(),        // fpSchedules
    ClassOf<TDressingOut>(),      // fpDressingOut
    ClassOf<TBirthSpreadList>(),  // fpBirthSpreads
    ClassOf<TTaxYearList>(),      // fpTaxYears
    ClassOf<TMilkContractList>(), // fpMilkContracts
    ClassOf<TExclusions>(),       // fpExclusions
};

// Indexed by the value of TPlanPart, as the table above is by TFarmPart. Every entry has the same
// type, so two swapped lines still compile and would create the wrong class for both parts.
const std::array<TUndoClass, ppPartCount> PlanPartClasses = {
    ClassOf<TBlockList>(),          // ppBlocks
    ClassOf<TCoverData>(),          // ppCover
    ClassOf<TEnterpriseList>(),     // ppEnterprises
    ClassOf<TSupplementList>(),     // ppSupps
    ClassOf<TQAIssueList>(),        // ppQA
    ClassOf<TAccountList>(),        // ppAccounts
    ClassOf<TOverseerPlanFields>(), // ppOverseer
};

// The code of the month of calendar month Month in the run's first twelve
// months; 0 when the run is shorter.
int FirstYearCode(const TMonthRange& Run, int Month)
{
    const TMonthList& months = Run.Months();
    // Stopping at twelve keeps the answer in the run's first year; a longer run meets the same
    // calendar month again. In a run from July, month 6 is found at index 11.
    for (int i = 0; i < std::min(12, months.Count()); ++i)
        if (months.Months(i)->Month() == Month)
            return months.Months(i)->Code();
    return 0;
}

} // namespace

std::unique_ptr<TUndoObject> TFarmModelServices::CreatePart(TFarmPart Part, TFarm& Farm)
{
    // The part gets the farm as its parent. A value beyond the table makes at() throw
    // std::out_of_range instead of calling a stray entry.
    return FarmPartClasses.at(static_cast<std::size_t>(Part))(&Farm);
}

std::unique_ptr<TUndoObject> TFarmModelServices::CreatePart(TPlanPart Part, TPlan& Plan)
{
    return PlanPartClasses.at(static_cast<std::size_t>(Part))(&Plan);
}

void TFarmModelServices::ClearFarm(TFarm& Farm)
{
    Farm.Exclusions().Clear();
    Farm.Feeds().Clear();
    Farm.Pastures().Clear();
    Farm.Schedules().Clear();
    // The clear must come before the built-in years are added; the other way round the list would
    // end up empty.
    Farm.TaxYears().Clear();
    Farm.TaxYears().AddDefaultYears();
}

void TFarmModelServices::SetDefault(TFarm& Farm, TFarmPart Part)
{
    // Only these four parts have a default. Asking for another, such as fpFeeds, throws instead of
    // leaving the part silently unchanged.
    switch (Part) {
    case fpUtilisations:
        LoadDefaultUtilisations(Farm.Utilisations());
        return;
    case fpDairyShares:
        Farm.DairyShares().AddDefaultScheme();
        return;
    case fpSchedules:
        LoadDefaultSchedules(Farm);
        return;
    case fpTaxYears:
        Farm.TaxYears().AddDefaultYears();
        return;
    default:
        throw std::invalid_argument("the farm part has no default content");
    }
}

void TFarmModelServices::ReadOldMilkPriceYears(TFarm& Farm, TStream& Stream)
{
    Farm.MilkContracts1().ReadAndOrganisePriceYears(Stream);
}

void TFarmModelServices::ConvertTarget(TFarm& Farm)
{
    TTarget& target = Farm.Target();
    const TGeneral& general = Farm.General();
    const TMonthRange& run = Farm.OwnCalendar()->Run();
    TPlan* plan = Farm.Plans().Plan();

    // The general settings hold thirteen ranges: index 0 is the month before the run, 1 to 12 its
    // first months. For a run from July, index 0 goes to June, 1 to July and 12 to the next June.
    const int before = PrevMonthCode(run.Start1Code());
    target.SetRangeAbove(before, general.NewRangeAbove(0));
    target.SetRangeBelow(before, general.NewRangeBelow(0));
    // Without a Plan scenario the ranges are still converted, and only the covers are left out.
    if (plan)
        target.SetTargetCover(before, plan->Blocks().InitialCover());

    const TMonthList& months = run.Months();
    // The settings count months from 1 and the run's list from 0, hence i - 1. A run of fewer than
    // twelve months ends the loop early, and the settings beyond it are not used.
    for (int i = 1; i <= std::min(12, months.Count()); ++i) {
        const int code = months.Months(i - 1)->Code();
        target.SetRangeAbove(code, general.NewRangeAbove(i));
        target.SetRangeBelow(code, general.NewRangeBelow(i));
        // A month without a measured cover would take the pasture model's
        // finishing cover, which comes with the pasture model.
        if (plan && plan->Cover().Events().AnyByEndMonth(code, 0))
            target.SetTargetCover(code, plan->Cover().Events().CoverByEndMonth(code, 0));
    }
    // Has to follow the loop, which still reads the measured covers from these events.
    if (plan)
        plan->Cover().Clear();
}

void TFarmModelServices::EnsureAutoPrice(TFarm& Farm)
{
    Farm.Schedules().EnsureAutoPriceExists();
}

void TFarmModelServices::MoveScheduleLocalPrices(TFarm& Farm)
{
    TPriceList& schedules = Farm.Schedules();
    const TPrice* source = nullptr;
    // The first schedule is tried only when there is no Actual plan. An Actual without a schedule
    // leaves the source null, and the farm's prices then stay as they are.
    if (TPlan* actual = Farm.Plans().Actual())
        source = actual->Schedule();
    else if (schedules.Any())
        source = schedules.Prices(0);
    if (source && source->LocalPrices())
        Farm.Prices().CopyFrom(*source->LocalPrices());
    // Freed after the copy, because the source is normally one of these schedules and its local
    // prices would be gone. Schedules that were not the source lose theirs too.
    for (int i = 0; i < schedules.Count(); ++i)
        schedules.Prices(i)->FreeLocalPrices();
}

void TFarmModelServices::AfterRead(TFarm& Farm)
{
    Farm.Feeds().SortByFeedClass();
}

bool TFarmModelServices::AnyCrops(TFarm&)
{
    // Crops grow on blocks, and no plan can hold a block yet.
    return false;
}

bool TFarmModelServices::PlanHasContent(TPlan& Plan)
{
    // Cover assessments alone do not count as content, although ClearPlan removes them as well.
    return Plan.Blocks().Any() || Plan.Enterprises().Any();
}

void TFarmModelServices::ClearPlan(TPlan& Plan)
{
    Plan.Blocks().Clear();
    Plan.Cover().Clear();
    Plan.Enterprises().Clear();
}

void TFarmModelServices::AfterReadPlan(TPlan& Plan)
{
    if (ReadingFileVersion < 6384)
        Plan.Blocks().ConvertCovers();
}

void TFarmModelServices::ConvertOldPlans(TFarm& Farm)
{
    TPlan* plan = Farm.Plans().Plan();
    if (!plan)
        return;
    const TGeneral& general = Farm.General();
    const TMonthRange& run = Farm.OwnCalendar()->Run();
    for (int month = 1; month <= 12; ++month) {
        // A target of 0 or less counts as not set and makes no event. A month that a short run
        // does not reach has code 0 and is skipped too, since there is no date to put the event
        // on.
        const float cover = general.TargetEndCoverM(month);
        const int code = FirstYearCode(run, month);
        if (cover > 0 && code)
            plan->Cover().Events().FindOrCreateOn(static_cast<int>(MonthEndDate(code)))->SetBestCover(cover);
    }
    // The start target is looked up by calendar month: a run from July takes entry 7. A value of 0
    // or less leaves the blocks' initial cover alone.
    if (const float start = general.TargetStartCoverM(run.Start1Month()); start > 0)
        plan->Blocks().SetInitialCover(start);
}

void TFarmModelServices::TouchPlan(TPlan&)
{
    // The plan's result lists (farm, month, mating and financial periods,
    // the pasture model) come with their classes; until then there is
    // nothing out of date to mark.
}

void TFarmModelServices::RefreshPlanSets(TPlan&)
{
    // As TouchPlan: no result list has sets yet.
}

std::pair<float, float> TFarmModelServices::ModelStartFinishCover(TPlan&)
{
    throw std::logic_error("the pasture model is not built yet");
}

float TFarmModelServices::MaxAdjustedGrowthRate(TPlan&, int)
{
    // Pasture grows on blocks, and no plan can hold a block yet.
    return 0;
}

// FServices is declared before FPrevious, so it is fully built when its address is handed over
// here. Swapping the two members would install an object that is not yet constructed.
TFarmModel::TFarmModel() : FPrevious(SetFarmServices(&FServices)) {}

TFarmModel::~TFarmModel()
{
    // Runs before FServices is destroyed, so the installed pointer does not outlive its object.
    // Nested models must end in reverse order of creation, or an outer one's end would replace the
    // services of one still in use.
    SetFarmServices(FPrevious);
}
