#pragma once

#include "core/undo/ItemlessList.h"

// A plan's supplements, one for each feed the plan uses. Supplements are not
// built yet: the list holds none and a file whose plan holds supplements is
// refused.
class TSupplementList : public TItemlessList
{
public:
    explicit TSupplementList(TUndoObject* AParent = nullptr);
};
