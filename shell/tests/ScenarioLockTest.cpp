#include "shell/frames/ScenarioLock.h"

#include "core/calendar/Calendar.h"
#include "core/farm/General.h"
#include "core/stream/Stream.h"
#include "core/tests/TempSettings.h"
#include "core/undo/Clock.h"
#include "livestock/Mob.h"
#include "pasture/land/Block.h"
#include "shell/frames/ViewPanels.h"
#include "shell/tests/MainWindowFixture.h"

#include <QDialog>
#include <QMenu>
#include <QShortcut>
#include <QTimer>

#include <functional>

namespace {

// The window over the sample farm, whose one scenario the tests lock.
class ScenarioLock : public TMainWindowTest
{
protected:
    void SetUp() override
    {
        Start();
        {
            TSuppressScope quiet(FarmData());
            Farm = &AddSample();
        }
        Plan = Farm->Plans().Plans(0);
        Show(Farm);
        ForgetSteps();
    }
    TBlock* Block() const { return Plan->Blocks().Blocks(0); }
    TEnterprise* Sheep() const { return Plan->Enterprises().Enterprises(0); }
    TMob* Ewes() const { return Sheep()->Mobs().Mobs(0); }
    QByteArray Bytes() const
    {
        TStream stream;
        Farm->WriteStream(stream);
        return stream.Data();
    }
    // The selection, with the commands' state as every menu has it when
    // it opens.
    void SelectWithMenus(TUndoObject* Selection)
    {
        Window->SelectObject(Selection);
        Window->RefreshControls();
        for (const char* menu : {"mnuObject", "mnuTools", "itmNewMob", "itmNewMob1"})
            emit Window->Menu(QLatin1String(menu))->aboutToShow();
        Window->TreePopupMenu();
    }
    // The action that runs a command: the first class a New Mob menu
    // offers, else the item itself.
    QAction* Runner(const char* Name) const
    {
        if (QMenu* menu = Window->Menu(QLatin1String(Name)))
            for (QAction* action : menu->actions())
                if (!action->isSeparator() && action->isVisible())
                    return action;
        return Command(Name);
    }
    // The command's item is greyed, or the menu it lies in.
    bool Greyed(const char* Name) const
    {
        const QAction* action = Command(Name);
        const auto* menu = qobject_cast<const QMenu*>(action->parent());
        return !action->isEnabled() || (menu && !menu->menuAction()->isEnabled());
    }

