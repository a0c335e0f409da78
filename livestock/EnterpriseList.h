#pragma once

#include "core/undo/ItemlessList.h"

// A plan's enterprises, each with its mobs. Enterprises are not built yet:
// the list holds none and a file whose plan holds enterprises (or, in files
// before 5531, mobs) is refused.
class TEnterpriseList : public TItemlessList
{
public:
    explicit TEnterpriseList(TUndoObject* AParent = nullptr);
};
