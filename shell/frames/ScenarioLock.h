#pragma once

#include <QString>

class TPlan;
class TUndoObject;

// A scenario is locked so that its figures cannot change. Every command
// that would change a locked scenario is greyed while it is locked and,
// reached all the same (a key, a drag, a menu that opened before the
// lock), refused with the one message that a key typed into a locked view
// gets too.

// The locked scenario that Object lies in, Object itself when it is one;
// nullptr when it lies in no scenario or in one that is open.
TPlan* LockedScenarioOf(TUndoObject* Object);
// What the user is told when a change of a locked scenario is refused: the
// scenario is locked, and how to unlock it.
QString ScenarioLockedMessage();
void SayScenarioLocked();
// When Locked, says that the scenario is locked; answers Locked.
bool RefusedWhen(bool Locked);
// When Object lies in a locked scenario, says so and answers true.
bool RefusedAsLocked(TUndoObject* Object);
