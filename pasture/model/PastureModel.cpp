#include "pasture/model/PastureModel.h"

#include "core/app/QuantityKind.h"
#include "core/app/UserInterface.h"
#include "core/app/UserMessageList.h"
#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/undo/UndoLog.h"
#include "pasture/BlockList.h"
#include "pasture/CoverData.h"
#include "pasture/Feed.h"
#include "pasture/Pasture.h"
#include "pasture/SupplementList.h"
#include "pasture/model/ModelError.h"
#include "pasture/model/PastureToggle.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/periods/Pools.h"

#include <algorithm>
#include <map>
#include <optional>

namespace {

// The cover every long-term run starts from, kg DM per ha.
constexpr float LongTermStartCover = 3000;
// A long-term run stops repeating the year after this many cycles at most,
// then runs one more.
constexpr int MaxCyclesBeforeLast = 10;

// One block's land in the model: its pasture type and its periods' days and
// grazed areas in date order.
struct TBlockLand
{
    TBlock* Block = nullptr;
    TPasture* Pasture = nullptr;
    std::vector<int> Ends;
    std::vector<int> Starts;
    std::vector<float> GrazeAreas;

    // The grazed area of the period holding Day; 0 when none does.
    float GrazeAreaOn(int Day) const
    {
        const auto found = std::lower_bound(Ends.begin(), Ends.end(), Day);
        if (found == Ends.end())
            return 0;
        const auto i = static_cast<std::size_t>(found - Ends.begin());
        return Starts[i] <= Day ? GrazeAreas[i] : 0;
    }
};

// Area-weighted sums of the blocks' pasture make-up and qualities over one
// model period.
struct TPastureSums
{
    float Area = 0;
    float TotalArea = 0;
    TPools Ctrl;
    TPools UnCtrl;
    TPools Quality;
    // The green and stem shares of controlled and uncontrolled pasture at
    // the start of the period's first day and at the end of its last.
    TPools CtrlStart;
    TPools CtrlFinish;
    TPools UnCtrlStart;
    TPools UnCtrlFinish;
};

void AddMakeUp(TPools& Sum, TPastureTarget& Target, int Month, float Weight)
{
    Sum.SetPools(Sum.Green() + Weight * Target.Green(Month), Sum.Stem() + Weight * Target.Stem(Month),
                 Sum.Dead() + Weight * Target.Dead(Month));
}

void AddByDay(TPools& Sum, TPastureTarget& Target, int Month, int Day, bool AtStart, float Weight)
{
    Sum.SetGreen(Sum.Green() + Weight * Target.GreenByDay(Month, Day, AtStart));
    Sum.SetStem(Sum.Stem() + Weight * Target.StemByDay(Month, Day, AtStart));
}

// A target composition in fractions from by-day shares in per cent summed
// with the weight Area; dead takes the rest.
void SetShares(TPastureGSD& Into, const TPools& Sum, float Area)
{
    Into.SetGreen(Sum.Green() / (Area * 100));
    Into.SetStem(Sum.Stem() / (Area * 100));
    Into.SetDead(1 - Into.Green() - Into.Stem());
}

void SetFixedShares(TPastureGSD& Into, float Green, float Stem)
{
    Into.SetGreen(Green);
    Into.SetStem(Stem);
    Into.SetDead(1 - Green - Stem);
}

// The ME demand per head by pool from the net, potential and wasted DM per
// head and the species' demand: sheep eat 90 % green and 10 % dead, cattle
// 70 % green, 20 % dead and 10 % stem, deer 80 % green and 20 % dead.
void SetDemand(TPastureGSD1& Into, float Net, float Potential, float Waste, float Sheep, float Beef,
               float Deer)
{
    const float me = (std::min(Net, Potential) + Waste) * StdMJPerKg;
    const float total = Sheep + Beef + Deer;
    if (total > 0) {
        Sheep = Sheep * me / total;
        Beef = Beef * me / total;
        Deer = Deer * me / total;
    }
    Into.Green().SetTotal(0.9f * Sheep + 0.7f * Beef + 0.8f * Deer);
    Into.Dead().SetTotal(0.1f * Sheep + 0.2f * Beef + 0.2f * Deer);
    Into.Stem().SetTotal(0.1f * Beef);
}

} // namespace

