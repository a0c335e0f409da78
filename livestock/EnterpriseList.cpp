#include "livestock/EnterpriseList.h"

#include "core/farm/Plan.h"

// Files before 5531 store the mobs directly, also behind a count: the same
// count of 0 reads both layouts.
TEnterpriseList::TEnterpriseList(TUndoObject* AParent) : TItemlessList(AParent, QStringLiteral("enterprises"))
{}
