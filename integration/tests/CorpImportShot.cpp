/*
 * Makes the picture of a finished corporate update for the docs. The sample farm is loaded, its
 * first mobs are linked to made-up recorded mobs, and the fake service is filled with a handful of
 * events for them; the update window then runs and is grabbed. The links must be in place before
 * the window starts, because a recorded mob without one would hold the run at the assignment step.
 */
#include "core/calendar/Calendar.h"
#include "core/farm/CorpFarm.h"
#include "core/farm/FarmData.h"
#include "core/undo/Clock.h"
#include "integration/CorpImportWindow.h"
#include "integration/FrameCorpImportEvents.h"
#include "integration/tests/CorpWindowsTesting.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/mob/CorpMob.h"
#include "livestock/mob/MobList.h"

namespace {

class CorpImportShot : public CorpWindowsTest
{
protected:
    // The first mobs of the first enterprises of the farm's Actual (else
    // Plan), at most Count.
    static std::vector<TMob*> FirstMobs(TFarm& Farm, std::size_t Count)
    {
        std::vector<TMob*> mobs;
        TEnterpriseList& enterprises = Farm.Plans().ActualOrPlan()->Enterprises();
        // Count is tested in the inner loop alone: once enough mobs are found, the remaining
        // enterprises are still visited but add nothing.
        for (int e = 0; e < enterprises.Count(); ++e)
            for (int m = 0; m < enterprises.Enterprises(e)->Mobs().Count() && mobs.size() < Count; ++m)
                mobs.push_back(enterprises.Enterprises(e)->Mobs().Mobs(m));
        return mobs;
    }

    TManualClock Clock;
};

} // namespace

// The picture in docs: the review of the sample farm after an update from
// a few recorded events. Made only when RUVELO_SCREENSHOT_DIR names a
// folder.
TEST_F(CorpImportShot, TheReviewOfTheSampleFarm)
{
    if (qEnvironmentVariable("RUVELO_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "pictures only";
    TFarm* farm = FarmData().AddFarm();
    farm->LoadFromFile(QStringLiteral(RUVELO_SAMPLE_FARM));
    farm->Corp().SetFarmID(12);
    const TDateTime start = farm->Cal()->Run().StartDate();
    // Ten in the morning, 200 days after the start of the run, so that the events below, on days
    // 150 to 185, lie in the past.
    Clock.Set(start + 200 + 10.0 / 24);
    const std::vector<TMob*> mobs = FirstMobs(*farm, 4);
    ASSERT_FALSE(mobs.empty());
    std::vector<QStringList> qorMobs;
    for (std::size_t i = 0; i < mobs.size(); ++i) {
        const QString code = QStringLiteral("M%1").arg(i + 1);
        TCorpMobFields fields;
        fields.MobCode = code;
        mobs[i]->CorpMobs().Add()->SetMob(fields);
        qorMobs.push_back(FakeMob(code, QStringLiteral("1100")));
    }
    const auto day = [start](int Days) {
        // Given a valid date and a null QTime, Qt takes midnight, so the event carries a whole
        // day.
        return QDateTime(DateTimeToQt(start + Days).date(), QTime()).toString(Qt::ISODate);
    };
    std::vector<QStringList> events = {
        FakeEvent("Q1", "Insert", "M1", "Deaths", day(160), 4),
        FakeEvent("Q2", "Insert", "M1", "Sale", day(175), 60),
        FakeEvent("Q3", "Insert", "M1", "Shearing", day(150), 0),
        FakeEvent("Q4", "Insert", "M2", "Purchase", day(170), 25),
        FakeEvent("Q5", "Insert", "M2", "Deaths", day(185), 2),
    };
    // The code M3 was linked only if the farm gave at least three mobs.
    if (mobs.size() > 2)
        events.push_back(FakeEvent("Q6", "Insert", "M3", "Sale", day(180), 30));
    Fake.With([&](TFakeData& Data) {
        Data.MobsByFarm[12] = qorMobs;
        Data.EventsByFarm[12] = events;
    });
    TfrmCorpImport window;
    window.SetFarm(farm);
    window.show();
    window.Start();
    // At another stage the picture would show something other than the review.
    ASSERT_EQ(window.Stage(), isDone);
    window.resize(860, 575);
    Keep(Grab(window), QStringLiteral("qor-update"));
}