TPastureModel::TPastureModel(TPlan* APlan) : FPlan(APlan), FPeriods(APlan)
{
    FPeriods.SetOnRunModel([this](TPeriodList*) { RunPastureModel(); });
}

TPastureModel::~TPastureModel() = default;

const TFarmDayList& TPastureModel::Days()
{
    FPeriods.RunIfNeeded();
    return FDays;
}

float TPastureModel::FinalControl()
{
    FPeriods.RunIfNeeded();
    return FFinalControl;
}

int TPastureModel::Cycles()
{
    FPeriods.RunIfNeeded();
    return FCycles;
}

float TPastureModel::ControlLimit(float Total)
{
    const float low = PToggleMin();
    const float high = PToggleMax();
    float f = 0;
    if (high > low)
        f = (Total - low) / (high - low);
    else
        f = Total > high ? 1 : 0;
    return 1 - std::clamp(f, 0.0f, 1.0f);
}

void TPastureModel::MovePools(TPools& Mass, const TPools& Target)
{
    constexpr float Limit = 1000;
    const float x = std::min(Mass.Green() - Target.Green(), Limit);
    if (x > 0) {
        Mass.SetGreen(Mass.Green() - x);
        Mass.SetStem(Mass.Stem() + x);
    }
    const float y = std::min(Mass.Stem() - Target.Stem(), Limit);
    if (y > 0) {
        Mass.SetStem(Mass.Stem() - y);
        Mass.SetDead(Mass.Dead() + y);
    }
    // What dead material lies above its target decays and is lost.
    const float z = std::min(Mass.Dead() - Target.Dead(), Limit);
    if (z > 0)
        Mass.SetDead(Mass.Dead() - z);
}

float TPastureModel::DemandMetOf(float Intake, float Demand)
{
    const float met = Demand > 0 ? Intake / Demand : 1;
    return met > 0.99f ? 1 : met;
}

void TPastureModel::RunPastureModel()
{
    TPlan* plan = FPlan;
    TFarm* farm = plan ? plan->Farm() : nullptr;
    if (!plan || (farm && farm->Suspended()))
        return;
    bool complete = false;
    {
        // Undone in the reverse order: the cursor, the farm, the undo log;
        // the farm's one notification of what the run changed so ratifies
        // nothing.
        const TNoRatifyScope noRatify;
        std::optional<TSuspendScope> suspended;
        if (farm)
            suspended.emplace(*farm);
        const TBusyCursorScope busy;
        complete = Run(*plan);
    }
    if (complete)
        UserMessages.ShowAll();
}

bool TPastureModel::Run(TPlan& APlan)
{
    // Crops without a feed would split the blocks' periods and then go:
    // they go first, so that the farm periods the model copies stay as they
    // are for the whole run.
    for (int i = 0; i < APlan.Blocks().Count(); ++i)
        APlan.Blocks().Blocks(i)->Crops().DeleteInvalidCrops();
    BuildPeriods(APlan);
    SetUpPastures(APlan);
    SetUpDemand(APlan);
    FControlled = FInitControl;
    FFinalControl = FControlled;
    const TFarm* farm = APlan.Farm();
    if (farm && farm->LongTerm())
        FInitCover = LongTermStartCover;
    const float green = FInitCover * FInitPctGreen / 100;
    const float dead = FInitCover * FInitPctDead / 100;
    FMass.SetPools(green, FInitCover - green - dead, dead);
    FCycles = 0;
    IndexPeriods();
    if (std::none_of(FInfo.begin(), FInfo.end(), [](const TPeriodInfo& I) { return I.Area > 0; })) {
        ClearNoDemandPeriods();
        APlan.HandUnmetDemand();
        return false;
    }
    IndexCoverEvents(APlan);
    RunCycles(APlan);
    TakeResults(APlan);
    // What went unmet is the stock's as much as the pasture's: every view,
    // report and the dump read it from the stock's periods.
    APlan.HandUnmetDemand();
    return true;
}

void TPastureModel::BuildPeriods(TPlan& APlan)
{
    FDays.Clear();
    FPeriods.Clear();
    if (const TCalendar* calendar = APlan.Cal()) {
        FRunStart = calendar->Run().StartDateInt();
        FDays.Reset(FRunStart, calendar->Run().EndDateInt());
    }
    const TFarmPeriodSet& farmPeriods = *APlan.Periods().All();
    for (int i = 0; i < farmPeriods.Count(); ++i) {
        TModelPeriod* period = FPeriods.Add();
        period->SetStartDate(farmPeriods.Periods(i)->StartDate());
        period->SetEndDate(farmPeriods.Periods(i)->EndDate());
    }
    FPeriods.RefreshSets();
}

