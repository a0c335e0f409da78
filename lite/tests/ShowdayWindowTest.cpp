#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/tests/EventWaits.h"
#include "core/app/NumberText.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "lite/FrmShowday1.h"
#include "shell/tests/ShellTestTools.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

namespace {

class ShowdayWindow : public TShellTest
{
protected:
    std::unique_ptr<TfrmShowday1> OpenWindow()
    {
        auto window = std::make_unique<TfrmShowday1>();
        window->show();
        EXPECT_TRUE(WaitForExposed(window.get()));
        return window;
    }
    static void Choose(TListPanel& Field, int Index)
    {
        Field.SetItemIndex(Index);
        Field.Validate();
    }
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
    ASSERT_EQ(ent.ItemCount(), 16);
    EXPECT_EQ(ent.Items().at(0), "");
    EXPECT_EQ(ent.Items().at(12), "Trading lambs - Winter");
    EXPECT_FALSE(window->Num(1)->Enabled());
    EXPECT_FALSE(window->TrackBar(1)->isVisible());
    EXPECT_FALSE(window->GoButton()->isEnabled());
    EXPECT_EQ(window->Region()->ItemCount(), 27);

    Choose(ent, 3);
    EXPECT_TRUE(window->Num(1)->Enabled());
    EXPECT_EQ(window->Num(1)->Suffix(), "Cows");
    EXPECT_TRUE(window->TrackBar(1)->isVisible());
    EXPECT_EQ(window->TrackBar(1)->minimum(), 0);
    EXPECT_EQ(window->TrackBar(1)->maximum(), 1000) << "no head: a bar of 0 to 1000";
    EXPECT_EQ(window->MaxLabel(1)->text(), "1000");

    TypeNumber(*window->Num(1), QStringLiteral("250"));
    EXPECT_EQ(window->TrackBar(1)->maximum(), 500);
    EXPECT_EQ(window->TrackBar(1)->value(), 250);
    EXPECT_EQ(window->MaxLabel(1)->text(), "500");
    EXPECT_EQ(window->ValLabel(1)->text(), "250");
    window->TrackBar(1)->setValue(400);
    EXPECT_EQ(window->ValLabel(1)->text(), "400");

    Choose(ent, 0);
    EXPECT_FALSE(window->Num(1)->Enabled());
    EXPECT_FALSE(window->TrackBar(1)->isVisible());
    EXPECT_FALSE(window->ValLabel(1)->isVisible());
    EXPECT_EQ(window->Num(1)->AsInteger(), 250) << "the number stays";
    EXPECT_EQ(window->Runs(), 0) << "no region, no run";
}

// With a region chosen a number typed runs the model half a second later,
// into a new farm when none is open.
TEST_F(ShowdayWindow, ANumberRunsTheModelHalfASecondLaterIntoANewFarm)
{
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
    EXPECT_EQ(window->Dollars()->text(), "$ " + FormatFloat(QStringLiteral("0"), farm->SHDollars()));
    ASSERT_EQ(window->Series().Growth.size(), 12u);
    EXPECT_EQ(window->Series().StartCover.size(), 12u);
    EXPECT_FALSE(window->Series().Demand.empty());
    EXPECT_GT(window->Series().Demand.back()[6], 0) << "the ewes eat in January";
    Keep(Grab(*window), QStringLiteral("showday"));

    // Go builds into the farm that is open.
    QTest::mouseClick(window->GoButton(), Qt::LeftButton);
    EXPECT_EQ(window->Runs(), 2);
    EXPECT_EQ(FarmData().Farms().Count(), 1);
}
