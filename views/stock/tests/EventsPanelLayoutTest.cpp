#include "controls/tests/EventWaits.h"
#include "core/app/RuveloPersist.h"
#include "events/dispose/Sale.h"
#include "events/husbandry/Weight.h"
#include "shell/events/FrameEventProperties.h"
#include "views/stock/FrameAllEventsDisplay.h"
#include "views/stock/FrameLiveWeights.h"
#include "views/stock/FrameMobRec.h"
#include "views/stock/FrameNumbers.h"
#include "views/stock/tests/MobViewsTesting.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>

#include <gtest/gtest.h>

namespace {

// The three views whose events panel lies below their grid, showing the
// ewes' November sale and weighing.
struct TPanelViews
{
    std::unique_ptr<TFrameNumbers> Numbers;
    std::unique_ptr<TFrameLiveWeights> Weights;
    std::unique_ptr<TFrameMobRec> Reconciliation;

    std::vector<std::pair<TFrameDisplay*, TFrameAllEventsDisplay*>> Panels() const
    {
        return {{Numbers.get(), Numbers->EventsPanel()},
                {Weights.get(), Weights->EventsPanel()},
                {Reconciliation.get(), Reconciliation->EventsFrame()}};
    }
};

class EventsPanelLayout : public TMobViewTest
{
protected:
    // The ewes' November sale and weighing, for the editors to show.
    void AddNovemberSaleAndWeighing()
    {
        for (TMobEvent* event : {static_cast<TMobEvent*>(Ewes->Events().AddEvent<TSale>()),
                                 static_cast<TMobEvent*>(Ewes->Events().AddEvent<TWeight>())}) {
            event->SetEventDate(EncodeDate(2012, 11, 10));
            Ewes->Events().RefreshSets();
        }
    }

    // The three views at a size, the sale chosen in the numbers grid and the
    // ewes in the reconciliation's.
    TPanelViews OpenShowingTheSale(QSize Size)
    {
        TPanelViews views{Open<TFrameNumbers>(Ewes, Size.width(), Size.height()),
                          Open<TFrameLiveWeights>(Ewes, Size.width(), Size.height()),
                          Open<TFrameMobRec>(Ewes->Enterprise(), Size.width(), Size.height())};
        ClickMobCell(*views.Numbers->FairReport(), 0, 4, TFrameNumbers::TColumn::colSell);
        const auto& mobs = views.Reconciliation->Mobs();
        const int ewesRow = static_cast<int>(std::find(mobs.begin(), mobs.end(), Ewes) - mobs.begin());
        ClickMobCell(*views.Reconciliation->FairReport(), 0, ewesRow, 6);
        return views;
    }
};

// Where the events panel's own tools start in it: its header and toolbar
// strip are hidden, the view around it holding the commands.
int ToolsTop(const TFrameAllEventsDisplay& Panel)
{
    return Panel.DockMiniToolBar()->mapTo(&Panel, QPoint(0, 0)).y();
}

} // namespace

// The numbers, live-weight and reconciliation views refresh their events panel with them:
// the panel's tools stay at its top through a refresh and after it, no blank
// strip pushing the list down.
TEST_F(EventsPanelLayout, TheEventsPanelsToolsStayAtItsTopThroughARefresh)
{
    const TPanelViews views{Open<TFrameNumbers>(Ewes), Open<TFrameLiveWeights>(Ewes),
                            Open<TFrameMobRec>(Ewes->Enterprise())};
    ClickMobCell(*views.Numbers->FairReport(), 0, 1, TFrameNumbers::TColumn::colDie);
    QApplication::processEvents();
    for (const auto& [view, panel] : views.Panels()) {
        SCOPED_TRACE(view->metaObject()->className());
        ASSERT_TRUE(panel->isVisible());
        for (int refresh = 0; refresh < 2; ++refresh) {
            view->Refresh();
            EXPECT_EQ(ToolsTop(*panel), 0);
            QApplication::processEvents();
            EXPECT_EQ(ToolsTop(*panel), 0);
            EXPECT_FALSE(panel->Dock()->isVisibleTo(panel));
        }
    }
}

namespace {

// The field's rectangle lies inside every widget between it and the view,
// so no parent clips any of it away.
bool ShownWhole(const QWidget& Field, const QWidget& View)
{
    for (const QWidget* parent = Field.parentWidget(); parent; parent = parent->parentWidget()) {
        const QRect r(Field.mapTo(parent, QPoint(0, 0)), Field.size());
        if (!parent->rect().contains(r))
            return false;
        if (parent == &View)
            return true;
    }
    return false;
}

// The editor's lowest widget.
const QWidget* LowestField(const TFrameDisplay& Editor)
{
    const QWidget* lowest = nullptr;
    int bottom = -1;
    for (const QWidget* child : Editor.findChildren<QWidget*>()) {
        if (!child->isVisibleTo(&Editor))
            continue;
        const int b = child->mapTo(&Editor, QPoint(0, child->height())).y();
        if (b > bottom) {
            bottom = b;
            lowest = child;
        }
    }
    return lowest;
}

} // namespace

