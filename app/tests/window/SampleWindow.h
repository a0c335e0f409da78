#pragma once

#include "controls/fields/StringPanel.h"
#include "core/calendar/DateTime.h"
#include "core/stream/Stream.h"
#include "core/tests/TempSettings.h"
#include "core/undo/Clock.h"
#include "shell/dialogs/NewScenario.h"
#include "shell/tests/DialogTesting.h"
#include "shell/tests/MainWindowFixture.h"
#include "views/farm/FarmViews.h"
#include "views/pasture/PastureViews.h"
#include "views/stock/StockViews.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidgetItemIterator>

// The wall clock as a user meets it: each reading is a moment later than
// the one before, so a step opened after a change begins after it.
class TTickingClock
{
public:
    TTickingClock() : FOverride([this] { return FNow += 0.001 / 86400; }) {}

private:
    TDateTime FNow = 45000.5;
    TClockOverride FOverride;
};

inline QString SampleFile()
{
    return QStringLiteral(RUVELO_SAMPLES_DIR "/standard-farm.rvx");
}

// The full edition's window with every view, started on a farm file as the
// program starts on one, and the steps a user takes in it.
class TSampleWindowTest : public TMainWindowTest
{
protected:
    void Open(const QString& File)
    {
        Make({File});
        RegisterStockViews(Window->ViewMap());
        RegisterPastureViews(Window->ViewMap());
        RegisterFarmViews(Window->ViewMap());
        Window->resize(1400, 900);
        Window->show();
        ASSERT_TRUE(WaitFor([this] { return !Window->StartupTimerActive(); }, "the farm to open at start"));
        ASSERT_EQ(FarmData().Farms().Count(), 1) << Messages().join(QLatin1Char('|')).toStdString();
        Window->activateWindow();
        ASSERT_TRUE(WaitForActive(Window.get()));
        SettleChanges();
    }
    void TearDown() override
    {
        Window.reset();
        FarmData().CloseAll();
    }

    static QByteArray Bytes()
    {
        TStream stream;
        FarmData().Farms().Farms(0)->WriteStream(stream);
        return stream.Data();
    }

    // The tree's node of an enterprise, or of a mob of it.
    QTreeWidgetItem* Node(const QString& Enterprise, const QString& Mob = QString()) const
    {
        for (QTreeWidgetItemIterator it(Window->TreeView1()); *it; ++it) {
            if ((*it)->text(0) != Enterprise)
                continue;
            if (Mob.isEmpty())
                return *it;
            for (int i = 0; i < (*it)->childCount(); ++i)
                if ((*it)->child(i)->text(0) == Mob)
                    return (*it)->child(i);
        }
        ADD_FAILURE() << "no node " << Enterprise.toStdString() << " / " << Mob.toStdString();
        return nullptr;
    }
    void Select(QTreeWidgetItem* Node)
    {
        ASSERT_NE(Node, nullptr);
        QTreeWidget& tree = *Window->TreeView1();
        for (QTreeWidgetItem* up = Node->parent(); up; up = up->parent())
            up->setExpanded(true);
        tree.scrollToItem(Node);
        // A click on the node already chosen would start its rename once the
        // double-click time has passed, as it does for the user: a user who
        // sees the node chosen clicks nothing.
        if (tree.currentItem() != Node || !Node->isSelected())
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(Node).center());
        ASSERT_EQ(Window->SelObject(), Window->NodeObject(Node));
        SettleChanges();
    }
    void Run(const char* Name)
    {
        Window->RefreshControls();
        QAction* action = Command(Name);
        ASSERT_TRUE(action->isEnabled()) << Name;
        action->trigger();
    }
    // Scenario, New Scenario as the user makes it: the name typed, OK
    // clicked. True when the dialog was shown.
    bool NewScenario(const QString& Name)
    {
        TWhenShown<TfrmNewScenario> user([&Name](TfrmNewScenario& Dialog) {
            QTest::keyClicks(Dialog.edtName()->Editor(), Name);
            QTest::mouseClick(Dialog.btnOK(), Qt::LeftButton);
        });
        emit Window->Menu(QStringLiteral("mnuScenarios"))->aboutToShow();
        Run("itmNewScenario");
        const bool shown = user.Shown();
        SettleChanges();
        return shown;
    }
    QString UndoItem() const
    {
        emit Window->Menu(QStringLiteral("mnuEdit"))->aboutToShow();
        return Command("itmUndo")->text().section(QLatin1Char('\t'), 0, 0);
    }

    // A key as the user presses it: to the widget that has the focus.
    static void Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget has the focus";
        QTest::keyClick(focus, Key, Modifiers);
    }
    // Text typed one key at a time into Field, which keeps the focus
    // between the keys.
    static void TypeInto(QWidget* Field, const QString& Text)
    {
        const QPointer<QWidget> field(Field);
        for (const QChar c : Text) {
            ASSERT_TRUE(field) << "the field is gone while typing";
            ASSERT_EQ(QApplication::focusWidget(), field.data()) << "the field lost the focus while typing";
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
    }

    TTickingClock Clock;
    TTempSettings Edition{rvxPro};
};
