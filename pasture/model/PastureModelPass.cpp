// The daily pass of the pasture model: every day of the run, period by
// period, the stock graze, the control of the pasture follows the spring
// cover, the pasture grows and turns from green to stem to dead towards the
// day's target make-up, the day is recorded, and a measured cover resets the
// mass. All masses are per grazed ha.

#include "pasture/model/GrowthResponse.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/Diet.h"
#include "pasture/periods/Pools.h"

#include <algorithm>

namespace {

// The half-months in which spring cover can take pasture out of control:
// the first of January and September to December.
constexpr int FirstJanuaryHalf = 1;
constexpr int FirstSeptemberHalf = 17;
constexpr int LastDecemberHalf = 24;

// The mean quality of Mass; standard DM's when there is no mass.
float MeanQuality(const TPools& Mass, const TPools& Quality)
{
    const float total = Mass.Total();
    if (total <= 0)
        return StdMJPerKg;
    TPools energy;
    energy.AssignProduct(Mass, Quality);
    return energy.Total() / total;
}

} // namespace

void TPastureModel::RunPass(bool UsePeriodRate)
{
    // A shortfall is carried from day to day within a month only.
    FDeficit = 0;
    int month = 0;
    for (TPeriodInfo& info : FInfo) {
        if (info.MonthCode != month) {
            FDeficit = 0;
            month = info.MonthCode;
        }
        RunPeriod(info, UsePeriodRate);
    }
}

void TPastureModel::RunPeriod(TPeriodInfo& Info, bool UsePeriodRate)
{
    Info.HandBack = 0;
    TModelPeriod& period = *Info.Period;
    TModelData& data = period.Data();
    TFeedData& feed = data.Feed();
    TPastureData& pasture = data.Pasture();
    const float area = Info.Area;
    if (area <= 0) {
        // Nothing grazes: any demand goes unmet, and the pasture that comes
        // back to grazing starts from nothing.
        if (period.Start().Demand().TotalTotal() + period.Finish().Demand().TotalTotal() != 0) {
            period.SetDemandMet(0);
            feed.Deficit().CopyFrom(feed.DMNet());
        } else {
            period.SetDemandMet(1);
            feed.Deficit().SetAllTotals(0);
        }
        FMass.Clear();
        FControlled = 1;
        period.Start().SetControlled(1);
        period.Finish().SetControlled(1);
        return;
    }

    FDecay = 0;
    FEaten = 0;
    FEatenStdDM = 0;
    MEIntakeSum = 0;
    MEDemandSum = 0;
    period.Start().SetControlled(FControlled);
    pasture.GreenCover().Start().SetTotal(area * FMass.Green());
    pasture.DeadCover().Start().SetTotal(area * FMass.Dead());
    pasture.StemCover().Start().SetTotal(area * FMass.Stem());

    for (int day = 0; day < Info.Days; ++day) {
        GrazeDay(Info, day);
        UpdateControl(Info);
        GrowDay(Info, day, UsePeriodRate);
        const int date = Info.Start + day;
        const int index = date - FRunStart;
        if (index >= 0 && index < static_cast<int>(FAssessed.size())) {
            const float cover = FAssessed[static_cast<std::size_t>(index)];
            if (cover >= 0) {
                FDays.ApplyCoverEvent(date, cover, PreviousAssessment(date));
                FMass.SetTotal(cover);
            }
        }
    }

    period.Finish().SetControlled(FControlled);
    pasture.GreenCover().Finish().SetTotal(area * FMass.Green());
    pasture.DeadCover().Finish().SetTotal(area * FMass.Dead());
    pasture.StemCover().Finish().SetTotal(area * FMass.Stem());

    const float met = DemandMetOf(MEIntakeSum, MEDemandSum);
    period.SetDemandMet(met);
    const auto days = static_cast<float>(Info.Days);
    period.SetDecay(FDecay / days);
    period.SetEaten(FEaten / days);
    period.SetEatenStdDM(FEatenStdDM / days);
    const TCompoundField& net = feed.DMNet();
    feed.Deficit().SetTotal((1 - met) * net.Total());
    feed.Deficit().Start().SetTotal((1 - met) * net.Start().Total());
    feed.Deficit().Finish().SetTotal((1 - met) * net.Finish().Total());
    feed.Decay().SetAllTotals(area * FDecay);

    // Crops ending today hand their area back with what they leave on it;
    // the next period starts with the cover so mixed, over both areas.
    const float cropArea = period.CropResidualArea();
    if (cropArea > 0 && area + cropArea > 0) {
        const float before = FMass.Total();
        FMass.SetTotal((area * before + period.CropResidualTot()) / (area + cropArea));
        Info.HandBack = FMass.Total() - before;
    }
}

