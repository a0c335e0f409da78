#pragma once

#include "core/undo/ItemlessList.h"

// A plan's annual accounts. Accounts are not built yet: the list holds none
// and a file whose plan holds accounts is refused.
class TAccountList : public TItemlessList
{
public:
    explicit TAccountList(TUndoObject* AParent = nullptr);
};
