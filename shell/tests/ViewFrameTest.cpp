/*
 * Checks how views behave on their own, in floating windows and docked in the side column. Windows
 * and panels are made through FormRegistry() and PanelRegistry(), which outlast a single test, so
 * the fixture empties both at the end. TRecordingFrame notes its TidyUp and Refresh calls in order
 * in Calls, and tests clear that list just before the step they examine. A test that docks a view
 * has to call MakeColumn() first, since without a column no panel is made.
 */
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "core/undo/Clock.h"
#include "core/undo/UndoLog.h"
#include "shell/frames/ViewForms.h"
#include "shell/frames/ViewPanels.h"
#include "shell/printing/PrintQueue.h"
#include "shell/tests/RecordingFrame.h"
#include "shell/tests/ShellTestTools.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

class ViewFrames : public TShellTest
{
protected:
    // Runs before the fixture's widgets are destroyed, so the panels go while their column still
    // exists. Deletions put off with deleteLater normally wait for an event loop; sending them
    // here keeps them from reaching into the next test.
    ~ViewFrames() override
    {
        FormRegistry().Clear();
        PanelRegistry().Clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A right-hand column 200 x 300 with its splitter, as the main window
    // gives the docked views.
    void MakeColumn()
    {
        Window.show();
        Column.resize(200, 300);
        PanelRegistry().SetParentPanel(&Column);
        PanelRegistry().SetParentSplitter(&Splitter);
    }
    TViewPanel* Dock(TUndoObject* Object = nullptr)
    {
        TViewPanel* panel = PanelRegistry().AddPanel(ClassOfFrame<TRecordingFrame>());
        // AddPanel gives null when no column is set, and Dock passes that on to its caller.
        if (panel) {
            panel->Frame()->SetSelObject(Object);
            panel->show();
        }
        return panel;
    }
    // Makes the window and gives its view an object, but does not show it; a test that needs it on
    // screen calls show() itself.
    TViewForm* Float(TUndoObject* Object)
    {
        TViewForm* form = FormRegistry().AddForm(ClassOfFrame<TRecordingFrame>());
        form->Frame()->SetSelObject(Object);
        return form;
    }
    // The rectangle is relative to the column, so the top panel starts at 0, 0.
    static QRect Place(int Index) { return PanelRegistry().Items(Index)->geometry(); }

    // The order matters: members are destroyed in reverse, so the column and the splitter leave
    // their parent before it goes. A parent destroyed first would try to delete them as its
    // children.
    QWidget Window;
    QWidget Column{&Window};
    QWidget Splitter{&Window};
};

TEST_F(ViewFrames, ShowingTheSameObjectAgainNeitherTidiesNorRefreshes)
{
    TFarm* farm = FarmData().AddFarm();
    TRecordingFrame frame;
    frame.SetSelObject(farm);
    // TidyUp runs before Refresh, even for the first object a frame is given.
    EXPECT_EQ(frame.Calls, (QStringList{QStringLiteral("TidyUp"), QStringLiteral("Refresh")}));
    frame.Calls.clear();
    frame.SetSelObject(farm);
    EXPECT_TRUE(frame.Calls.isEmpty());
    frame.ClearSelObject();
    EXPECT_EQ(frame.SelObject(), nullptr);
    EXPECT_TRUE(frame.Calls.isEmpty()) << "dropping the object runs neither";
}

TEST_F(ViewFrames, AMiniatureHeaderIsSmaller)
{
    TRecordingFrame frame;
    frame.resize(300, 200);
    EXPECT_EQ(frame.Header()->height(), 20);
    // Switching on takes the header from 20 to at most 14 pixels, its font from 10 to 8 points and
    // the pop-out picture from 2 to -1. Switching off must bring font and picture back.
    frame.SetMiniature(true);
    EXPECT_EQ(frame.Header()->maximumHeight(), 14);
    EXPECT_EQ(frame.Header()->font().pointSize(), 8);
    EXPECT_EQ(frame.Popout()->y(), -1);
    frame.SetMiniature(false);
    EXPECT_EQ(frame.Header()->font().pointSize(), 10);
    EXPECT_EQ(frame.Popout()->y(), 2);
    EXPECT_FALSE(frame.ShowCloseBox()) << "a view of the main area has no close box";
}

// A title stays between the pictures at the header's ends: whole while it
// fits between them, else cut to the object it is for, never under the
// undock picture; the label keeps the whole title.
TEST_F(ViewFrames, ATitleKeepsClearOfTheHeadersPictures)
{
    const QString title = QStringLiteral("Combined Pasture Report for All Farms");
    struct TCase
    {
        int Width;
        bool CloseBox;
        bool Whole;
    };
    // At 700 pixels the title fits with or without a close box; at 200 it does not fit either way.
    const TCase cases[] = {{700, false, true}, {700, true, true}, {200, false, false}, {200, true, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.Width << (c.CloseBox ? " with" : " without") << " a close box");
        TRecordingFrame frame;
        frame.SetShowCloseBox(c.CloseBox);
        frame.resize(c.Width, 200);
        frame.show();
        // The layout has to be settled before the header and its pictures are measured.
        ASSERT_TRUE(WaitForExposed(&frame));
        frame.SetCaption(title);
        // Header() is declared with a more general type; ShownText() needs the actual one.
        auto* header = static_cast<TViewHeader*>(frame.Header());
        EXPECT_EQ(header->text(), title);
        const QRect room = header->contentsRect();
        // Room is kept at the close box's end even when the box is not shown, so the title's space
        // is alike on both sides.
        EXPECT_GT(room.left(), frame.Popout()->geometry().right());
        EXPECT_LT(room.right(), frame.CloseBox()->geometry().left()) << "as far from either end";
        const QString shown = header->ShownText();
        EXPECT_LE(header->fontMetrics().horizontalAdvance(shown), room.width());
        EXPECT_EQ(shown == title, c.Whole) << shown.toStdString();
        if (!c.Whole) {
            EXPECT_EQ(shown, QStringLiteral("All Farms")) << "the view's name goes before its object's";
        }
        // If the hint followed the full text, a layout could not make the view narrower than its
        // title.
        EXPECT_LT(header->minimumSizeHint().width(), header->fontMetrics().horizontalAdvance(title))
            << "a long title does not widen the view";
    }
}

TEST_F(ViewFrames, DockedPanelsTakeHalfThenHalvesThenThirds)
{
    MakeColumn();
    // In a column 300 high, one panel gets 150, two get 150 each and three get 100 each.
    Dock();
    EXPECT_EQ(Place(0), QRect(0, 0, 200, 150)) << "one view takes the top half, not the whole column";
    Dock();
    EXPECT_EQ(Place(0), QRect(0, 0, 200, 150));
    EXPECT_EQ(Place(1), QRect(0, 150, 200, 150));
    Dock();
    EXPECT_EQ(Place(0), QRect(0, 0, 200, 100));
    EXPECT_EQ(Place(1), QRect(0, 100, 200, 100));
    EXPECT_EQ(Place(2), QRect(0, 200, 200, 100));
    // Growing the column does not share the height out anew: the last panel goes from 100 to 160,
    // where equal thirds would be 120.
    Column.resize(200, 360);
    EXPECT_EQ(Place(2), QRect(0, 200, 200, 160)) << "the last one fills what the column gains";

    const TViewFrame* frame = PanelRegistry().Items(0)->Frame();
    EXPECT_TRUE(frame->Miniature());
    EXPECT_TRUE(frame->IsShelved());
    EXPECT_TRUE(frame->ShowCloseBox());
    EXPECT_FALSE(frame->ShowPopout());
}

TEST_F(ViewFrames, TheLastCloseBoxHidesTheColumnButClosingForAnObjectDoesNot)
{
    MakeColumn();
    TFarm* farm = FarmData().AddFarm();
    Dock(farm);
    Dock(farm);
    EXPECT_FALSE(Column.isHidden());
    // Closing one of two panels leaves the column in place and lays out the one that remains. Only
    // the close box of the last panel hides column and splitter.
    PanelRegistry().Items(1)->Frame()->CloseBoxClick();
    ASSERT_EQ(PanelRegistry().Count(), 1);
    EXPECT_EQ(Place(0), QRect(0, 0, 200, 150)) << "the rest is arranged again";
    PanelRegistry().Items(0)->Frame()->CloseBoxClick();
    EXPECT_EQ(PanelRegistry().Count(), 0);
    EXPECT_TRUE(Column.isHidden());
    EXPECT_TRUE(Splitter.isHidden());

    // Docking brings the hidden column back, which the check after ClosePanelsFor relies on.
    // Neither ClosePanelsFor nor Clear hides it, even when no panel is left.
    Dock(farm);
    PanelRegistry().ClosePanelsFor(farm);
    EXPECT_EQ(PanelRegistry().Count(), 0);
    EXPECT_FALSE(Column.isHidden());
    Dock(farm);
    PanelRegistry().Clear();
    EXPECT_EQ(PanelRegistry().Count(), 0);
    EXPECT_FALSE(Column.isHidden());
    EXPECT_FALSE(Splitter.isHidden());
}

// MakeColumn() is not called here. A pop-out with Ctrl then does nothing at all; it does not fall
// back to a floating window.
TEST_F(ViewFrames, WithoutAColumnNothingDocks)
{
    TRecordingFrame frame;
    EXPECT_EQ(PanelRegistry().AddPanel(ClassOfFrame<TRecordingFrame>()), nullptr);
    frame.PopoutMouseUp(Qt::ControlModifier);
    EXPECT_EQ(PanelRegistry().Count(), 0);
    EXPECT_EQ(FormRegistry().Count(), 0);
}

TEST_F(ViewFrames, PopOutCopiesTheViewIntoAWindowOrWithCtrlAPanel)
{
    MakeColumn();
    TFarm* farm = FarmData().AddFarm();
    TRecordingFrame frame;
    frame.SetSelObject(farm);
    frame.Calls.clear();
    frame.PopoutMouseUp(Qt::NoModifier);
    // The source view is tidied up before its object is shown elsewhere, but it is not refreshed.
    EXPECT_EQ(frame.Calls, QStringList{QStringLiteral("TidyUp")});
    ASSERT_EQ(FormRegistry().Count(), 1);
    TViewForm* form = FormRegistry().Items(0);
    // The window holds a new frame of the same class as the source, showing the same object.
    EXPECT_NE(dynamic_cast<TRecordingFrame*>(form->Frame()), nullptr);
    EXPECT_EQ(form->Frame()->SelObject(), farm);
    EXPECT_TRUE(form->Frame()->IsFloating());
    EXPECT_TRUE(form->Frame()->Header()->isHidden()) << "the window's caption takes the header's place";
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->size(), QSize(420, 310));
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        << "a dialog shown later comes above it";

