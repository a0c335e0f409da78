#pragma once

#include <memory>
#include <utility>

class TFarm;
class TPlan;
class TStream;
class TUndoObject;

// The parts of a farm whose classes live in the model libraries above the
// core (pasture, finance, events, livestock).
enum TFarmPart
{
    fpUtilisations,
    fpExpenses,
    fpDairyShares,
    fpPastures,
    fpFeeds,
    fpSchedules,
    fpDressingOut,
    fpBirthSpreads,
    fpTaxYears,
    fpMilkContracts,
    fpExclusions,
    fpPartCount
};

// The stored parts of a plan whose classes live above the core.
enum TPlanPart
{
    ppBlocks,
    ppCover,
    ppEnterprises,
    ppSupps,
    ppQA,
    ppAccounts,
    ppOverseer,
    ppPartCount
};

// What the farm document needs of the model libraries above it.
//
// The farm and its plans own parts whose classes the core cannot name: the
// core only depends on what lies below it. The model installs one
// implementation of this interface at start-up (SetFarmServices). The farm
// creates those parts through it, streams, snapshots and undoes them as
// undoable objects, and asks it for the steps of its own algorithms that
// reach into them. Each typed accessor of such a part (TFarm::Feeds and the
// like) is defined in the library of the part's class.
class IFarmServices
{
public:
    virtual ~IFarmServices() = default;

    // A new, empty part with the farm or plan as parent.
    virtual std::unique_ptr<TUndoObject> CreatePart(TFarmPart Part, TFarm& Farm) = 0;
    virtual std::unique_ptr<TUndoObject> CreatePart(TPlanPart Part, TPlan& Plan) = 0;

    // The parts' share of a new empty farm (TFarm::Clear).
    virtual void ClearFarm(TFarm& Farm) = 0;
    // A part gets its default content: a part that a file older than the
    // part's version does not hold, and the price schedules of a new farm.
    virtual void SetDefault(TFarm& Farm, TFarmPart Part) = 0;
    // The milk price years that files 6325 to 6353 hold in place of milk
    // contracts, filed into contracts.
    virtual void ReadOldMilkPriceYears(TFarm& Farm, TStream& Stream) = 0;
    // Files before 6123 hold no target: it is made from the general
    // settings' ranges and the Plan scenario's covers.
    virtual void ConvertTarget(TFarm& Farm) = 0;
    // A farm holding a Plan and an Actual begins its schedules with the
    // automatic schedule.
    virtual void EnsureAutoPrice(TFarm& Farm) = 0;
    // Files before 6302 kept the local prices in each schedule: the farm
    // takes those of the Actual's schedule (else the first schedule's), and
    // every schedule drops its own.
    virtual void MoveScheduleLocalPrices(TFarm& Farm) = 0;
    // The last steps of reading a farm.
    virtual void AfterRead(TFarm& Farm) = 0;
    // Some block of some plan holds a crop.
    virtual bool AnyCrops(TFarm& Farm) = 0;

    // The plan has blocks or enterprises.
    virtual bool PlanHasContent(TPlan& Plan) = 0;
    // The parts' share of TPlan::Clear.
    virtual void ClearPlan(TPlan& Plan) = 0;
    // The conversions of older layouts that follow a plan's read.
    virtual void AfterReadPlan(TPlan& Plan) = 0;
    // Files before 6112: every plan resolves its references to feeds,
    // pastures and schedules, and the cover targets of the general settings
    // become the Plan scenario's cover events and initial cover.
    virtual void ConvertOldPlans(TFarm& Farm) = 0;
    // Marks every result of the plan's parts out of date.
    virtual void TouchPlan(TPlan& Plan) = 0;
    // Rebuilds the sets of the plan's result lists after the display moved.
    virtual void RefreshPlanSets(TPlan& Plan) = 0;
    // The pasture cover (kg DM/ha) at the start of the plan's first model
    // period and at the finish of its last, running the model when needed.
    virtual std::pair<float, float> ModelStartFinishCover(TPlan& Plan) = 0;
    // The largest adjusted pasture growth rate, daily per grazed hectare, at
    // the start or finish of the whole-farm farm periods of a month.
    virtual float MaxAdjustedGrowthRate(TPlan& Plan, int MonthCode) = 0;
};

// The installed services; a farm cannot be made without them.
IFarmServices& FarmServices();
// Installs Services (nullptr removes them) and returns what was installed.
IFarmServices* SetFarmServices(IFarmServices* Services);
