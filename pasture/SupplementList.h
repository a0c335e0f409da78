#pragma once

#include "core/undo/ItemlessList.h"

// A plan's supplements, one for each feed the plan uses. Supplements are not
// built yet: the list holds none and a file whose plan holds supplements is
// refused.
class TSupplementList : public TItemlessList
{
public:
    explicit TSupplementList(TUndoObject* AParent = nullptr);

    // The share of the month's stock demand met by feeding out supplements,
    // per cent; 0 for a list without supplements, whatever the stock eat.
    float PctOfDemand(int /*Code*/) const { return 0; }
};
