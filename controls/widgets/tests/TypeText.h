#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Types Text as keys to the widget: a letter no key of the test's keyboard
// gives ("ā", as a keyboard layout or an input method gives it) comes as a
// key that carries it as its text.
inline void TypeText(QWidget* Widget, const QString& Text)
{
    for (const QChar c : Text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(Widget, QString(c));
            continue;
        }
        QTest::sendKeyEvent(QTest::Press, Widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, Widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
