#include "shell/frames/ScenarioLock.h"

#include "core/app/UserInterface.h"
#include "core/farm/Plan.h"

TPlan* LockedScenarioOf(TUndoObject* Object)
{
    TPlan* plan = GetPlanOf(Object);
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
    return Locked;
}

bool RefusedAsLocked(TUndoObject* Object)
{
    return RefusedWhen(LockedScenarioOf(Object) != nullptr);
}
