#pragma once

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

// Keys as a user presses them on a real display, each to the widget that
// has the focus when it comes.

// Alt pressed and released alone, as the X server reports it: the press
// with Alt down (the menu bar's keyboard navigation watches for that), the
// release with nothing down. A QKeyEvent turns a modifier key's own state
// around, so the state before each key is what is given here; QTest's
// keyRelease would report the release with Alt still down.
inline void PressBareAlt()
{
    QTest::simulateEvent(QApplication::focusWidget(), true, Qt::Key_Alt, Qt::NoModifier, QString(), false);
    QTest::simulateEvent(QApplication::focusWidget(), false, Qt::Key_Alt, Qt::AltModifier, QString(), false);
}
