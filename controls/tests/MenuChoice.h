#pragma once

#include "controls/tests/EventWaits.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

// Clicks a tool button and, in the menu it drops, the item of Caption, as
// the user clicks them: the menu is modal, so its item is clicked from a
// timer once it shows.
inline void ChooseFromMenuOf(QToolButton& Button, const QString& Caption)
{
    bool chosen = false;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            if (clock.elapsed() > EventDeadlineMs)
                poll.stop();
            return;
        }
        poll.stop();
        for (QAction* action : menu->actions())
            if (action->text() == Caption && action->isVisible()) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                chosen = true;
                return;
            }
        menu->close();
    });
    poll.start();
    QTest::mouseClick(&Button, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&chosen] { return chosen; }, "the menu's " + Caption.toStdString()));
}
