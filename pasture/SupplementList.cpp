#include "pasture/SupplementList.h"

#include "core/farm/Plan.h"

TSupplementList::TSupplementList(TUndoObject* AParent) : TItemlessList(AParent, QStringLiteral("supplements"))
{}

TSupplementList& TPlan::Supps() const
{
    return static_cast<TSupplementList&>(Part(ppSupps));
}