// The events panel below a grid gets room for its editor's fields when an
// event is shown, taking it from the grid above, down to the comment.
TEST_F(EventsPanelLayout, TheEventEditorsFieldsAllShowBelowTheGrid)
{
    AddNovemberSaleAndWeighing();
    // The room a view has in the main window at 1600x1000 and at 1280x800.
    for (const QSize size : {QSize(1150, 880), QSize(850, 680)}) {
        SCOPED_TRACE(size.width());
        const TPanelViews views = OpenShowingTheSale(size);
        QApplication::processEvents();
        for (const auto& [view, panel] : views.Panels()) {
            SCOPED_TRACE(view->metaObject()->className());
            ASSERT_TRUE(panel->isVisible());
            const TFrameDisplay* editor = panel->Editor();
            ASSERT_NE(editor, nullptr);
            const auto* comment = editor->findChild<QWidget*>(QStringLiteral("edtComment"));
            const QWidget* field = comment && comment->isVisibleTo(editor) ? comment : LowestField(*editor);
            ASSERT_NE(field, nullptr);
            EXPECT_TRUE(ShownWhole(*field, *view)) << field->objectName().toStdString();
        }
    }
}

namespace {

// Lets the views finish what they queued: the room an editor takes from
// the grid, then the scroll bars of its box, which follow their range a
// round of events later.
void SettleLayouts()
{
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
}

// The field's rectangle lies inside what the editor box shows.
bool InEditorView(const QWidget& Field, const QScrollArea& Box)
{
    const QRect r(Field.mapTo(Box.viewport(), QPoint(0, 0)), Field.size());
    return Box.viewport()->rect().contains(r);
}

// The fields of the editor that the Tab key reaches.
std::vector<QWidget*> TabFields(const TFrameDisplay& Editor)
{
    std::vector<QWidget*> fields;
    for (QWidget* child : Editor.findChildren<QWidget*>())
        if (child->isVisibleTo(&Editor) && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus))
            fields.push_back(child);
    return fields;
}

} // namespace

class EventsPanelScrolling : public EventsPanelLayout
{
protected:
    EventsPanelScrolling() { AddNovemberSaleAndWeighing(); }

    // The views at a size, their events chosen in their grids at a size
    // where the rows show; the refresh an edit brings lays them out again.
    TPanelViews OpenViews(QSize Size)
    {
        TPanelViews views = OpenShowingTheSale(QSize(1150, 880));
        SettleLayouts();
        for (const auto& [view, panel] : views.Panels()) {
            view->resize(Size);
            SettleLayouts();
            view->Refresh();
            SettleLayouts();
        }
        return views;
    }
};

// Where the grid cannot give the editor its room, the editor box scrolls:
// every field that takes the focus, by the Tab key too, comes into view
// whole, and scrolled to its end the box shows the lowest field, the
// comment, whole.
TEST_F(EventsPanelScrolling, EveryFieldOfAnEditorTooTallForThePanelCanBeBroughtIntoView)
{
    // The room a view has in the main window at 1000x600, and less.
    for (const QSize size : {QSize(620, 420), QSize(620, 300)}) {
        SCOPED_TRACE(size.height());
        const TPanelViews views = OpenViews(size);
        for (const auto& [view, panel] : views.Panels()) {
            SCOPED_TRACE(view->metaObject()->className());
            view->activateWindow();
            ASSERT_TRUE(WaitForActive(view));
            TFrameDisplay* editor = panel->Editor();
            ASSERT_NE(editor, nullptr);
            QScrollArea& box = *panel->sbxEditor();
            ASSERT_TRUE(box.verticalScrollBar()->isVisible());
            const std::vector<QWidget*> fields = TabFields(*editor);
            ASSERT_GE(fields.size(), 2u);
            for (QWidget* field : fields) {
                // Taken from the other end first, so that each field moves.
                box.verticalScrollBar()->setValue(field->mapTo(editor, QPoint(0, 0)).y() <
                                                          editor->height() / 2
                                                      ? box.verticalScrollBar()->maximum()
                                                      : 0);
                field->setFocus(Qt::TabFocusReason);
                SettleLayouts();
                EXPECT_TRUE(InEditorView(*field, box)) << field->objectName().toStdString();
            }
            // The Tab key into the comment, scrolled out of view below.
            QWidget* beforeLast = fields.back()->previousInFocusChain();
            while (beforeLast != fields.back() && !(beforeLast->isVisible() && beforeLast->isEnabled() &&
                                                    (beforeLast->focusPolicy() & Qt::TabFocus)))
                beforeLast = beforeLast->previousInFocusChain();
            ASSERT_NE(beforeLast, fields.back());
            beforeLast->setFocus(Qt::TabFocusReason);
            box.verticalScrollBar()->setValue(0);
            SettleLayouts();
            QTest::keyClick(beforeLast, Qt::Key_Tab);
            SettleLayouts();
            EXPECT_EQ(QApplication::focusWidget(), fields.back());
            EXPECT_TRUE(InEditorView(*fields.back(), box));
            box.verticalScrollBar()->setValue(box.verticalScrollBar()->maximum());
            const auto* comment = editor->findChild<QWidget*>(QStringLiteral("edtComment"));
            const QWidget* lowest = comment && comment->isVisibleTo(editor) ? comment : LowestField(*editor);
            ASSERT_NE(lowest, nullptr);
            EXPECT_TRUE(InEditorView(*lowest, box)) << lowest->objectName().toStdString();
        }
    }
}

