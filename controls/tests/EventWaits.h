#pragma once

#include "core/farm/FarmData.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

// A test waits for what the event loop brings about (a timer, the farm's
// change, a repaint, a window) as a condition, never as a pause of a fixed
// length: a pause that suffices on an idle machine runs out on a busy one.
// The deadline is reached only when what is waited for never comes, so it
// is far beyond what anything takes on a loaded machine under the
// sanitizers; the failure then says what was waited for and how long.
inline constexpr int EventDeadlineMs = 20000;

inline testing::AssertionResult WaitedTooLong(const QElapsedTimer& Clock, const std::string& What)
{
    return testing::AssertionFailure() << "waited " << Clock.elapsed() << " ms for " << What;
}

// Runs the event loop until Condition holds.
template<class F> testing::AssertionResult WaitFor(F Condition, const std::string& What)
{
    QElapsedTimer clock;
    clock.start();
    if (QTest::qWaitFor(Condition, EventDeadlineMs))
        return testing::AssertionSuccess();
    return WaitedTooLong(clock, What);
}

inline std::string WindowName(const QWidget* Window)
{
    const QString title = Window->windowTitle();
    return std::string("the window ") + Window->metaObject()->className() +
           (title.isEmpty() ? std::string() : " \"" + title.toStdString() + "\"");
}

// Runs the event loop until the window is shown on the screen.
inline testing::AssertionResult WaitForExposed(QWidget* Window)
{
    QElapsedTimer clock;
    clock.start();
    if (QTest::qWaitForWindowExposed(Window, EventDeadlineMs))
        return testing::AssertionSuccess();
    return WaitedTooLong(clock, WindowName(Window) + " to be exposed");
}

// Runs the event loop until the window is the active one.
inline testing::AssertionResult WaitForActive(QWidget* Window)
{
    QElapsedTimer clock;
    clock.start();
    if (QTest::qWaitForWindowActive(Window, EventDeadlineMs))
        return testing::AssertionSuccess();
    return WaitedTooLong(clock, WindowName(Window) + " to be active");
}

// Runs the events waiting until the widget keeps its size from one round to
// the next. A window lays itself out over several rounds (a layout or a
// splitter posts to the one above it), all done by the time a user's next
// key or click comes; a test's next key may come sooner.
inline testing::AssertionResult WaitForSteadySize(QWidget& Widget)
{
    QSize last;
    return WaitFor(
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
            const QSize now = Widget.size();
            return std::exchange(last, now) == now;
        },
        WindowName(Widget.window()) + " to keep the size of " + Widget.metaObject()->className());
}

// Fires every timer Object has running, as if each had run out: a check
// that something does not follow an action (an editor a click would open
// after the double-click time) holds at once, without a pause.
inline void FireTimersOf(QObject& Object)
{
    const auto* dispatcher = QAbstractEventDispatcher::instance(Object.thread());
    for (const QAbstractEventDispatcher::TimerInfo& timer : dispatcher->registeredTimers(&Object)) {
        QTimerEvent event(timer.timerId);
        QCoreApplication::sendEvent(&Object, &event);
    }
    QCoreApplication::processEvents();
}

// Answers the next modal window of the class from within its own event
// loop, as the user would, once Ready says it is ready (by default as soon
// as it is up). Past the deadline the test fails saying what it waited for
// and the modal window there is closes, so that the test goes on instead of
// hanging; an answer never given fails the test when it goes.
template<class TWindow> class TModalAnswer
{
public:
    TModalAnswer(std::string What, std::function<void(TWindow&)> Act,
                 std::function<bool(TWindow&)> Ready = {})
        : FWhat(std::move(What)), FAct(std::move(Act)), FReady(std::move(Ready))
    {
        FClock.start();
        FTimer.setInterval(10);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
        FTimer.start();
    }
    ~TModalAnswer()
    {
        if (!FDone)
            ADD_FAILURE() << FWhat << " never came";
    }
    TModalAnswer(const TModalAnswer&) = delete;
    TModalAnswer& operator=(const TModalAnswer&) = delete;

private:
    void Poll()
    {
        auto* window = dynamic_cast<TWindow*>(QApplication::activeModalWidget());
        const bool ready = window && (!FReady || FReady(*window));
        if (!ready && FClock.elapsed() < EventDeadlineMs)
            return;
        // Before acting: the answer may run an event loop of its own.
        FTimer.stop();
        FDone = true;
        if (ready) {
            FAct(*window);
            return;
        }
        ADD_FAILURE() << WaitedTooLong(FClock, FWhat).message();
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    }

    std::string FWhat;
    std::function<void(TWindow&)> FAct;
    std::function<bool(TWindow&)> FReady;
    QElapsedTimer FClock;
    QTimer FTimer;
    bool FDone = false;
};

// Runs the event loop until the farm data has delivered every change made
// so far and what the delivery set off has run. A refresh that writes to
// the farm starts another pause, which is waited for as well, so a test
// that counts the changes afterwards sees that write too.
inline testing::AssertionResult DeliverChanges(TFarmData& Data)
{
    QElapsedTimer clock;
    clock.start();
    const QDeadlineTimer deadline(EventDeadlineMs);
    do {
        if (!QTest::qWaitFor([&Data] { return !Data.ChangePending(); },
                             static_cast<int>(deadline.remainingTime())))
            break;
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!Data.ChangePending())
            return testing::AssertionSuccess();
    } while (!deadline.hasExpired());
    return WaitedTooLong(clock, "the farm's changes to be delivered");
}
