#pragma once

#include "core/undo/FarmObject.h"
#include "core/undo/UndoList.h"
#include "finance/Account.h"

// A plan's annual accounts.
class TAccountList : public TTypedList<TAccount, TFarmList>
{
public:
    explicit TAccountList(TUndoObject* AParent = nullptr);

    // Named "Account", then "Account 1", "Account 2" and so on.
    TAccount* AddItem() override;
    TAccount* Accounts(int Index) const { return Items(Index); }
    // The first account, made when there is none.
    TAccount* TheAccount();

protected:
    qint64 MinItemBytes() const override { return TAccount::RecordBytes; }
};