// Where the view has room, the editor fills its box as it filled the panel
// before: no scroll bar shows.
TEST_F(EventsPanelScrolling, AnEditorWithRoomFillsItsBoxWithoutScrollBars)
{
    const TPanelViews views = OpenViews(QSize(1150, 880));
    for (const auto& [view, panel] : views.Panels()) {
        SCOPED_TRACE(view->metaObject()->className());
        const TFrameDisplay* editor = panel->Editor();
        ASSERT_NE(editor, nullptr);
        const QScrollArea& box = *panel->sbxEditor();
        EXPECT_FALSE(box.verticalScrollBar()->isVisible());
        EXPECT_FALSE(box.horizontalScrollBar()->isVisible());
        EXPECT_EQ(box.geometry(), panel->pnlPlot()->rect());
        EXPECT_EQ(editor->geometry(), box.viewport()->rect());
    }
}

// An editor's card that grows once shown, at a larger text, takes its box
// with it: the box scrolls to the whole card rather than cutting it.
TEST_F(EventsPanelScrolling, AnEditorsCardGrownAtALargerTextScrollsItsBox)
{
    const TPanelViews views = OpenViews(QSize(1150, 880));
    RuveloPersist().SetScreenText(12);
    for (const auto& [view, panel] : views.Panels()) {
        SCOPED_TRACE(view->metaObject()->className());
        auto* editor = dynamic_cast<TFrameEventProperties*>(panel->Editor());
        ASSERT_NE(editor, nullptr);
        const QSize before = editor->PanelBack()->size();
        editor->RefreshScale();
        SettleLayouts();
        const QRect card = editor->PanelBack()->geometry();
        EXPECT_GT(card.width(), before.width()) << "the card grew";
        EXPECT_GE(editor->minimumWidth(), card.width()) << "the box holds the card's width";
        EXPECT_GE(editor->minimumHeight(), card.bottom() + 1);
        const QScrollArea& box = *panel->sbxEditor();
        EXPECT_GE(box.horizontalScrollBar()->maximum() + box.viewport()->width(), card.width())
            << "the box scrolls to the card's right edge";
    }
    RuveloPersist().SetScreenText(8);
}

// A height the user dragged the panel to stays through the refreshes an
// edit brings; the editor scrolls in it instead.
TEST_F(EventsPanelScrolling, APanelHeightTheUserDraggedStaysThroughARefresh)
{
    const TPanelViews views = OpenViews(QSize(850, 680));
    TFrameNumbers& numbers = *views.Numbers;
    auto* splitter = qobject_cast<QSplitter*>(numbers.pnlEvents()->parentWidget());
    ASSERT_NE(splitter, nullptr);
    QSplitterHandle* handle = splitter->handle(1);
    const int before = numbers.pnlEvents()->height();
    const QPoint grip = handle->rect().center();
    const QPoint lower = grip + QPoint(0, before - 120);
    QMouseEvent press(QEvent::MouseButtonPress, grip, handle->mapToGlobal(grip), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &press);
    QMouseEvent move(QEvent::MouseMove, lower, handle->mapToGlobal(lower), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, lower, handle->mapToGlobal(lower), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &release);
    SettleLayouts();
    const int dragged = numbers.pnlEvents()->height();
    ASSERT_LT(dragged, before - 60);
    for (int refresh = 0; refresh < 2; ++refresh) {
        numbers.Refresh();
        SettleLayouts();
        EXPECT_EQ(numbers.pnlEvents()->height(), dragged);
    }
    EXPECT_TRUE(numbers.EventsPanel()->sbxEditor()->verticalScrollBar()->isVisible());
}