    TManualClock Clock;
    // The full edition, whose toolbar offers the object commands and the
    // term.
    TTempSettings Edition{rvxPro};
    TFarm* Farm = nullptr;
    TPlan* Plan = nullptr;
};

// With the scenario or one of its objects selected, every command that
// would change the scenario is greyed while it is locked, its key with it,
// and reached all the same (a menu that opened before the lock, a key) it
// says that the scenario is locked and changes nothing.
TEST_F(ScenarioLock, ACommandThatWouldChangeALockedScenarioIsGreyedAndRefused)
{
    // A mixed-age mob of a long-term farm can be wrapped.
    Farm->General().SetLongTerm(true);
    DiagnosticsMode = true;
    const std::function<TUndoObject*()> farm = [this] { return Farm; };
    const std::function<TUndoObject*()> plan = [this] { return Plan; };
    const std::function<TUndoObject*()> block = [this] { return Block(); };
    const std::function<TUndoObject*()> sheep = [this] { return Sheep(); };
    const std::function<TUndoObject*()> ewes = [this] { return Ewes(); };
    const struct
    {
        const char* Command;
        const std::function<TUndoObject*()>& Selection;
    } cases[] = {
        {"itmNewBlock", plan},   {"itmNewBlock", block}, {"itmNewBlock1", plan},   {"itmNewSheep", farm},
        {"itmNewBeef", ewes},    {"itmNewDeer1", plan},  {"itmNewMob", sheep},     {"itmNewMob1", ewes},
        {"itmDuplicate", block}, {"btnDuplicate", ewes}, {"itmDuplicate2", sheep}, {"itmDelete", ewes},
        {"btnDelete", block},    {"itmDelete3", block},  {"itmRename", sheep},     {"itmRename3", ewes},
        {"itmScale", block},     {"itmScale2", sheep},   {"itmWrap", ewes},        {"itmEwes1", block},
        {"itmCows2", farm},      {"itmTouch1", ewes},
    };
    // A dialog the command would open (the mob's names, the scale) is closed
    // as with Escape, and counted: a refused command opens none.
    QStringList dialogs;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&dialogs] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialogs << QLatin1String(dialog->metaObject()->className());
            dialog->reject();
        }
    });
    closer.start(10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        Plan->SetLocked(false);
        SelectWithMenus(c.Selection());
        QAction* runner = Runner(c.Command);
        ASSERT_NE(runner, nullptr);
        // (An item never shown, Touch, reads as disabled: its key is what
        // the user has.)
        QShortcut* key = Window->CommandShortcut(QLatin1String(c.Command));
        EXPECT_TRUE(runner->isVisible() ? runner->isEnabled() : key && key->isEnabled())
            << "open, the scenario takes the command";
        Plan->SetLocked(true);
        SelectWithMenus(c.Selection());
        EXPECT_TRUE(Greyed(c.Command));
        if (key) {
            EXPECT_FALSE(key->isEnabled());
        }
        const QByteArray bytes = Bytes();
        const int steps = UndoLog.Count();
        UI.Entries.clear();
        emit runner->triggered();
        SettleChanges();
        EXPECT_EQ(Messages(), QStringList{ScenarioLockedMessage()});
        EXPECT_EQ(Bytes(), bytes) << "the locked scenario is as it was";
        EXPECT_EQ(UndoLog.Count(), steps);
        EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(QLatin1Char(' ')).toStdString();
        dialogs.clear();
    }
    // Unlocked again, the commands are offered again.
    Plan->SetLocked(false);
    SelectWithMenus(Block());
    EXPECT_TRUE(Command("btnDuplicate")->isEnabled());
    EXPECT_TRUE(Window->CommandShortcut(QStringLiteral("itmDuplicate"))->isEnabled());
}

// Copy to replaces the other scenario: it is greyed while that one is
// locked, and refused if reached all the same.
TEST_F(ScenarioLock, CopyToIsRefusedOnALockedScenario)
{
    Farm->Plans().Normalise(true);
    TPlan* planned = Farm->Plans().Plan();
    TPlan* actual = Farm->Plans().Actual();
    ASSERT_NE(planned, nullptr);
    ASSERT_NE(actual, nullptr);
    Show(actual);
    planned->SetLocked(true);
    actual->SetLocked(false);
    SelectWithMenus(actual);
    EXPECT_FALSE(Command("itmCopyTo")->isEnabled()) << "the Plan it would replace is locked";
    const QByteArray bytes = Bytes();
    UI.Entries.clear();
    emit Command("itmCopyTo")->triggered();
    EXPECT_EQ(Messages(), QStringList{ScenarioLockedMessage()});
    EXPECT_TRUE(Questions().isEmpty());
    EXPECT_EQ(Bytes(), bytes);
}

