#pragma once

#include "core/FarmServices.h"

// The farm's services as the model gives them: the real part classes of the
// pasture, events, livestock and finance libraries, and the steps of the
// farm's algorithms that reach into them.
class TFarmModelServices : public IFarmServices
{
public:
    std::unique_ptr<TUndoObject> CreatePart(TFarmPart Part, TFarm& Farm) override;
    std::unique_ptr<TUndoObject> CreatePart(TPlanPart Part, TPlan& Plan) override;

    // Exclusions, feeds, pastures and price schedules cleared; the tax years
    // only the built-in ones.
    void ClearFarm(TFarm& Farm) override;
    // The default utilisation schedules, the "No Sharing" scheme, the one
    // schedule "Schedule 1" or the built-in tax years; std::invalid_argument
    // for a part without a default.
    void SetDefault(TFarm& Farm, TFarmPart Part) override;
    void ReadOldMilkPriceYears(TFarm& Farm, TStream& Stream) override;
    // The target of a file before 6123: the month before the run and its
    // first twelve months take the general settings' ranges; the month
    // before, the Plan scenario's initial cover; each month, the cover
    // measured on its last day. The Plan's cover assessments are then
    // cleared: they held targets, not measurements.
    void ConvertTarget(TFarm& Farm) override;
    void EnsureAutoPrice(TFarm& Farm) override;
    // The Actual's schedule, else the first schedule, gives its local
    // prices to the farm; then no schedule keeps its own.
    void MoveScheduleLocalPrices(TFarm& Farm) override;
    // Feeds sorted by class.
    void AfterRead(TFarm& Farm) override;
    bool AnyCrops(TFarm& Farm) override;

    bool PlanHasContent(TPlan& Plan) override;
    // Blocks, cover assessments and enterprises.
    void ClearPlan(TPlan& Plan) override;
    // The blocks' end covers of files before 6384 become cover events.
    void AfterReadPlan(TPlan& Plan) override;
    // The general settings' end-of-month targets of files before 6112 become
    // the Plan's cover events on each month's last day, and its start-of-run
    // target the Plan's initial cover.
    void ConvertOldPlans(TFarm& Farm) override;
    void TouchPlan(TPlan& Plan) override;
    void RefreshPlanSets(TPlan& Plan) override;
    // Needs the pasture model: std::logic_error until it is built.
    std::pair<float, float> ModelStartFinishCover(TPlan& Plan) override;
    float MaxAdjustedGrowthRate(TPlan& Plan, int MonthCode) override;
};

// Installs the model's services for its lifetime and puts back what was
// installed before: made once at the program's start, and by every test
// that makes farms with the real parts.
class TFarmModel
{
public:
    TFarmModel();
    ~TFarmModel();
    TFarmModel(const TFarmModel&) = delete;
    TFarmModel& operator=(const TFarmModel&) = delete;

    TFarmModelServices& Services() { return FServices; }

private:
    TFarmModelServices FServices;
    IFarmServices* FPrevious;
};
