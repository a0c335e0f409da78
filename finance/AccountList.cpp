#include "finance/AccountList.h"

#include "core/farm/Plan.h"

TAccountList::TAccountList(TUndoObject* AParent) : TItemlessList(AParent, QStringLiteral("accounts")) {}
