// A crop dragged in the Lite window's crop graph moves the way the mouse
// moves: as far as the mouse, keeping its length, or not at all where it
// meets the end of the run. A crop the wizard let run past an end of the
// year is never pulled back against the mouse.

#include "controls/FairReport.h"
#include "controls/plot/PlotPanel.h"
#include "controls/widgets/ButtonBar.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateTime.h"
#include "core/calendar/MonthRange.h"
#include "lite/FrameCrop1.h"
#include "lite/FrameRuveloLite.h"
#include "lite/FrameRuveloLiteGrid.h"
#include "lite/LiteViews.h"
#include "lite/tests/LiteTesting.h"
#include "lite/tests/ShowLiteWindow.h"
#include "pasture/FeedList.h"
#include "pasture/land/Crop.h"
#include "shell/tests/MainWindowFixture.h"

#include <QMenuBar>
#include <QTest>

#include <cmath>

namespace {

class LiteCropDrag : public TMainWindowTest
{
protected:
    void SetUp() override
    {
        // The sample's run is July 2012 to June 2013.
        Make({QStringLiteral(RUVELO_SAMPLES_DIR "/standard-farm.rvl")});
        RegisterLiteViews(*Window);
        ASSERT_TRUE(ShowLiteWindow(*Window));
        ASSERT_NE(Lite(), nullptr);
        ASSERT_TRUE(Window->menuBar()->isVisible());
        Window->resize(1280, 900);
        Window->activateWindow();
        ASSERT_TRUE(WaitForActive(Window.get()));
        ASSERT_EQ(Farm().Cal()->Run().StartDate(), EncodeDate(2012, 7, 1));
        ASSERT_EQ(Farm().Cal()->Run().EndDate(), EncodeDate(2013, 6, 30));
        // As the crop wizard saves a crop of kale on the first block.
        TPlan& plan = *Lite()->Plan();
        Crop = plan.Blocks().Blocks(0)->Crops().AddItem();
        Crop->SetName(QStringLiteral("Kale"));
        Crop->SetArea(50);
        Crop->SetDate1(EncodeDate(2012, 11, 15));
        Crop->SetDate2(EncodeDate(2013, 7, 31));
        Crop->SetFeed(Farm().Feeds().GenericFeed());
        plan.Supps().IncludeCrops();
        SettleChanges();

        // The home grid shows the crops alone: their group's button down,
        // every other raised, each by a click.
        ClickTreeNode(*Lite()->TreeViewScreens(), QStringLiteral("Home"));
        SettleChanges();
        TButtonBar& groups = *Lite()->Home()->ButtonBar();
        for (const bool crops : {true, false})
            for (int i = 0; i < groups.Count(); ++i) {
                TButtonBarItem& button = *groups.Items(i);
                if ((button.Caption() == QStringLiteral("Crops")) == crops && button.Down() != crops) {
                    QTest::mouseClick(&button, Qt::LeftButton);
                    SettleChanges();
                }
            }
        ASSERT_EQ(groups.SelCount(), 1);
    }

    TFrameRuveloLite* Lite() const { return dynamic_cast<TFrameRuveloLite*>(Window->FrameDisplay()); }
    TFarm& Farm() const { return *Lite()->ShownFarm(); }

    // The crop's graph, shown as a click on a month of its row in the home
    // grid shows it.
    TFrameCrop1* ShowCropGraph()
    {
        TFrameRuveloLiteGrid& home = *Lite()->Home();
        const TLiteData& data = home.GridData();
        int row = -1;
        for (int r = 0; r < data.RowCount() && row < 0; ++r)
            if (data.GetObject(r) == Crop && data.GetRowType(r) == lrCrop)
                row = r;
        EXPECT_GE(row, 0) << "the crop has its row";
        if (row < 0)
            return nullptr;
        TFairReport& grid = *home.FairReport();
        grid.grab();
        const QRect cell =
            grid.CellRect(*grid.BandOf(0, btData), TFrameRuveloLiteGrid::FirstMonthCol + 2, row, true);
        QTest::mouseClick(grid.PaintPanel(), Qt::LeftButton, Qt::NoModifier, cell.center());
        SettleChanges();
        auto* graph = dynamic_cast<TFrameCrop1*>(home.GraphFrame());
        EXPECT_NE(graph, nullptr);
        return graph;
    }

    TCrop* Crop = nullptr;
};

} // namespace

TEST_F(LiteCropDrag, ACropMovesTheWayTheMouseMoves)
{
    struct TCase
    {
        const char* Name;
        TDateTime Date1;
        TDateTime Date2;
        int Days; // how far the mouse goes, in days of the graph's axis
        // How far the crop goes, in days: the mouse's, or none where the
        // crop meets an end it already passed.
        bool Moves;
    };
    const TCase cases[] = {
        {"past the year's end, to the right", EncodeDate(2012, 11, 15), EncodeDate(2013, 7, 31), 30, false},
        {"past the year's end, a little to the left", EncodeDate(2012, 11, 15), EncodeDate(2013, 7, 31), -5,
         true},
        {"past the year's end, to the left", EncodeDate(2012, 11, 15), EncodeDate(2013, 7, 31), -30, true},
        {"before the year's start, to the left", EncodeDate(2012, 5, 1), EncodeDate(2012, 9, 30), -30, false},
        {"before the year's start, a little to the right", EncodeDate(2012, 5, 1), EncodeDate(2012, 9, 30), 5,
         true},
        {"inside the year, to the right", EncodeDate(2012, 9, 1), EncodeDate(2012, 11, 30), 30, true},
        {"inside the year, to the left", EncodeDate(2012, 9, 1), EncodeDate(2012, 11, 30), -30, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Crop->SetDate1(c.Date1);
        Crop->SetDate2(c.Date2);
        SettleChanges();
        TFrameCrop1* graph = ShowCropGraph();
        ASSERT_NE(graph, nullptr);
        QWidget& panel = *graph->PlotPanel1();
        panel.grab();
        const QRect rect = graph->CropRect();
        ASSERT_GT(rect.width(), 20) << "room to take hold of the crop";
        const QPoint from = rect.center();
        const TPlotAxis& axis = graph->PlotPanel1()->Plot().AxisBottom();
        const double at = axis.Value(from.x());
        const QPoint to(axis.Position(at + c.Days), from.y());
        // The days the mouse went, as the graph's axis reads its pixels.
        const double went = std::round(axis.Value(to.x()) - at);
        ASSERT_NEAR(went, c.Days, 2);

        QTest::mouseMove(&panel, from);
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(&panel, from + (to - from) * step / 4);
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, to);
        SettleChanges();

        const double moved = c.Moves ? went : 0;
        EXPECT_EQ(Crop->Date1(), c.Date1 + moved);
        EXPECT_EQ(Crop->Date2(), c.Date2 + moved);
    }
}
