/*
 * Finds out whether an object lies in a locked scenario, tells the user when a change is refused,
 * and asks before a farm-wide change reaches locked scenarios. The Refused functions return true
 * when the caller must stop, whereas LockedScenariosMayChange returns true when it may go on.
 */
#include "shell/frames/ScenarioLock.h"

#include "core/app/UserInterface.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"

TPlan* LockedScenarioOf(TUndoObject* Object)
{
    TPlan* plan = GetPlanOf(Object);
    // An object outside a scenario has no plan, so the pointer is tested before the lock.
    return plan && plan->Locked() ? plan : nullptr;
}

QString ScenarioLockedMessage()
{
    return QStringLiteral("This scenario is locked, so its figures cannot be changed. To change them, "
                          "right-click the scenario in the tree (the one with the lock) and choose Unlock.");
}

void SayScenarioLocked()
{
    UserInterface().ShowMessage(ScenarioLockedMessage());
}

bool RefusedWhen(bool Locked)
{
    if (Locked)
        SayScenarioLocked();
    // Hands the condition back, so a caller can show the message and leave in one test.
    return Locked;
}

bool RefusedAsLocked(TUndoObject* Object)
{
    return RefusedWhen(LockedScenarioOf(Object) != nullptr);
}

QStringList LockedScenarioNames(const TFarm& Farm)
{
    QStringList names;
    for (int i = 0; i < Farm.Plans().Count(); ++i)
        if (const TPlan* plan = Farm.Plans().Plans(i); plan->Locked())
            names << plan->Name();
    return names;
}

namespace {

// A quoted list of names: "Plan", "Plan" and "Actual", "A", "B" and "C".
QString QuotedNames(const QStringList& Names)
{
    QStringList quoted;
    for (const QString& name : Names)
        quoted << QLatin1Char('"') + name + QLatin1Char('"');
    // Needs at least one name, since takeLast fails on an empty list; the caller returns before
    // that. The names left over are joined by commas.
    const QString last = quoted.takeLast();
    return quoted.isEmpty() ? last : quoted.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

} // namespace

bool LockedScenariosMayChange(const TFarm& Farm, const QString& Change)
{
    const QStringList locked = LockedScenarioNames(Farm);
    if (locked.isEmpty())
        return true;
    const bool one = locked.size() == 1;
    // Change opens the sentence, so it must read as its subject.
    const QString question = Change + QStringLiteral(" changes every scenario of this farm, and the ") +
                             (one ? QStringLiteral("scenario ") : QStringLiteral("scenarios ")) +
                             QuotedNames(locked) +
                             (one ? QStringLiteral(" is locked so that its figures do not change.")
                                  : QStringLiteral(" are locked so that their figures do not change.")) +
                             QStringLiteral("\n\n") +
                             (one ? QStringLiteral("Change the locked scenario all the same?")
                                  : QStringLiteral("Change the locked scenarios all the same?"));
    // Any answer but OK, such as closing the question, counts as no.
    return UserInterface().AskOkCancel(question, mkWarning) == mbOK;
}