void TPastureModel::SetUpPastures(TPlan& APlan)
{
    TBlockList& blocks = APlan.Blocks();
    blocks.ResetPGRModified();

    std::vector<TBlockLand> lands;
    // Residual times area, and area, of the crops that return to grazing
    // after each day.
    std::map<int, std::pair<float, float>> residuals;
    for (int b = 0; b < blocks.Count(); ++b) {
        TBlock* block = blocks.Blocks(b);
        TBlockLand land;
        land.Block = block;
        land.Pasture = block->PastureOrNull();
        if (!land.Pasture)
            throw EModelError(QStringLiteral("Block ") + block->Name() +
                              QStringLiteral(" has no Pasture Type."));
        const TFarmPeriodSet& periods = *block->Periods().All();
        for (int i = 0; i < periods.Count(); ++i) {
            const TFarmPeriod& period = *periods.Periods(i);
            land.Starts.push_back(period.StartDateInt());
            land.Ends.push_back(period.EndDateInt());
            land.GrazeAreas.push_back(period.Data().Land().GrazeArea().Daily());
        }
        lands.push_back(std::move(land));
        const TCropList& crops = block->Crops();
        for (int i = 0; i < crops.Count(); ++i) {
            const TCrop* crop = crops.Crops(i);
            if (crop->Feed() && crop->Feed()->HasResidual()) {
                auto& [total, area] = residuals[DayNumber(crop->Date2())];
                total += crop->Feed()->Residual() * crop->Area();
                area += crop->Area();
            }
        }
    }

    const TFarmPeriodSet& farmPeriods = *APlan.Periods().All();
    for (int i = 0; i < FPeriods.ItemCount(); ++i) {
        TModelPeriod& period = *static_cast<TModelPeriod*>(FPeriods.FPeriods(i));
        const TLandData& farmLand = farmPeriods.Periods(i)->Data().Land();
        period.SetPGR(farmLand.PGRAdjusted().DailyPerGrazeHa());
        period.SetNGR(farmLand.NGrowth().DailyPerGrazeHa());
        if (const auto found = residuals.find(period.EndDateInt()); found != residuals.end()) {
            period.SetCropResidualTot(found->second.first);
            period.SetCropResidualArea(found->second.second);
        }

        const int month = period.Month();
        const int firstDay = period.StartDay();
        const int lastDay = period.EndDay();
        const int middle = DayNumber(period.MidDate());
        TPastureSums sums;
        for (const TBlockLand& land : lands) {
            const float a = land.GrazeAreaOn(middle);
            sums.Area += a;
            sums.TotalArea += land.Block->Area();
            TPasture& pasture = *land.Pasture;
            AddMakeUp(sums.Ctrl, pasture.Controlled(), month, a);
            AddMakeUp(sums.UnCtrl, pasture.UnControlled(), month, a);
            sums.Quality.SetPools(sums.Quality.Green() + a * pasture.QualGreen(month),
                                  sums.Quality.Stem() + a * pasture.QualStem(month),
                                  sums.Quality.Dead() + a * pasture.QualDead(month));
            AddByDay(sums.CtrlStart, pasture.Controlled(), month, firstDay, true, a);
            AddByDay(sums.CtrlFinish, pasture.Controlled(), month, lastDay, false, a);
            AddByDay(sums.UnCtrlStart, pasture.UnControlled(), month, firstDay, true, a);
            AddByDay(sums.UnCtrlFinish, pasture.UnControlled(), month, lastDay, false, a);
        }

        const auto days = static_cast<float>(period.Days());
        TModelData& data = period.Data();
        data.Feed().GrazeArea().SetAllTotals(sums.Area * days);
        data.Feed().TotalArea().SetAllTotals(sums.TotalArea * days);
        data.Pasture().GreenQuality().Start().SetTotal(sums.Quality.Green());
        data.Pasture().DeadQuality().Start().SetTotal(sums.Quality.Dead());
        data.Pasture().StemQuality().Start().SetTotal(sums.Quality.Stem());
        TPastureGSD& quality = period.Start().Quality();
        if (sums.Area > 0) {
            const float a = sums.Area;
            period.CtrlPct().SetPools(sums.Ctrl.Green() / a, sums.Ctrl.Stem() / a, sums.Ctrl.Dead() / a);
            period.UnCtrlPct().SetPools(sums.UnCtrl.Green() / a, sums.UnCtrl.Stem() / a,
                                        sums.UnCtrl.Dead() / a);
            quality.SetGreen(sums.Quality.Green() / a);
            quality.SetDead(sums.Quality.Dead() / a);
            quality.SetStem(sums.Quality.Stem() / a);
            SetShares(period.Start().Ctrl(), sums.CtrlStart, a);
            SetShares(period.Finish().Ctrl(), sums.CtrlFinish, a);
            SetShares(period.Start().UnCtrl(), sums.UnCtrlStart, a);
            SetShares(period.Finish().UnCtrl(), sums.UnCtrlFinish, a);
        } else {
            period.CtrlPct().SetPools(70, 0, 30);
            period.UnCtrlPct().SetPools(50, 0, 50);
            quality.SetGreen(StdMJPerKg);
            quality.SetDead(StdMJPerKg);
            quality.SetStem(StdMJPerKg);
            SetFixedShares(period.Start().Ctrl(), 0.7f, 0);
            SetFixedShares(period.Finish().Ctrl(), 0.7f, 0);
            SetFixedShares(period.Start().UnCtrl(), 0.5f, 0);
            SetFixedShares(period.Finish().UnCtrl(), 0.5f, 0);
        }
    }

    // Each period ends with the qualities the next starts with; the last
    // with the first's, as the year comes round.
    const int count = FPeriods.ItemCount();
    for (int i = 0; i < count; ++i) {
        auto& period = *static_cast<TModelPeriod*>(FPeriods.FPeriods(i));
        const auto& next = *static_cast<TModelPeriod*>(FPeriods.FPeriods((i + 1) % count));
        const TPastureGSD& from = next.Start().Quality();
        TPastureGSD& to = period.Finish().Quality();
        to.SetGreen(from.Green());
        to.SetDead(from.Dead());
        to.SetStem(from.Stem());
        TPastureData& pasture = period.Data().Pasture();
        const TPastureData& nextPasture = next.Data().Pasture();
        pasture.GreenQuality().Finish().SetTotal(nextPasture.GreenQuality().Start().Total());
        pasture.DeadQuality().Finish().SetTotal(nextPasture.DeadQuality().Start().Total());
        pasture.StemQuality().Finish().SetTotal(nextPasture.StemQuality().Start().Total());
    }

    // A block whose make-up was never given starts as the first period's
    // controlled pasture. That is what the run would take anyway, so the
    // plan is not told: its results stand.
    if (count > 0) {
        const TPools& first = static_cast<TModelPeriod*>(FPeriods.FPeriods(0))->CtrlPct();
        const TSuppressScope quiet(blocks);
        for (int b = 0; b < blocks.Count(); ++b) {
            TBlock* block = blocks.Blocks(b);
            if (block->InitialPctGreen() < 0) {
                block->SetInitialPctGreen(first.Green());
                block->SetInitialPctDead(first.Dead());
            }
        }
    }
    FInitCover = blocks.InitialCover();
    FInitControl = blocks.InitialControl();
    FInitPctGreen = blocks.InitialPctGreen();
    FInitPctDead = blocks.InitialPctDead();
}

