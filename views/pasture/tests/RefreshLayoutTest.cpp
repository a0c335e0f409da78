#include "PastureViewTesting.h"
#include "core/farm/Plan.h"
#include "pasture/BlockList.h"
#include "pasture/land/Block.h"
#include "views/pasture/FrameCover.h"
#include "views/pasture/FrameCoverEvents.h"
#include "views/pasture/FrameCropMap.h"
#include "views/pasture/FrameCrops.h"
#include "views/pasture/FrameNitrogen.h"
#include "views/pasture/FrameNitrogenMap.h"
#include "views/pasture/FrameSupplements.h"
#include "views/pasture/MapPanel.h"

#include <QLabel>
#include <QSplitter>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using RefreshLayoutTest = TPastureViewTest;

// Where the map's plot starts in the view right after a refresh, before
// any further event runs: what a painting in the same round (a picture
// taken, a repaint after a model run) shows.
int PlotTopAfterRefresh(TFrameDisplay& View, TFrameBlockMap& Map)
{
    View.Refresh();
    return Map.PlotPanel1()->mapTo(&View, QPoint(0, 0)).y();
}

int PageTop(TFrameDisplay& View, QTabWidget& Pages)
{
    return Pages.currentWidget()->mapTo(&View, QPoint(0, 0)).y();
}

} // namespace

// The crop and nitrogen maps are the same frame inside their views: their
// plots start right under the page tabs, the frame's own toolbar strip,
// kept hidden, taking no room at any moment of a refresh.
TEST_F(RefreshLayoutTest, TheCropAndNitrogenPlotsStartUnderThePageTabs)
{
    TBlock* block = Farm->Plans().Plans(0)->Blocks().Blocks(0);
    auto crops = Open<TFrameCrops>(block);
    auto nitrogen = Open<TFrameNitrogen>(block);
    crops->PageControl1()->setCurrentIndex(0);
    nitrogen->PageControl1()->setCurrentIndex(0);
    QApplication::processEvents();

    const int pageTop = PageTop(*crops, *crops->PageControl1());
    ASSERT_EQ(PageTop(*nitrogen, *nitrogen->PageControl1()), pageTop);
    for (int refresh = 0; refresh < 2; ++refresh) {
        SCOPED_TRACE(refresh);
        EXPECT_EQ(PlotTopAfterRefresh(*crops, *crops->FrameCropMap()), pageTop);
        EXPECT_EQ(PlotTopAfterRefresh(*nitrogen, *nitrogen->FrameNitrogenMap()), pageTop);
        QApplication::processEvents();
        EXPECT_EQ(crops->FrameCropMap()->PlotPanel1()->mapTo(crops.get(), QPoint(0, 0)).y(), pageTop);
        EXPECT_EQ(nitrogen->FrameNitrogenMap()->PlotPanel1()->mapTo(nitrogen.get(), QPoint(0, 0)).y(),
                  pageTop);
    }
    EXPECT_FALSE(crops->FrameCropMap()->Dock()->isVisibleTo(crops->FrameCropMap()));
    EXPECT_FALSE(nitrogen->FrameNitrogenMap()->Dock()->isVisibleTo(nitrogen->FrameNitrogenMap()));
}

// The same for views and frames that keep their toolbar strip hidden below a
// header: what follows the header starts right under it, also in the round
// of events of a refresh.
TEST_F(RefreshLayoutTest, WhatFollowsAHeaderStartsRightUnderIt)
{
    TPlan* plan = Farm->Plans().Plans(0);
    auto supplements = Open<TFrameSupplements>(plan);
    auto cover = Open<TFrameCover>(plan);
    TFrameCoverEvents& events = *cover->Events();
    ASSERT_TRUE(events.isVisible());
    const auto* list = events.findChild<QSplitter*>(QStringLiteral("Splitter1"));
    ASSERT_NE(list, nullptr);
    const auto under = [](const TFrameDisplay& Frame) { return Frame.Header()->geometry().bottom() + 1; };
    for (int refresh = 0; refresh < 2; ++refresh) {
        SCOPED_TRACE(refresh);
        supplements->Refresh();
        EXPECT_EQ(supplements->PageControl1()->mapTo(supplements.get(), QPoint(0, 0)).y(),
                  under(*supplements));
        cover->Refresh();
        EXPECT_EQ(list->mapTo(&events, QPoint(0, 0)).y(), under(events));
        QApplication::processEvents();
        EXPECT_EQ(supplements->PageControl1()->mapTo(supplements.get(), QPoint(0, 0)).y(),
                  under(*supplements));
        EXPECT_EQ(list->mapTo(&events, QPoint(0, 0)).y(), under(events));
    }
}
