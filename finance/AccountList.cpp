/*
 * Gives each account made through AddItem its own name, and creates the first account when one is
 * asked for and none exists.
 */
#include "finance/AccountList.h"

TAccountList::TAccountList(TUndoObject* AParent) : TTypedList(AParent, ClassOf<TAccount>()) {}

TAccount* TAccountList::AddItem()
{
    const QString name = UniqueName(QStringLiteral("Account"), true);
    TAccount* account = TTypedList::AddItem();
    account->SetName(name);
    return account;
}

TAccount* TAccountList::TheAccount()
{
    return Any() ? Accounts(0) : AddItem();
}
