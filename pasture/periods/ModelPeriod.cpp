/*
 * Gives the period's colour and its target shares of green and stem, blending controlled and
 * uncontrolled pasture by AControlled. One pair of targets uses fixed compositions, the other
 * moves from the start point to the finish point.
 */
#include "pasture/periods/ModelPeriod.h"

TModelPeriod::TModelPeriod(TPeriodList* AParent)
    : TDataPeriod(AParent), FFinish(this), FStart(this), FMean(this), FSupply(this), FPasture(this),
      FSupplement(this), FDemand(this)
{}

TRgbColor TModelPeriod::Color() const
{
    return Feasible() ? TRgbColor{0, 0, 255} : TRgbColor{255, 0, 0};
}

float TModelPeriod::TargetGreen1(int, float AControlled) const
{
    // A control of 0.75 with 80 and 40 per cent green gives (60 + 10) / 100 = 0.7.
    return (AControlled * FCtrlPct.Green() + (1 - AControlled) * FUnCtrlPct.Green()) / 100;
}

float TModelPeriod::TargetStem1(int, float AControlled) const
{
    return (AControlled * FCtrlPct.Stem() + (1 - AControlled) * FUnCtrlPct.Stem()) / 100;
}

float TModelPeriod::Target2(int Day, float AControlled, float (TPastureGSD::*Pool)() const) const
{
    const int days = Days();
    // Half a day is added to take the day at its middle: day 0 of 10 gives 0.05. With no days the
    // start point stands.
    const float a = days > 0 ? (static_cast<float>(Day) + 0.5f) / static_cast<float>(days) : 0;
    const float start = AControlled * (FStart.Ctrl().*Pool)() + (1 - AControlled) * (FStart.UnCtrl().*Pool)();
    const float finish =
        AControlled * (FFinish.Ctrl().*Pool)() + (1 - AControlled) * (FFinish.UnCtrl().*Pool)();
    return (1 - a) * start + a * finish;
}

float TModelPeriod::TargetGreen2(int Day, float AControlled) const
{
    return Target2(Day, AControlled, &TPastureGSD::Green);
}

float TModelPeriod::TargetStem2(int Day, float AControlled) const
{
    return Target2(Day, AControlled, &TPastureGSD::Stem);
}
