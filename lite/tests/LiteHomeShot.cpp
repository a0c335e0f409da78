#include "controls/tests/EventWaits.h"
#include "controls/widgets/ButtonBar.h"
#include "lite/FrameRuveloLiteGrid.h"
#include "lite/tests/LiteTesting.h"

namespace {

class LiteHomeShot : public TLiteFarmTest
{};

} // namespace

// The picture in docs: the sample farm's home grid with the pasture and the
// breeding ewes shown, the cover report below. Made only when
// RUVELO_SCREENSHOT_DIR names a folder.
TEST_F(LiteHomeShot, TheSampleFarm)
{
    if (qEnvironmentVariable("RUVELO_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "pictures only";
    TFarm* sample = FarmData().AddFarm();
    sample->LoadFromFile(QStringLiteral(RUVELO_SAMPLE_FARM));
    TFrameRuveloLiteGrid view;
    view.resize(1400, 760);
    view.show();
    ASSERT_TRUE(WaitForExposed(&view));
    view.SetSelObject(sample);
    TButtonBar& bar = *view.ButtonBar();
    for (int i = 0; i < bar.Count(); ++i) {
        const QString caption = bar.Items(i)->Caption();
        if (caption == QStringLiteral("Pasture") || caption == QStringLiteral("Breeding Ewes - Lambs Store"))
            QTest::mouseClick(bar.Items(i), Qt::LeftButton);
    }
    ASSERT_EQ(bar.SelCount(), 2);
    Keep(Grab(view), QStringLiteral("lite-home"));
}
