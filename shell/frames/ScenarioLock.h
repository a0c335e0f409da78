#pragma once

#include <QString>
#include <QStringList>

class TFarm;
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

// The names of the farm's locked scenarios, in the farm's order.
QStringList LockedScenarioNames(const TFarm& Farm);
// A change of what every scenario of the farm shares (Change names it: a
// command of the whole farm, or an edit of the farm's own data) changes its
// locked scenarios too: while one is locked the user is asked first, naming
// it. True when none is locked or the user answered OK.
bool LockedScenariosMayChange(const TFarm& Farm, const QString& Change);
