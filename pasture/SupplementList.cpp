#include "pasture/SupplementList.h"

#include "core/farm/Plan.h"

TSupplementList::TSupplementList(TUndoObject* AParent) : TItemlessList(AParent, QStringLiteral("supplements"))
{}