void TPastureModel::GrazeDay(const TPeriodInfo& Info, int Day)
{
    TModelPeriod& period = *Info.Period;
    const float number = period.Number();
    const auto days = static_cast<float>(Info.Days);
    const float b = (static_cast<float>(Day) + 0.5f) / days;
    const float access = (1 - b) * Info.AccessStart + b * Info.AccessFinish;
    float green = 1;
    if (period.CtrlPct().Green() > 0 && FMass.Total() > 0)
        green = FMass.PctGreen() / period.CtrlPct().Green();

    const TPools& demand = Info.Demand;
    const float wanted = demand.Total();
    if (number < 0 || wanted <= 0)
        return;

    // What the stock could eat: the pools in the proportion of their demand
    // and mass, as much as the mass and the stock's reach allow.
    TDiet potential;
    potential.DM().AssignProduct(demand, FMass);
    potential.DM().FixNegatives();
    potential.DM().SetTotal(FMass.Total() * access * green);
    potential.ME().AssignProduct(potential.DM(), Info.Quality);
    potential.ME().FixNegatives();
    const float quality = potential.QualTotal();

    const float minCover = quality > 0 && access > 0 ? wanted / (access * quality) : 0;
    TPastureData& pasture = period.Data().Pasture();
    if (Day == 0) {
        period.Start().SetMinCover(minCover);
        pasture.MinCover().Start().SetTotal(minCover * period.Data().GrazeArea(ppStart));
    }
    if (Day == Info.Days - 1) {
        period.Finish().SetMinCover(minCover);
        pasture.MinCover().Finish().SetTotal(minCover * period.Data().GrazeArea(ppFinish));
    }

    // Today's demand and what went short earlier in the month.
    const float owed = wanted + FDeficit;
    const float available = potential.ME().Total();
    TDiet eaten = potential;
    if (available >= owed && available != 0) {
        eaten.ME().ScaleBy(owed / available);
        eaten.DM().ScaleBy(owed / available);
        FDeficit = 0;
    } else {
        FDeficit += wanted - eaten.ME().Total();
    }

    MEIntakeSum += eaten.ME().Total() * number;
    MEDemandSum += wanted * number;
    FEaten += eaten.DM().Total() * number;
    FEatenStdDM += eaten.ME().Total() * number / StdMJPerKg;
    TPools grazed = eaten.DM();
    grazed.ScaleBy(number);
    FMass.SubtractPools(grazed);
}

void TPastureModel::UpdateControl(const TPeriodInfo& Info)
{
    const int half = Info.HalfMonth;
    // Control can only fall with the cover here; it comes back on
    // 1 September.
    if (half == FirstJanuaryHalf || (half >= FirstSeptemberHalf && half <= LastDecemberHalf))
        FControlled = std::min(FControlled, ControlLimit(FMass.Total()));
    if (half == FirstSeptemberHalf && Info.StartsOnFirst)
        FControlled = 1;
}

void TPastureModel::GrowDay(const TPeriodInfo& Info, int Day, bool UsePeriodRate)
{
    TModelPeriod& period = *Info.Period;
    TFarmDay* record = FDays.ByDate(Info.Start + Day);
    if (!record)
        return;
    const float rate = UsePeriodRate ? period.PGRWithN() : record->GrowthRate2() + record->NBoost();
    const float growth =
        DailyGrowthFromRate(Info.DayOfYear + Day, Info.Month, FMass.Green(), FMass.Total(), rate);

    const float before = FMass.Total();
    const float greenBefore = FMass.Green();
    const float qualityBefore = MeanQuality(FMass, Info.Quality);

    FMass.SetGreen(FMass.Green() + growth);
    const float total = FMass.Total();
    const float targetGreen = total * period.TargetGreen2(Day, FControlled);
    const float targetStem = total * period.TargetStem2(Day, FControlled);
    FTarget2.SetPools(targetGreen, targetStem, total - targetGreen - targetStem);
    MovePools(FMass, FTarget2);

    const float after = FMass.Total();
    const float lost = before + growth - after;
    FDecay += lost;

    record->SetQualityPre(qualityBefore);
    record->SetQualityPost(MeanQuality(FMass, Info.Quality));
    record->SetCoverPre1(before);
    record->SetCoverPost2(after);
    record->SetGrowthRate1(period.PGR());
    record->SetNBoost(period.NGR());
    record->SetNetGrowth2(after - before);
    if (before > 0) {
        record->SetGreenPct(greenBefore / before);
        record->SetDecayPct(std::max(lost / before, 0.0f));
    } else {
        record->SetDecayPct(0);
    }
}