void TPastureModel::SetUpDemand(TPlan& APlan)
{
    if (!APlan.AnyStock())
        return;
    const TFarmPeriodSet& farmPeriods = *APlan.Periods().All();
    std::map<int, float> shares;
    for (int i = 0; i < FPeriods.ItemCount(); ++i) {
        TModelPeriod& period = *static_cast<TModelPeriod*>(FPeriods.FPeriods(i));
        const TStockData& f = farmPeriods.Periods(i)->Data().StockOnFarm();
        TModelData& data = period.Data();
        const float area = data.GrazeArea(ppMean);
        const float number = f.Number().Daily();
        period.SetNumber(area > 0 ? number / area : number);
        data.Feed().HeadCount().SetTotal(f.Number().Total());
        data.Feed().DMNet().CopyFrom(f.DM().Net());

        const TCompoundField& net = f.DM().Net();
        SetDemand(period.Start().Demand(), net.Start().PerHead(), f.DMPot().Start().PerHead(),
                  f.DMWaste().Start().PerHead(), f.DMSheep().Start().Total(), f.DMBeef().Start().Total(),
                  f.DMDeer().Start().Total());
        data.Pasture().Accessibility().Start().SetTotal(f.DMK().Start().DailyPerHead());
        SetDemand(period.Finish().Demand(), net.Finish().PerHead(), f.DMPot().Finish().PerHead(),
                  f.DMWaste().Finish().PerHead(), f.DMSheep().Finish().Total(), f.DMBeef().Finish().Total(),
                  f.DMDeer().Finish().Total());
        data.Pasture().Accessibility().Finish().SetTotal(f.DMK().Finish().DailyPerHead());
        SetDemand(period.Mean().Demand(), net.DailyPerHead(), f.DMPot().DailyPerHead(),
                  f.DMWaste().DailyPerHead(), f.DMSheep().Daily(), f.DMBeef().Daily(), f.DMDeer().Daily());
        data.Pasture().Accessibility().SetTotal(f.DMK().DailyPerHead());

        const TCompoundField& demand = f.DM().Demand();
        period.Demand().StartDM().SetTotal(demand.Start().Daily());
        period.Demand().MeanDM().SetTotal(demand.Daily());
        period.Demand().EndDM().SetTotal(demand.Finish().Daily());

        const int code = period.MonthCode();
        auto share = shares.find(code);
        if (share == shares.end())
            share = shares.emplace(code, APlan.Supps().PctOfDemand(code) / 100).first;
        period.SetPctSupp(share->second);
    }
}

