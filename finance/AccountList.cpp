#include "finance/AccountList.h"

#include "core/farm/Plan.h"

TAccountList::TAccountList(TUndoObject* AParent) : TItemlessList(AParent, QStringLiteral("accounts")) {}

TAccountList& TPlan::Accounts() const
{
    return static_cast<TAccountList&>(Part(ppAccounts));
}
