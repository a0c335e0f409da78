#include "lite/standard/StandardSample.h"

#include "core/farm/Plan.h"
#include "core/stream/Stream.h"
#include "lite/standard/FarmGenerator.h"
#include "lite/standard/tests/StandardTesting.h"
#include "livestock/EnterpriseList.h"
#include "pasture/BlockList.h"

#include <QFile>

namespace {

QString KeptSample()
{
    return QStringLiteral(RUVELO_SAMPLES_DIR "/") + StandardSampleFileName();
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
}

// The kept file is what make_standard_farm writes today; when the model
// changes what a farm holds, run it again:
//   build/dev/lite/make_standard_farm samples/standard-farm.rvx
TEST_F(StandardFarm, TheKeptSampleFileEqualsAFreshOne)
{
    QFile file(KeptSample());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << KeptSample().toStdString();
    const QByteArray kept = file.readAll();
    Farm.LoadFromFile(KeptSample());
    EXPECT_EQ(Farm.Plans().ActualOrPlan()->Enterprises().MobCount(), 42);

    const std::unique_ptr<TFarm> fresh = MakeStandardSampleFarm();
    // Which version saved it aside.
    fresh->SetSavedBy(Farm.SavedBy());
    EXPECT_TRUE(BytesOf(*fresh) == kept) << "samples/" << StandardSampleFileName().toStdString()
                                         << " is stale: make it again with make_standard_farm";
}
