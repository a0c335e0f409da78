#pragma once

#include "pasture/model/FarmDay.h"
#include "pasture/periods/ModelPeriodList.h"
#include "pasture/periods/Pools.h"

#include <vector>

class TPlan;

// A plan's daily pasture model. From the plan's farm periods (the stock's
// demand; the land, growth rates and targets of the blocks) it simulates the
// green, dead and stem pasture of the grazed area day by day, lets the stock
// graze it, resets it to measured covers and bends the recorded days
// through them. It answers the covers, growth, decay and demand met of each
// period, and the growth rates that reproduce the measurements, which go
// back to the blocks.
//
// The model is the hook of its period list: reading the periods while they
// are out of date runs it. A run writes no undo step and raises no change:
// it keeps the undo log from ratifying and the farm suspended meanwhile. In
// long-term mode the year repeats from 3000 kg DM per ha until the plan is
// sustainable or ten cycles have run, and then once more.
//
// It is not part of the farm's document: nothing of it is stored or undone,
// and it draws no identifier, so that making a plan leaves the identifiers
// of what follows as they were.
class TPastureModel
{
public:
    explicit TPastureModel(TPlan* APlan);
    ~TPastureModel();
    TPastureModel(const TPastureModel&) = delete;
    TPastureModel& operator=(const TPastureModel&) = delete;

    TPlan* Plan() const { return FPlan; }

    TModelPeriodList& Periods() { return FPeriods; }
    // The daily records; the model runs first when its periods are out of
    // date.
    const TFarmDayList& Days();
    // The control at the start of the last cycle; the model runs first
    // when its periods are out of date.
    float FinalControl();
    // The cycles of the last run, 1 in short-term mode, none when nothing
    // grazes; the model runs first when its periods are out of date.
    int Cycles();

    // The control pasture can keep at the mass Total in spring: 1 up to
    // PToggleMin, nothing from PToggleMax, in a straight line between.
    static float ControlLimit(float Total);
    // Moves at most 1000 kg DM per ha a day from green to stem, from stem to
    // dead and out of dead, each pool above its target giving its excess.
    static void MovePools(TPools& Mass, const TPools& Target);
    // The share of the ME demand eaten; 1 without demand, and 1 from just
    // above 0.99.
    static float DemandMetOf(float Intake, float Demand);

private:
    // What the daily pass needs of a model period, worked out once a run.
    struct TPeriodInfo
    {
        TModelPeriod* Period = nullptr;
        int Start = 0;
        int Days = 0;
        int DayOfYear = 0;
        int Month = 0;
        int MonthCode = 0;
        int HalfMonth = 0;
        bool StartsOnFirst = false;
        // Mean grazed area, ha.
        float Area = 0;
        // Start qualities by pool, MJ ME per kg DM.
        TPools Quality;
        // ME demand per head and day by pool, none below 0.
        TPools Demand;
        // The stock's accessibility per head and day at the start and end.
        float AccessStart = 0;
        float AccessFinish = 0;
        // What the crops that end with the period, handing their area back,
        // add to the cover per grazed ha the next period starts from, kg DM
        // per ha (less than nothing when they leave less than the pasture
        // has); set by each pass.
        float HandBack = 0;
    };

    // The hook of the periods.
    void RunPastureModel();
    // False when no period has grazed area, so that there was nothing to
    // simulate.
    bool Run(TPlan& APlan);
    void BuildPeriods(TPlan& APlan);
    void SetUpPastures(TPlan& APlan);
    void SetUpDemand(TPlan& APlan);
    void ClearNoDemandPeriods();
    void IndexPeriods();
    void IndexCoverEvents(TPlan& APlan);
    // The latest assessment with enough cover before the day, else the day
    // before the run.
    int PreviousAssessment(int Day) const;
    void RunCycles(TPlan& APlan);
    void TakeResults(TPlan& APlan);

    // The daily pass.
    void RunPass(bool UsePeriodRate);
    void RunPeriod(TPeriodInfo& Info, bool UsePeriodRate);
    void GrazeDay(const TPeriodInfo& Info, int Day);
    void UpdateControl(const TPeriodInfo& Info);
    void GrowDay(const TPeriodInfo& Info, int Day, bool UsePeriodRate);

    float FInitCover = 0;
    float FInitPctGreen = 0;
    float FInitPctDead = 0;
    float FInitControl = 0;
    float FControlled = 0;
    float FFinalControl = 0;
    TPools FMass;
    TPools FMassTemp;
    float FDecay = 0;
    float FEaten = 0;
    float FEatenStdDM = 0;
    TPools FTarget2;
    float FDeficit = 0;
    float MEIntakeSum = 0;
    float MEDemandSum = 0;
    int FCycles = 0;
    TPlan* FPlan;
    TModelPeriodList FPeriods;
    TFarmDayList FDays;
    std::vector<TPeriodInfo> FInfo;
    // By day of the run: the cover of the first assessment of the day when
    // it has enough cover, else below 0.
    std::vector<float> FAssessed;
    // The days of the run with an assessment of enough cover, in order.
    std::vector<int> FAssessedDays;
    int FRunStart = 0;
};
