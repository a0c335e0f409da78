#include "lite/standard/StandardSample.h"

#include "core/calendar/MonthCode.h"
#include "core/farm/Plan.h"
#include "core/stream/Errors.h"
#include "core/stream/Stream.h"
#include "lite/standard/FarmGenerator.h"
#include "lite/standard/tests/StandardTesting.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"

#include <QFile>

#include <cmath>

namespace {

QString KeptSample(TRvxProduct Edition)
{
    return QStringLiteral(RUVELO_SAMPLES_DIR "/") + StandardSampleFileName(Edition);
}

QByteArray BytesOf(TFarm& Farm)
{
    TStream stream;
    Farm.WriteStream(stream);
    return stream.Data();
}

} // namespace

TEST_F(StandardFarm, TheSampleFarmHoldsEveryStandardEnterpriseOnItsArea)
{
    const std::unique_ptr<TFarm> sample = MakeStandardSampleFarm();
    TPlan& plan = *sample->Plans().ActualOrPlan();
    EXPECT_EQ(plan.Enterprises().Count(), TFarmGenerator::StandardEnterpriseCount);
    EXPECT_EQ(plan.Enterprises().MobCount(), 42);
    EXPECT_NEAR(plan.Blocks().TotalArea(), SampleFarmArea, 0.01);
    // The standard rates, all scaled by one factor to meet the stock's demand.
    const std::array<float, 12>& rates = TFarmGenerator::StandardGrowthRates();
    const TBlock& block = *plan.Blocks().Blocks(0);
    const float factor = block.GetPGRBase(201207, 0) / rates[0];
    EXPECT_GT(std::fabs(factor - 1), 0.001f);
    int code = 201207;
    for (const float rate : rates) {
        EXPECT_NEAR(block.GetPGRBase(code, 0), rate * factor, 0.001f) << code;
        code = NextMonthCode(code);
    }
}

// A mixed-age mob of a long-term year carries its closing pregnancy and
// lactation to its opening, which holds them as fractions, and the breeding
// cows' gains are held to what they can eat in every pass: the clusters must
// see both settle, not run every pass for them.
TEST_F(StandardFarm, EveryClusterSettlesBeforeTheLastPass)
{
    const std::unique_ptr<TFarm> sample = MakeStandardSampleFarm();
    const TEnterpriseList& enterprises = sample->Plans().ActualOrPlan()->Enterprises();
    ASSERT_EQ(enterprises.MobCount(), 42);
    for (int e = 0; e < enterprises.Count(); ++e) {
        const TMobList& mobs = enterprises.Enterprises(e)->Mobs();
        for (int m = 0; m < mobs.Count(); ++m) {
            TMob& mob = *mobs.Mobs(m);
            mob.MobPeriods().Touch();
            ASSERT_GT(mob.MobPeriods().Count(), 0);
            EXPECT_FALSE(mob.Unstable()) << e << ": " << mob.Name().toStdString();
        }
    }
}

// The kept files are what make_standard_farm writes today, one for each
// edition; when the model changes what a farm holds, run it again:
//   build/dev/lite/make_standard_farm --edition Lite samples/standard-farm.rvl
//   build/dev/lite/make_standard_farm --edition Pro samples/standard-farm.rvx
TEST_F(StandardFarm, EachKeptSampleFileEqualsAFreshOneOfItsEdition)
{
    for (const TRvxProduct edition : {rvxLite, rvxPro}) {
        const TTempSettings running(edition);
        const QString kept = KeptSample(edition);
        SCOPED_TRACE(kept.toStdString());
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        TFarm farm;
        farm.LoadFromFile(kept);
        EXPECT_EQ(farm.Plans().ActualOrPlan()->Enterprises().MobCount(), 42);

        const std::unique_ptr<TFarm> fresh = MakeStandardSampleFarm();
        // Which version saved it aside.
        fresh->SetSavedBy(farm.SavedBy());
        EXPECT_TRUE(BytesOf(*fresh) == bytes) << "samples/" << StandardSampleFileName(edition).toStdString()
                                              << " is stale: make it again with make_standard_farm --edition "
                                              << (edition == rvxLite ? "Lite" : "Pro");
    }
}

// The sample farm with one field changed: its cows' heaviest range dressing
// out at 6e13 %, which no edit can store. Once read, it would carry carcass
// bins no histogram holds; it is refused as the damaged file it is.
TEST_F(StandardFarm, TheSampleWithAPercentageNoEditCanStoreIsRefused)
{
    QFile file(KeptSample(BuiltProduct));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << KeptSample(BuiltProduct).toStdString();
    QByteArray bytes = file.readAll();
    // The cow table as made: weaning, then the six ranges' percentages.
    TStream table;
    for (const float pct : {46.0f, 44.0f, 46.0f, 47.0f, 49.0f, 50.0f, 52.0f})
        table.WriteSingle(pct);
    const qsizetype at = bytes.indexOf(table.Data());
    ASSERT_GE(at, 0);
    ASSERT_EQ(bytes.indexOf(table.Data(), at + 1), -1);
    TStream heaviest;
    heaviest.WriteSingle(6e13f);
    bytes.replace(at + 6 * 4, 4, heaviest.Data());
    TStream stream(bytes);
    try {
        Farm.ReadStream(stream);
        ADD_FAILURE() << "read";
    } catch (const EFileFormatError& error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("The file is damaged: a dressing-out percentage is 6e+13."));
    }
}
