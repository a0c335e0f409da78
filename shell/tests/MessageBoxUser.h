#pragma once

#include "shell/main/ShellUserInterface.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

// The user before the program's message boxes while it lives: the
// program's own user interface is installed, so that every message and
// question is a real modal box, and each box is answered from within its
// own event loop once it is up, as the user answers it: a message with OK,
// a question with the button the test chose (Cancel unless told). Every
// box is answered, so a box the test did not expect is read afterwards
// rather than waited on for ever.
class TMessageBoxUser
{
public:
    explicit TMessageBoxUser(QMessageBox::StandardButton Answer = QMessageBox::Cancel) : FAnswer(Answer)
    {
        FTimer.setInterval(10);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
        FTimer.start();
    }
    TMessageBoxUser(const TMessageBoxUser&) = delete;
    TMessageBoxUser& operator=(const TMessageBoxUser&) = delete;

    // The button the next questions get.
    void SetAnswer(QMessageBox::StandardButton Answer) { FAnswer = Answer; }
    // Called with a box's text as it is up, before it is answered: what the
    // farm holds while the question waits can be read there.
    void SetOnShow(std::function<void(const QString&)> Handler) { FOnShow = std::move(Handler); }

    // The texts of the messages and of the questions shown, in order.
    std::vector<QString> Messages;
    std::vector<QString> Questions;
    // The window each box belonged to, in order.
    std::vector<const QWidget*> Owners;

private:
    void Poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        const bool message = box->standardButtons() == QMessageBox::Ok;
        (message ? Messages : Questions).push_back(box->text());
        Owners.push_back(box->parentWidget());
        if (FOnShow)
            FOnShow(box->text());
        QAbstractButton* button = box->button(message ? QMessageBox::Ok : FAnswer);
        if (!button)
            button = box->escapeButton();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    TShellUserInterface FShell;
    QMessageBox::StandardButton FAnswer;
    std::function<void(const QString&)> FOnShow;
    QTimer FTimer;
};
