/*
 * Drives the show-day window through its lists, number fields and Go button, and checks what it
 * displays and when it runs the model. A test opens its own window, puts input in through the
 * fixture's helpers, and reads the result back from the labels, track bars, plots and series. The
 * window's run count tells typing, which only starts a timer, from a finished run. Farm data is
 * shared program state, so the tests that run the model first make sure no farm is open.
 */
#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/plot/PlotAxis.h"
#include "controls/plot/PlotFrame.h"
#include "controls/plot/PlotPanel.h"
#include "controls/tests/EventWaits.h"
#include "core/app/NumberText.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "lite/FrmShowday1.h"
#include "shell/tests/ShellTestTools.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

class ShowdayWindow : public TShellTest
{
protected:
    // The caller owns the window, which goes when the test ends. The check is an EXPECT because
    // gtest's ASSERT macros cannot be used in a function that returns a value, so a window that
    // fails to appear is recorded and the test goes on.
    std::unique_ptr<TfrmShowday1> OpenWindow()
    {
        auto window = std::make_unique<TfrmShowday1>();
        window->show();
        EXPECT_TRUE(WaitForExposed(window.get()));
        return window;
    }
    // Index counts from 0, and in an enterprise list 0 is the empty item.
    static void Choose(TListPanel& Field, int Index)
    {
        Field.SetItemIndex(Index);
        Field.Validate();
    }
    // Real key events go to the editor. The old text is selected and deleted first, so that the
    // new digits replace it instead of joining it, and Return ends the entry.
    static void TypeNumber(TNumPanel& Field, const QString& Text)
    {
        QLineEdit* editor = Field.Editor();
        editor->setFocus();
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, Text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
};

} // namespace

TEST_F(ShowdayWindow, AnEnterpriseRowShowsItsBarAndTheEmptyItemHidesIt)
{
    auto window = OpenWindow();
    EXPECT_EQ(window->windowTitle(), "Showday 2012");
    TListPanel& ent = *window->Ent(1);
    // Asserted, since the reads at 0 and 12 below need a list that long.
    ASSERT_EQ(ent.ItemCount(), 16);
    EXPECT_EQ(ent.Items().at(0), "");
    EXPECT_EQ(ent.Items().at(12), "Trading lambs - Winter");
    EXPECT_FALSE(window->Num(1)->Enabled());
    EXPECT_FALSE(window->TrackBar(1)->isVisible());
    // Go waits for a region, which this test never chooses.
    EXPECT_FALSE(window->GoButton()->isEnabled());
    EXPECT_EQ(window->Region()->ItemCount(), 27);

    Choose(ent, 3);
    EXPECT_TRUE(window->Num(1)->Enabled());
    EXPECT_EQ(window->Num(1)->Suffix(), "Cows");
    // Qt reports a widget visible only while its window is shown too, so this relies on OpenWindow
    // having shown it.
    EXPECT_TRUE(window->TrackBar(1)->isVisible());
    EXPECT_EQ(window->TrackBar(1)->minimum(), 0);
    EXPECT_EQ(window->TrackBar(1)->maximum(), 1000) << "no head: a bar of 0 to 1000";
    EXPECT_EQ(window->MaxLabel(1)->text(), "1000");

    TypeNumber(*window->Num(1), QStringLiteral("250"));
    // The bar's top follows the number: 250 gives 0 to 500, with the handle halfway.
    EXPECT_EQ(window->TrackBar(1)->maximum(), 500);
    EXPECT_EQ(window->TrackBar(1)->value(), 250);
    EXPECT_EQ(window->MaxLabel(1)->text(), "500");
    EXPECT_EQ(window->ValLabel(1)->text(), "250");
    // A slider clamps to its range, so the value has to lie within the new top of 500.
    window->TrackBar(1)->setValue(400);
    EXPECT_EQ(window->ValLabel(1)->text(), "400");

    Choose(ent, 0);
    EXPECT_FALSE(window->Num(1)->Enabled());
    EXPECT_FALSE(window->TrackBar(1)->isVisible());
    EXPECT_FALSE(window->ValLabel(1)->isVisible());
    // The bar stood at 400 by now, so this also shows that setting the bar leaves the typed 250
    // alone.
    EXPECT_EQ(window->Num(1)->AsInteger(), 250) << "the number stays";
    EXPECT_EQ(window->Runs(), 0) << "no region, no run";
}