    frame.PopoutMouseUp(Qt::ControlModifier);
    ASSERT_EQ(PanelRegistry().Count(), 1);
    EXPECT_EQ(PanelRegistry().Items(0)->Frame()->SelObject(), farm);
}

// A view belongs to a farm if it shows the farm itself or something in it, such as a plan. Of
// three windows and two panels, one of each is left, both for the other farm.
TEST_F(ViewFrames, ClosingAFarmClosesTheViewsOfItsObjects)
{
    MakeColumn();
    TFarm* north = FarmData().AddFarm();
    north->Clear();
    TFarm* south = FarmData().AddFarm();
    south->Clear();
    TPlan* northPlan = north->Plans().Plans(0);
    Float(north);
    Float(northPlan);
    TViewForm* southForm = Float(south->Plans().Plans(0));
    Dock(northPlan);
    Dock(south);

    // Each registry closes only its own views, so both have to be told.
    FormRegistry().CloseFormsFor(north);
    PanelRegistry().ClosePanelsFor(north);
    ASSERT_EQ(FormRegistry().Count(), 1);
    EXPECT_EQ(FormRegistry().Items(0), southForm);
    ASSERT_EQ(PanelRegistry().Count(), 1);
    EXPECT_EQ(PanelRegistry().Items(0)->Frame()->SelObject(), south);
}

