#include "events/dispose/Sale.h"
#include "events/husbandry/Weight.h"
#include "views/stock/FrameAllEventsDisplay.h"
#include "views/stock/FrameLiveWeights.h"
#include "views/stock/FrameMobRec.h"
#include "views/stock/FrameNumbers.h"
#include "views/stock/tests/MobViewsTesting.h"

#include <gtest/gtest.h>

namespace {

using EventsPanelLayout = TMobViewTest;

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
    auto numbers = Open<TFrameNumbers>(Ewes);
    auto weights = Open<TFrameLiveWeights>(Ewes);
    auto reconciliation = Open<TFrameMobRec>(Ewes->Enterprise());
    ClickMobCell(*numbers->FairReport(), 0, 1, TFrameNumbers::TColumn::colDie);
    QApplication::processEvents();
    const std::vector<std::pair<TFrameDisplay*, TFrameAllEventsDisplay*>> views{
        {numbers.get(), numbers->EventsPanel()},
        {weights.get(), weights->EventsPanel()},
        {reconciliation.get(), reconciliation->EventsFrame()}};
    for (const auto& [view, panel] : views) {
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
    const auto add = [this](TMobEvent* Event) {
        Event->SetEventDate(EncodeDate(2012, 11, 10));
        Ewes->Events().RefreshSets();
    };
    add(Ewes->Events().AddEvent<TSale>());
    add(Ewes->Events().AddEvent<TWeight>());
    // The room a view has in the main window at 1600x1000 and at 1280x800.
    for (const QSize size : {QSize(1150, 880), QSize(850, 680)}) {
        SCOPED_TRACE(size.width());
        auto numbers = Open<TFrameNumbers>(Ewes, size.width(), size.height());
        auto weights = Open<TFrameLiveWeights>(Ewes, size.width(), size.height());
        auto reconciliation = Open<TFrameMobRec>(Ewes->Enterprise(), size.width(), size.height());
        ClickMobCell(*numbers->FairReport(), 0, 4, TFrameNumbers::TColumn::colSell);
        const auto& mobs = reconciliation->Mobs();
        const int ewesRow = static_cast<int>(std::find(mobs.begin(), mobs.end(), Ewes) - mobs.begin());
        ClickMobCell(*reconciliation->FairReport(), 0, ewesRow, 6);
        QApplication::processEvents();
        const std::vector<std::pair<TFrameDisplay*, TFrameAllEventsDisplay*>> views{
            {numbers.get(), numbers->EventsPanel()},
            {weights.get(), weights->EventsPanel()},
            {reconciliation.get(), reconciliation->EventsFrame()}};
        for (const auto& [view, panel] : views) {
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
