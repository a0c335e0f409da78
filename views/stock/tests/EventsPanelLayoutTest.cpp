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
