#include "core/farm/ChangeTimer.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "finance/dump/DataDump.h"
#include "lite/standard/FarmGenerator.h"
#include "lite/standard/StandardSample.h"
#include "lite/standard/tests/StandardTesting.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/MobPeriod.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/ModelPeriodList.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

QString SampleFile()
{
    return QStringLiteral(RUVELO_SAMPLES_DIR "/") + StandardSampleFileName();
}

// The root's pause after changes never fires: nothing here waits for it.
class TIdleTimer : public IChangeTimer
{
public:
    void Start(int, std::function<void()>) override {}
    void Stop() override {}
};

QString Bits(float Value)
{
    return QString::number(std::bit_cast<std::uint32_t>(Value), 16);
}

// Every figure a recompute gives, to the bit: the dump, then each mob's run
// periods and the pasture model's periods.
QStringList Results(TFarm& Farm)
{
    TPlan& plan = *Farm.Plans().ActualOrPlan();
    TDataDump dump;
    dump.FillCSV(plan);
    QStringList lines = dump.Lines();
    const TEnterpriseList& enterprises = plan.Enterprises();
    for (int e = 0; e < enterprises.Count(); ++e) {
        const TMobList& mobs = enterprises.Enterprises(e)->Mobs();
        for (int m = 0; m < mobs.Count(); ++m) {
            TMob& mob = *mobs.Mobs(m);
            TMobPeriodList& periods = mob.MobPeriods();
            for (int i = 0; i < periods.Count(); ++i) {
                TMobPeriod& p = *periods.Periods(i);
                lines.append(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                                 .arg(mob.Name())
                                 .arg(p.StartDateInt())
                                 .arg(p.Number())
                                 .arg(Bits(p.StartLiveWt()), Bits(p.EndLiveWt()), Bits(p.BodyWtGain()),
                                      Bits(p.DailyDM(ppMean)), Bits(p.PregPct())));
            }
        }
    }
    TModelPeriodList& model = plan.Model().Periods();
    for (int i = 0; i < model.Count(); ++i) {
        TModelPeriod& p = *model.Periods(i);
        lines.append(QStringLiteral("model %1 %2 %3 %4 %5")
                         .arg(p.StartDateInt())
                         .arg(Bits(p.Data().Pasture().StartCover()), Bits(p.Data().Pasture().FinishCover()),
                              Bits(p.Eaten()), Bits(p.Decay())));
    }
    return lines;
}

int Differences(const QStringList& A, const QStringList& B, int Show = 5)
{
    int count = 0;
    for (qsizetype i = 0; i < std::max(A.size(), B.size()); ++i) {
        const QString a = i < A.size() ? A[i] : QString();
        const QString b = i < B.size() ? B[i] : QString();
        if (a != b) {
            if (count < Show)
                ADD_FAILURE() << i << ": " << a.toStdString() << " | " << b.toStdString();
            ++count;
        }
    }
    return count;
}

// The standard farm with every standard enterprise at Factor times its base
// size, its growth matched to the stock's demand.
std::unique_ptr<TFarm> ScaledStandardFarm(double Factor)
{
    auto farm = std::make_unique<TFarm>();
    TFarmGenerator generator;
    generator.FillStandardFarm(*farm);
    for (int i = 0; i < TFarmGenerator::StandardEnterpriseCount; ++i)
        generator.AddStandardEnterprise(
            *farm, i, static_cast<int>(std::lround(TFarmGenerator::StandardBaseCount(i) * Factor)));
    farm->Plans().ActualOrPlan()->MatchGrowthToDemand();
    return farm;
}

class Recompute : public StandardFarm
{};

// Whatever a run finds stays apart from what the user set: every recompute
// of an unchanged farm starts from the same inputs and ends with the same
// figures, to the bit, from the first on.
TEST_F(Recompute, TheSampleFarmGivesTheSameResultsEveryTime)
{
    TFarmData data(std::make_unique<TIdleTimer>());
    TFarm* farm = data.OpenFarm(SampleFile());
    ASSERT_NE(farm, nullptr);
    const QStringList first = Results(*farm);
    for (int round = 1; round <= 5; ++round) {
        data.TouchAll();
        EXPECT_EQ(Differences(first, Results(*farm)), 0) << "round " << round;
    }
}

TEST_F(Recompute, StandardFarmsOfOtherSizesGiveTheSameResultsEveryTime)
{
    for (const double factor : {0.5, 2.0, 3.7}) {
        const std::unique_ptr<TFarm> farm = ScaledStandardFarm(factor);
        const QStringList first = Results(*farm);
        for (int round = 1; round <= 5; ++round) {
            farm->TouchAll();
            EXPECT_EQ(Differences(first, Results(*farm)), 0) << factor << " times, round " << round;
        }
    }
}

} // namespace