void TPastureModel::ClearNoDemandPeriods()
{
    // Nothing grazes anywhere: a period without demand has all of it met,
    // also without stock; one with demand has none of it met, as a period
    // without grazed area has in a run.
    for (int i = 0; i < FPeriods.ItemCount(); ++i) {
        TModelPeriod& period = *static_cast<TModelPeriod*>(FPeriods.FPeriods(i));
        TFeedData& feed = period.Data().Feed();
        if (period.Start().Demand().TotalTotal() + period.Finish().Demand().TotalTotal() == 0) {
            period.SetDemandMet(1);
            feed.Deficit().SetAllTotals(0);
        } else {
            period.SetDemandMet(0);
            feed.Deficit().CopyFrom(feed.DMNet());
        }
    }
}

void TPastureModel::IndexPeriods()
{
    FInfo.clear();
    FInfo.reserve(static_cast<std::size_t>(FPeriods.ItemCount()));
    for (int i = 0; i < FPeriods.ItemCount(); ++i) {
        auto* period = static_cast<TModelPeriod*>(FPeriods.FPeriods(i));
        TPeriodInfo info;
        info.Period = period;
        info.Start = period->StartDateInt();
        info.Days = period->Days();
        info.DayOfYear = period->DayNumber();
        info.Month = period->Month();
        info.MonthCode = period->MonthCode();
        info.HalfMonth = period->HalfMonth();
        info.StartsOnFirst = period->StartDay() == 1;
        info.Area = period->Data().GrazeArea(ppMean);
        const TPastureGSD& quality = period->Start().Quality();
        info.Quality.SetPools(quality.Green(), quality.Stem(), quality.Dead());
        const TPastureGSD1& demand = period->Mean().Demand();
        info.Demand.SetPools(demand.Green().Total(), demand.Stem().Total(), demand.Dead().Total());
        info.Demand.FixNegatives();
        const TCoverField& access = period->Data().Pasture().Accessibility();
        info.AccessStart = access.Start().Total();
        info.AccessFinish = access.Finish().Total();
        FInfo.push_back(info);
    }
}

void TPastureModel::IndexCoverEvents(TPlan& APlan)
{
    const TCoverEventList& events = APlan.Cover().Events();
    FAssessed.assign(static_cast<std::size_t>(FDays.Count()), -1);
    FAssessedDays.clear();
    const auto indexOf = [this](int Day) {
        const int index = Day - FRunStart;
        return index >= 0 && index < FDays.Count() ? index : -1;
    };
    // Walked backwards, so that the first assessment of a day decides it.
    for (int i = events.Count() - 1; i >= 0; --i) {
        const TCoverEvent& event = *events.Events(i);
        const int index = indexOf(event.DateInt());
        if (index < 0)
            continue;
        const float cover = event.BestCover();
        const bool enough = event.Enough();
        FAssessed[static_cast<std::size_t>(index)] = enough ? cover : -1;
        if (enough)
            FAssessedDays.push_back(event.DateInt());
    }
    std::sort(FAssessedDays.begin(), FAssessedDays.end());
    FAssessedDays.erase(std::unique(FAssessedDays.begin(), FAssessedDays.end()), FAssessedDays.end());
}

