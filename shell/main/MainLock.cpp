// The main window's share of the scenario lock: the commands that change a
// scenario are greyed while the scenario they would change is locked, and
// refused with the lock's message when they are reached all the same; a
// command of the whole farm asks first when one of the farm's scenarios is
// locked.

#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "shell/frames/ScenarioLock.h"
#include "shell/main/RuveloMain.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <iterator>

namespace {

// What a command changes.
enum TCommandReach
{
    // The selection's scenario; for a selected farm, its Actual, else its
    // Plan.
    crSelection,
    // The current farm's Actual, else its Plan, whatever is selected.
    crFarmScenario,
    // The scenario that Copy to replaces with a copy of the other.
    crCopiedOver,
    // Every scenario of the current farm.
    crWholeFarm,
};

struct TCommandLock
{
    const char* Name;
    TCommandReach Reach;
};

// Every command that changes a scenario, by the name of its item, button or
// menu (an item of a menu listed here counts as its menu). A command added
// to the window that changes a scenario goes here.
constexpr TCommandLock CommandLocks[] = {
    {"itmNewObject", crSelection},
    {"itmNewBlock", crSelection},
    {"itmNewBlock1", crSelection},
    {"itmNewEnterprise", crSelection},
    {"itmNewEnterprise1", crSelection},
    {"itmNewSheep", crSelection},
    {"itmNewSheep1", crSelection},
    {"itmNewBeef", crSelection},
    {"itmNewBeef1", crSelection},
    {"itmNewDeer", crSelection},
    {"itmNewDeer1", crSelection},
    {"itmNewDairy", crSelection},
    {"itmNewDairy1", crSelection},
    {"itmNewMob", crSelection},
    {"itmNewMob1", crSelection},
    {"btnDuplicate", crSelection},
    {"itmDuplicate", crSelection},
    {"itmDuplicate2", crSelection},
    {"itmDuplicate3", crSelection},
    {"btnDelete", crSelection},
    {"itmDelete", crSelection},
    {"itmDelete2", crSelection},
    {"itmDelete3", crSelection},
    {"itmRename", crSelection},
    {"itmRename2", crSelection},
    {"itmRename3", crSelection},
    {"itmScale", crSelection},
    {"itmScale2", crSelection},
    {"itmScale3", crSelection},
    {"itmWrap", crSelection},
    // Touching a mob is no change of its figures, but the farm would have
    // a change to save.
    {"itmTouch", crSelection},
    {"itmTouch1", crSelection},
    {"itmAddStandardEnterprise", crFarmScenario},
    {"itmUpdateFromQOR", crFarmScenario},
    {"itmCopyTo", crCopiedOver},
    {"btnShortTerm", crWholeFarm},
    {"btnLongTerm", crWholeFarm},
    {"itmConverttoRVX", crWholeFarm},
    {"itmExtend", crWholeFarm},
    {"itmDropFirstYear", crWholeFarm},
    {"itmDropLastYear", crWholeFarm},
};

const TCommandLock* CommandLockOf(const QString& Name)
{
    const auto found =
        std::find_if(std::begin(CommandLocks), std::end(CommandLocks),
                     [&Name](const TCommandLock& Lock) { return Name == QLatin1String(Lock.Name); });
    return found == std::end(CommandLocks) ? nullptr : found;
}

// The command's entry, or its menu's for an item of a menu of such
// commands, which runs under its own name.
const TCommandLock* LockOfCommand(const TfrmRuveloMain& Window, const QString& Name)
{
    if (const TCommandLock* lock = CommandLockOf(Name))
        return lock;
    const QAction* action = Window.Command(Name);
    const auto* menu = action ? qobject_cast<const QMenu*>(action->parent()) : nullptr;
    return menu ? CommandLockOf(menu->objectName()) : nullptr;
}

} // namespace

TPlan* TfrmRuveloMain::ScenarioChangedBy(const QString& Name) const
{
    const TCommandLock* lock = LockOfCommand(*this, Name);
    if (!lock)
        return nullptr;
    switch (lock->Reach) {
    case crSelection:
        if (auto* farm = dynamic_cast<TFarm*>(FSelObject))
            return farm->Plans().ActualOrPlan();
        return GetPlanOf(FSelObject);
    case crFarmScenario: {
        TFarm* farm = FarmData().Current();
        return farm ? farm->Plans().ActualOrPlan() : nullptr;
    }
    case crCopiedOver: {
        auto* plan = dynamic_cast<TPlan*>(FSelObject);
        TFarm* farm = plan ? plan->Farm() : nullptr;
        if (!farm)
            return nullptr;
        return plan->IsActual() ? farm->Plans().Plan() : farm->Plans().Actual();
    }
    case crWholeFarm:
        break;
    }
    return nullptr;
}

bool TfrmRuveloMain::GreyedByLock(const QString& Name) const
{
    const TPlan* plan = ScenarioChangedBy(Name);
    return plan && plan->Locked();
}

void TfrmRuveloMain::RefreshLockedCommands()
{
    for (const TCommandLock& lock : CommandLocks)
        if (lock.Reach != crWholeFarm)
            ShowCommandState(QLatin1String(lock.Name));
}

bool TfrmRuveloMain::MayRunCommand(const QString& Name)
{
    const TCommandLock* lock = LockOfCommand(*this, Name);
    if (!lock)
        return true;
    if (lock->Reach != crWholeFarm)
        return !RefusedWhen(GreyedByLock(Name));
    TFarm* farm = FarmData().Current();
    if (!farm)
        return true;
    QAction* action = Command(Name);
    QString caption =
        action ? action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')) : Name;
    if (Name == QLatin1String("itmDropLastYear"))
        caption = DropLastYearCaption();
    const bool term = Name == QLatin1String("btnShortTerm") || Name == QLatin1String("btnLongTerm");
    if (term) {
        // A click on the button already down changes nothing.
        if (Command(QStringLiteral("btnLongTerm"))->isChecked() == farm->LongTerm())
            return true;
        caption = QStringLiteral("Change to ") + action->toolTip();
    }
    if (LockedScenariosMayChange(*farm, caption))
        return true;
    // The term buttons show the farm's term again.
    RefreshControls();
    return false;
}
