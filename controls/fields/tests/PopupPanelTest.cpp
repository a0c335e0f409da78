/*
 * Checks what closes a pop-up panel: a press elsewhere, the program going inactive, the focus
 * moving out, or another panel showing. The fixture shows a panel over an active window and counts
 * the clicks that reach the button there and the times the panel hides, which tells a swallowed
 * press from one passed on. TcePopupPanel::Current gives the panel now showing and has to be null
 * again once that panel is hidden or freed. A subclass counts calls of Leave, to tell the user
 * leaving from a plain close.
 */
#include "controls/fields/PopupPanel.h"

#include "controls/widgets/tests/WidgetTestTools.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window with a button, and a pop-up with a button of its own.
class PopupPanelTest : public ::testing::Test
{
protected:
    QWidget Window;
    QPushButton* Button = new QPushButton("Under", &Window);
    int Clicks = 0;
    // The panel has no parent, so this pointer is what frees it, with Inner as its child. Button
    // belongs to Window instead.
    std::unique_ptr<TcePopupPanel> Popup = std::make_unique<TcePopupPanel>();
    QPushButton* Inner = new QPushButton("Inside", Popup.get());
    int Hides = 0;

    void SetUp() override
    {
        QObject::connect(Button, &QPushButton::clicked, [this] { ++Clicks; });
        Window.resize(200, 100);
        // The window is shown first because its position is read below to place the panel, and the
        // focus can move only within an active window.
        ASSERT_TRUE(ShowActive(Window));
        Popup->SetOnHide([this](QObject*) { ++Hides; });
        Popup->SetLeft(Window.x() + 10);
        Popup->SetTop(Window.y() + 10);
        Popup->Show();
        ASSERT_TRUE(Popup->isVisible());
    }

    static void SendState(Qt::ApplicationState State)
    {
        // sendEvent delivers before it returns, so a test can check the effect on its next line.
        QApplicationStateChangeEvent event(State);
        QCoreApplication::sendEvent(qApp, &event);
    }
};

TEST_F(PopupPanelTest, APressElsewhereClosesItAndReachesNothing)
{
    EXPECT_EQ(TcePopupPanel::Current(), Popup.get());
    QTest::mouseClick(Button, Qt::LeftButton);
    EXPECT_FALSE(Popup->isVisible());
    EXPECT_EQ(Clicks, 0) << "the closing press is swallowed";
    EXPECT_EQ(Hides, 1);
    EXPECT_EQ(TcePopupPanel::Current(), nullptr);
    // The same click as before now reaches the button, which shows that only the closing press was
    // taken.
    QTest::mouseClick(Button, Qt::LeftButton);
    EXPECT_EQ(Clicks, 1) << "closed, it watches no more";
    EXPECT_EQ(Hides, 1);
}

TEST_F(PopupPanelTest, APressInsideItStaysOpen)
{
    int inner = 0;
    QObject::connect(Inner, &QPushButton::clicked, [&] { ++inner; });
    QTest::mouseClick(Inner, Qt::LeftButton);
    EXPECT_EQ(inner, 1);
    EXPECT_TRUE(Popup->isVisible());
    EXPECT_EQ(Hides, 0);
}

TEST_F(PopupPanelTest, LeavingTheProgramClosesItAndComingBackDoesNotReopenIt)
{
    SendState(Qt::ApplicationInactive);
    EXPECT_FALSE(Popup->isVisible());
    EXPECT_EQ(Hides, 1);
    SendState(Qt::ApplicationActive);
    EXPECT_FALSE(Popup->isVisible());
    EXPECT_EQ(Hides, 1);
}

TEST_F(PopupPanelTest, TheFocusMovingElsewhereClosesIt)
{
    Inner->setFocus();
    EXPECT_TRUE(Popup->isVisible()) << "its own child";
    Button->setFocus();
    // The event loop gets a turn before the check, so that a close which is queued also counts.
    QApplication::processEvents();
    EXPECT_FALSE(Popup->isVisible());
    EXPECT_EQ(Hides, 1);
}

TEST_F(PopupPanelTest, OneShowsAtATimeAndAFreedOneLeavesNoWatch)
{
    auto second = std::make_unique<TcePopupPanel>();
    second->SetLeft(Window.x());
    second->SetTop(Window.y());
    second->Show();
    EXPECT_FALSE(Popup->isVisible());
    EXPECT_EQ(Hides, 1);
    EXPECT_EQ(TcePopupPanel::Current(), second.get());
    // Freed while still showing, without a Hide first. The click after it must reach the button,
    // as no panel is left to swallow it.
    second.reset();
    EXPECT_EQ(TcePopupPanel::Current(), nullptr);
    QTest::mouseClick(Button, Qt::LeftButton);
    EXPECT_EQ(Clicks, 1);
}

// A panel that counts the times the user left it.
class TLeavingPanel : public TcePopupPanel
{
public:
    int Leaves = 0;

protected:
    void Leave() override
    {
        // The base is still called after counting, so the panel behaves as it would without the
        // count.
        ++Leaves;
        TcePopupPanel::Leave();
    }
};

// A press outside and the focus moving away are the user leaving the
// panel; switching programs and a close by the program are not.
TEST_F(PopupPanelTest, APressOutsideOrTheFocusMovingAwayLeavesIt)
{
    // Only one panel shows at a time, so the fixture's own is put away first.
    Popup->Hide();
    TLeavingPanel panel;
    const auto show = [&] {
        panel.SetLeft(Window.x() + 10);
        panel.SetTop(Window.y() + 10);
        panel.Show();
        EXPECT_TRUE(panel.isVisible());
    };
    show();
    QTest::mouseClick(Button, Qt::LeftButton);
    EXPECT_EQ(panel.Leaves, 1);
    EXPECT_FALSE(panel.isVisible());

    show();
    // The panel itself receives this press, at a point above and to the left of its own area, so
    // the position and not the receiver has to decide that it is outside.
    QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
    EXPECT_EQ(panel.Leaves, 2) << "the press the platform hands to the pop-up";
    EXPECT_FALSE(panel.isVisible());

    show();
    auto* inner = new QPushButton("Inside", &panel);
    // Qt does not show a child added to a visible parent by itself, and a hidden button could not
    // take the focus.
    inner->show();
    inner->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(panel.Leaves, 2) << "its own child";
    Button->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(panel.Leaves, 3);
    EXPECT_FALSE(panel.isVisible());

    show();
    SendState(Qt::ApplicationInactive);
    SendState(Qt::ApplicationActive);
    panel.Show();
    panel.Hide();
    EXPECT_EQ(panel.Leaves, 3);
    // The press on the button at the start was swallowed here too.
    EXPECT_EQ(Clicks, 0);
}

TEST_F(PopupPanelTest, PopupAtTakesThePointInTheControlsCoordinates)
{
    Popup->Hide();
    Popup->PopupAt(Button, 5, 7);
    EXPECT_EQ(Popup->pos(), Button->mapToGlobal(QPoint(5, 7)));
    EXPECT_TRUE(Popup->Hooked());
}

} // namespace