int TPastureModel::PreviousAssessment(int Day) const
{
    const auto found = std::lower_bound(FAssessedDays.begin(), FAssessedDays.end(), Day);
    return found == FAssessedDays.begin() ? FRunStart - 1 : *(found - 1);
}

void TPastureModel::RunCycles(TPlan& APlan)
{
    // The first pass grows with the periods' own rates; the second with the
    // rates the first pass's days, bent through the measured covers, give
    // back. Each cycle starts from the mass and control the one before left.
    const TFarm* farm = APlan.Farm();
    bool last = !(farm && farm->LongTerm());
    bool done = false;
    do {
        const float control = FControlled;
        FMassTemp = FMass;
        FFinalControl = FControlled;
        RunPass(true);
        FControlled = control;
        FMass = FMassTemp;
        RunPass(false);
        if (last)
            done = true;
        ++FCycles;
        if (APlan.Sustainable() || FCycles > MaxCyclesBeforeLast)
            last = true;
    } while (!done);
}

void TPastureModel::TakeResults(TPlan& APlan)
{
    for (std::size_t j = 0; j < FInfo.size(); ++j) {
        const TPeriodInfo& info = FInfo[j];
        TModelData& data = info.Period->Data();
        const int first = info.Start;
        const int last = info.Start + info.Days - 1;
        // The first period starts from the run's own start state. The days
        // record the pasture grazed in their period, per ha of its grazed
        // area: a crop's area handed back at the end of a period joins the
        // next one, whose cover per ha starts with its residual mixed in.
        if (j > 0)
            if (const TFarmDay* before = FDays.ByDate(first - 1))
                data.Pasture().SetStartCover(before->CoverPost2() + FInfo[j - 1].HandBack);
        if (const TFarmDay* end = FDays.ByDate(last))
            data.Pasture().SetFinishCover(end->CoverPost2());
        const float weight = info.Area * static_cast<float>(info.Days);
        TFeedData& feed = data.Feed();
        if (info.Area > 0) {
            // The decay of the days as measured covers bent them, so that
            // growth less decay and what was eaten makes the change of
            // cover.
            const float decay = FDays.ByRange(fdcDecay2, first, last);
            info.Period->SetDecay(decay);
            feed.Decay().SetAllTotals(decay * weight);
        }
        feed.RateOfGrowth().SetTotal(FDays.ByRange(fdcGrowthRate2, first, last) * weight);
        feed.NBoost().SetTotal(FDays.ByRange(fdcNBoost, first, last) * weight);
        feed.NetGrowth().SetTotal(FDays.ByRange(fdcNetGrowth2, first, last) * weight);
        feed.NetGrowthStdDM().SetTotal(FDays.ByRange(fdcNetGrowthStdDM2, first, last) * weight);
        feed.GrossGrowth().SetTotal(FDays.ByRange(fdcGrossGrowth2, first, last) * weight);
    }

    if (const TCalendar* calendar = APlan.Cal()) {
        const TMonthList& months = calendar->Run().Months();
        for (int i = 0; i < months.Count(); ++i) {
            const int code = months.Months(i)->Code();
            // A block keeps its rates within the growth-rate kind; the
            // floats of the days can take a rate set at the most a hair
            // past it.
            for (int third = 1; third <= 3; ++third)
                APlan.Blocks().SetPGRModified(
                    code, third,
                    static_cast<float>(
                        HeldToKind(qkGrowthRate, FDays.BySubMonth(fdcGrowthRate2, code, third))));
        }
    }

    FPeriods.UpdateSupply();
    FPeriods.SmoothCover();
    FPeriods.SmoothMinCover();
    FPeriods.SmoothDemand();
    FPeriods.SmoothSupply();
    // The sets' records are summed afresh from the final periods.
    FPeriods.RefreshSets();
    FPeriods.SetIntact(true);
}