// A command of the whole farm changes its locked scenario too: it asks
// first, and Cancel leaves the farm as it was.
TEST_F(ScenarioLock, ACommandOfTheWholeFarmAsksBeforeItChangesALockedScenario)
{
    const QString locked = QStringLiteral(" changes every scenario of this farm, and the scenario \"Plan\" "
                                          "is locked so that its figures do not "
                                          "change.\n\nChange the locked scenario all the same?");
    Plan->SetName(QStringLiteral("Plan"));
    Plan->SetLocked(true);
    Show(Farm);
    const auto run = [this](const char* Name, std::deque<TMessageButton> Answers) {
        Window->RefreshControls();
        emit Window->Menu(QStringLiteral("mnuTools"))->aboutToShow();
        QAction* action = Command(Name);
        EXPECT_TRUE(action->isEnabled()) << Name << ": asked, not greyed";
        UI.Entries.clear();
        UI.Answers = std::move(Answers);
        action->trigger();
        SettleChanges();
    };
    const struct
    {
        const char* Command;
        QString Caption;
        // What shows the command ran.
        std::function<bool()> Ran;
        // The command's own question, asked after the lock's.
        bool AsksItself;
    } cases[] = {
        {"btnLongTerm", QStringLiteral("Change to Long Term"), [this] { return Farm->LongTerm(); }, false},
        {"btnShortTerm", QStringLiteral("Change to Short Term"), [this] { return !Farm->LongTerm(); }, false},
        {"itmExtend", QStringLiteral("Extend One Year"), [this] { return Farm->Cal()->Run().Count() == 24; },
         false},
        {"itmDropLastYear", QStringLiteral("Drop Second Year"),
         [this] { return Farm->Cal()->Run().Count() == 12; }, true},
        {"itmExtend", QStringLiteral("Extend One Year"), [this] { return Farm->Cal()->Run().Count() == 24; },
         false},
        {"itmDropFirstYear", QStringLiteral("Drop First Year"),
         [this] { return Farm->Cal()->Run().Start1Code() == 201507; }, true},
        {"itmConverttoRVX", QStringLiteral("Convert to RVX"), [this] { return Farm->Plans().IsRuvelo(); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        const QByteArray bytes = Bytes();
        run(c.Command, {mbCancel});
        ASSERT_FALSE(Questions().isEmpty());
        EXPECT_EQ(Questions().value(0), c.Caption + locked);
        EXPECT_EQ(Bytes(), bytes) << "Cancel leaves the farm as it was";
        EXPECT_EQ(Command("btnLongTerm")->isChecked(), Farm->LongTerm())
            << "the buttons show the farm's term";
        if (c.AsksItself) {
            run(c.Command, {mbOK, mbCancel});
            EXPECT_EQ(Questions().size(), 2);
            EXPECT_EQ(Bytes(), bytes) << "nor does Cancel of the command's own question";
        }
        run(c.Command, {mbOK, mbOK});
        EXPECT_TRUE(c.Ran());
        EXPECT_NE(Bytes(), bytes);
    }
    // A click on the term button already down changes nothing and asks
    // nothing.
    run("btnShortTerm", {});
    EXPECT_TRUE(Questions().isEmpty());
}

// A view of a locked scenario's object is locked however it opened: the
// main view, a view docked beside it (Ctrl and a view) and one popped out
// are told nothing by the window, and yet lock their fields.
TEST_F(ScenarioLock, EveryViewOfALockedScenarioIsLocked)
{
    Window->ViewMap().Register<TTestView>(QStringLiteral("TFrameBlockProperties"));
    Window->ViewMap().Register<TOtherTestView>(QStringLiteral("TFramePastureGrowth"));
    Plan->SetLocked(true);
    Window->SelectObject(Block());
    TMainWindowTest::Choose(QStringLiteral("Properties"));
    ASSERT_NE(Window->FrameDisplay(), nullptr);
    EXPECT_TRUE(Window->FrameDisplay()->Locked());
    TMainWindowTest::Choose(QStringLiteral("Growth Rate"), Qt::ControlModifier);
    ASSERT_EQ(PanelRegistry().Count(), 1);
    auto* docked = dynamic_cast<TFrameDisplay*>(PanelRegistry().Items(0)->Frame());
    ASSERT_NE(docked, nullptr);
    EXPECT_TRUE(docked->Locked());
    TTestView floating;
    floating.SetSelObject(Ewes());
    EXPECT_TRUE(floating.Locked());
    Plan->SetLocked(false);
    EXPECT_FALSE(docked->Locked());
    EXPECT_FALSE(floating.Locked());
}

// An open scenario is asked nothing.
TEST_F(ScenarioLock, ACommandOfTheWholeFarmAsksNothingWhenNoScenarioIsLocked)
{
    Window->RefreshControls();
    Command("itmExtend")->trigger();
    SettleChanges();
    EXPECT_TRUE(Questions().isEmpty());
    EXPECT_EQ(Farm->Cal()->Run().Count(), 24);
}

} // namespace
