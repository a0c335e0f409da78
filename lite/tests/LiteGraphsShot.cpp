/*
 * Drives the home grid with simulated clicks and saves a grab of the whole view, graph included.
 * The farm has to be shown first, then the group's button clicked, then a weight row looked up and
 * entered, as each step builds on what the one before put on screen.
 */
#include "controls/FairReport.h"
#include "controls/tests/EventWaits.h"
#include "controls/widgets/ButtonBar.h"
#include "lite/FrameLiveWeights1.h"
#include "lite/FrameRuveloLiteGrid.h"
#include "lite/tests/LiteTesting.h"

namespace {

class LiteGraphsShot : public TLiteFarmTest
{};

} // namespace

// The picture in docs: the sample farm's breeding ewes in the home grid,
// their weight row entered, with its live-weight graph below. Made only
// when RUVELO_SCREENSHOT_DIR names a folder.
TEST_F(LiteGraphsShot, TheSampleFarmsEwes)
{
    if (qEnvironmentVariable("RUVELO_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "pictures only";
    TFarm* sample = FarmData().AddFarm();
    sample->LoadFromFile(QStringLiteral(RUVELO_SAMPLE_FARM));
    TFrameRuveloLiteGrid view;
    view.resize(1400, 900);
    view.show();
    ASSERT_TRUE(WaitForExposed(&view));
    view.SetSelObject(sample);
    TButtonBar& bar = *view.ButtonBar();
    for (int i = 0; i < bar.Count(); ++i)
        if (bar.Items(i)->Caption() == QStringLiteral("Breeding Ewes - Lambs Store"))
            QTest::mouseClick(bar.Items(i), Qt::LeftButton);
    ASSERT_EQ(bar.SelCount(), 1);
    TLiteData& data = view.GridData();
    int row = -1;
    // The search ends at the first weight row; with none, row stays -1 and the assertion below
    // stops the test.
    for (int r = 0; r < data.RowCount() && row < 0; ++r)
        if (data.GetRowType(r) == lrWeight)
            row = r;
    ASSERT_GE(row, 0);
    TFairReport& grid = *view.FairReport();
    grid.grab();
    // Month columns count from zero, so + 4 is the fifth month shown.
    const QRect cell =
        grid.CellRect(*grid.BandOf(0, btData), TFrameRuveloLiteGrid::FirstMonthCol + 4, row, true);
    QTest::mouseClick(grid.PaintPanel(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_NE(dynamic_cast<TFrameLiveWeights1*>(view.GraphFrame()), nullptr);
    QApplication::processEvents();
    Keep(Grab(view), QStringLiteral("lite-graphs"));
}
