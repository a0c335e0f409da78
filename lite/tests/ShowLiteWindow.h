#pragma once

#include "controls/tests/EventWaits.h"
#include "core/farm/FarmData.h"
#include "lite/RuveloLiteSplash.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/main/RuveloMain.h"

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QTimer>
#include <QWidget>

// Shows the Lite edition's window as the user finds it once the splash has
// gone: the window's start-up timer run, the farm it opened delivered, the
// splash hurried past its second and a half and freed, and what that set
// off delivered. A failure says which wait ran out.
inline testing::AssertionResult ShowLiteWindow(TfrmRuveloMain& Window)
{
    const auto splash = [&Window] {
        return dynamic_cast<TfrmRuveloLiteSplash*>(
            Window.findChild<QWidget*>(QStringLiteral("frmRuveloLiteSplash")));
    };
    Window.show();
    if (testing::AssertionResult started =
            WaitFor([&Window] { return !Window.StartupTimerActive(); }, "the window's start-up timer to run");
        !started)
        return started;
    if (testing::AssertionResult delivered = DeliverChanges(FarmData()); !delivered)
        return delivered;
    if (TfrmRuveloLiteSplash* shown = splash())
        shown->Timer1()->start(1);
    if (testing::AssertionResult gone = WaitFor(
            [&splash] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return splash() == nullptr;
            },
            "the splash to go");
        !gone)
        return gone;
    return DeliverChanges(FarmData());
}