TEST_F(ViewFrames, AClosingWindowCommitsItsViewAndGoes)
{
    TFarm* farm = FarmData().AddFarm();
    TViewForm* form = Float(farm);
    auto* frame = static_cast<TRecordingFrame*>(form->Frame());
    frame->Calls.clear();
    QPointer<TViewForm> watch(form);
    form->show();
    form->close();
    // The frame can still be read here because close() only schedules the deletion.
    EXPECT_EQ(frame->Calls, QStringList{QStringLiteral("TidyUp")});
    // The window leaves the registry at once, before it is actually freed.
    EXPECT_EQ(FormRegistry().Count(), 0);
    // Carries out the scheduled deletion, after which the QPointer reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull()) << "the window frees itself and its view";
}

TEST_F(ViewFrames, ActivatingAWindowStartsAnUndoStepThatUndoesItsEdits)
{
    TManualClock clock;
    TFarm* farm = FarmData().AddFarm();
    TViewForm* form = Float(farm);
    form->setWindowTitle(QStringLiteral("Properties for Farm 1"));
    // The clock moves only by hand. Advancing it here and again before the edit gives the farm's
    // creation, the new step and the edit different times, so that undoing to a date is
    // unambiguous.
    clock.AdvanceSeconds(1);
    PrintInfo().SetReady(false);
    QEvent activate(QEvent::WindowActivate);
    // Sending the event directly makes the test independent of whether the desktop really gives
    // the window focus.
    QCoreApplication::sendEvent(form, &activate);
    // Guards the index Count() - 1 on the next line.
    ASSERT_GT(UndoLog.Count(), 0);
    EXPECT_EQ(UndoLog.Items(UndoLog.Count() - 1).Caption, QStringLiteral("Edit Properties for Farm 1"));
    EXPECT_TRUE(PrintInfo().Ready()) << "switching windows lets Print queue the view again";

    clock.AdvanceSeconds(1);
    farm->SetHideMinCover(true);
    // The edit itself names no step; it is recorded under the one that activating the window
    // began.
    ASSERT_EQ(UndoLog.LastRatifiedMessage(), QStringLiteral("Edit Properties for Farm 1"));
    FarmData().Undo(UndoLog.LastRatifiedDate());
    EXPECT_FALSE(farm->HideMinCover()) << "the step was begun with a snapshot, so its edit is undone";

    PrintInfo().SetReady(false);
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(form, &deactivate);
    EXPECT_TRUE(PrintInfo().Ready());
}

TEST_F(ViewFrames, TheRegistriesRefreshEveryView)
{
    MakeColumn();
    TFarm* farm = FarmData().AddFarm();
    // Setting the object has already run TidyUp and Refresh, so both lists are cleared before the
    // registries are called.
    auto* floating = static_cast<TRecordingFrame*>(Float(farm)->Frame());
    auto* docked = static_cast<TRecordingFrame*>(Dock(farm)->Frame());
    floating->Calls.clear();
    docked->Calls.clear();
    FormRegistry().Refresh();
    PanelRegistry().Refresh();
    EXPECT_EQ(floating->Calls, QStringList{QStringLiteral("Refresh")});
    EXPECT_EQ(docked->Calls, QStringList{QStringLiteral("Refresh")});
}

} // namespace