// With a region chosen a number typed runs the model half a second later,
// into a new farm when none is open.
TEST_F(ShowdayWindow, ANumberRunsTheModelHalfASecondLaterIntoANewFarm)
{
    // The farm count of 1 at the end proves something only if none was open at the start.
    ASSERT_TRUE(FarmData().None());
    auto window = OpenWindow();
    Choose(*window->Region(), 10);
    EXPECT_TRUE(window->GoButton()->isEnabled());
    Choose(*window->Ent(0), 1);
    EXPECT_EQ(window->Num(0)->Suffix(), "Ewes");
    TypeNumber(*window->Num(0), QStringLiteral("250"));
    EXPECT_EQ(window->Runs(), 0) << "not at once";
    EXPECT_TRUE(window->Timer()->isActive());
    EXPECT_EQ(window->Timer()->interval(), 500);
    ASSERT_TRUE(WaitFor([&window] { return window->Runs() == 1; }, "the show-day window's first run"));
    ASSERT_TRUE(FarmData().Any());
    TFarm* farm = FarmData().Current();
    // The expected text is built from the farm's own figure, so window and farm must agree
    // whatever the model works out.
    EXPECT_EQ(window->Dollars()->text(), "$ " + FormatFloat(QStringLiteral("0"), farm->SHDollars()));
    ASSERT_EQ(window->Series().Growth.size(), 12u);
    EXPECT_EQ(window->Series().StartCover.size(), 12u);
    EXPECT_FALSE(window->Series().Demand.empty());
    // The twelve months start in July, so index 0 is July and index 6 January.
    EXPECT_GT(window->Series().Demand.back()[6], 0) << "the ewes eat in January";
    Keep(Grab(*window), QStringLiteral("showday"));

    // Go builds into the farm that is open.
    QTest::mouseClick(window->GoButton(), Qt::LeftButton);
    // The click runs the model at once, with no wait for the timer.
    EXPECT_EQ(window->Runs(), 2);
    EXPECT_EQ(FarmData().Farms().Count(), 1);
}

// The window is as wide from its first showing as it will be: choosing an
// enterprise shows its track bar in the room kept for it, and neither that
// nor a run moves the plots, which lie inside the window. After a run each
// plot's axis reaches the highest value of its lines: the cover, above the
// usual top of 3500 for months, had been cut flat along the plot's top.
TEST_F(ShowdayWindow, ThePlotsFitTheWindowAndEachAxisHoldsItsLine)
{
    ASSERT_TRUE(FarmData().None());
    auto window = OpenWindow();
    QWidget* right = window->findChild<QWidget*>(QStringLiteral("pnlRight"));
    ASSERT_NE(right, nullptr);
    // Gives a widget's rectangle in window coordinates. Its own geometry is relative to its
    // parent, so it could not be compared with the window's rectangle if the widget sits in a
    // nested panel.
    const auto placed = [&window](const QWidget* Widget) {
        return QRect(Widget->mapTo(window.get(), QPoint(0, 0)), Widget->size());
    };
    const auto expectInside = [&](const char* When) {
        // The casts give the braced list one element type, without which the loop would not
        // compile.
        for (const QWidget* plot : {static_cast<QWidget*>(window->GrowthPlot()),
                                    static_cast<QWidget*>(window->CoverPlot()), static_cast<QWidget*>(right)})
            EXPECT_TRUE(window->rect().contains(placed(plot)))
                << When << ": " << plot->objectName().toStdString() << " lies outside the window";
    };
    // Lets pending layout events finish, so that the size and position kept below are settled
    // ones.
    QApplication::processEvents();
    const QSize size = window->size();
    const QRect plots = placed(right);
    expectInside("first shown");

    Choose(*window->Region(), 10);
    Choose(*window->Ent(0), 1);
    TypeNumber(*window->Num(0), QStringLiteral("2000"));
    QApplication::processEvents();
    EXPECT_TRUE(window->TrackBar(0)->isVisible());
    EXPECT_EQ(window->size(), size) << "an enterprise chosen";
    EXPECT_EQ(placed(right), plots) << "an enterprise chosen";
    expectInside("an enterprise chosen");

    ASSERT_TRUE(WaitFor([&window] { return window->Runs() == 1; }, "the run after the number"));
    QApplication::processEvents();
    EXPECT_EQ(window->size(), size) << "after the run";
    EXPECT_EQ(placed(right), plots) << "after the run";
    expectInside("after the run");

    const TShowdaySeries& series = window->Series();
    const auto highest = [](const std::vector<float>& Values) {
        // On an empty vector max_element returns the end, which must not be read.
        return Values.empty() ? 0.0f : *std::max_element(Values.begin(), Values.end());
    };
    const float cover = std::max(highest(series.StartCover), highest(series.FinishCover));
    // Without a cover above 3500, an axis left at its usual top could pass the check that it
    // reaches the line.
    ASSERT_GT(cover, 3500) << "the run's cover rises above the usual top";
    ASSERT_FALSE(series.Demand.empty());
    const TPlotFrame& growth = window->GrowthPlot()->Plot();
    EXPECT_GE(growth.AxisLeft().MaxValue(), highest(series.Growth));
    EXPECT_GE(growth.AxisLeft().MaxValue(), 100);
    EXPECT_GE(growth.AxisRight().MaxValue(), highest(series.Demand.back()));
    // Both sides must hold the higher of the two lines: with growth peaking at 60 and demand at
    // 130, both tops must be 130 or more.
    EXPECT_EQ(growth.AxisRight().MaxValue(), growth.AxisLeft().MaxValue())
        << "growth and demand on one scale";
    const TPlotAxis& coverAxis = window->CoverPlot()->Plot().AxisLeft();
    EXPECT_GE(coverAxis.MaxValue(), cover);
    // Together with the check above, this brackets the top: a cover of 3600 needs an axis from
    // 3600 to just under 4100.
    EXPECT_LT(coverAxis.MaxValue(), cover + 500) << "not far above its line";
    EXPECT_EQ(coverAxis.MinValue(), 0);
    Keep(Grab(*window), QStringLiteral("showday-fits"));
}
