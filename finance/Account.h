#pragma once

#include "core/undo/FarmObject.h"
#include "core/undo/UndoValues.h"

#include <functional>
#include <memory>
#include <vector>

class TAccountItem;
class TPlanFinancialData;

// Supplies the model's value of an account figure.
using TGetFloatEvent = std::function<void(TAccountItem* Sender, float& AFloat)>;

// One figure of a plan's annual accounts: the value entered from the
// accounts, or the model's own value for the same figure.
class TAccountItem : public TUndoObject
{
public:
    explicit TAccountItem(TUndoObject* AParent = nullptr);

    float AccountValue() const { return FAccountValue.Value(); }
    void SetAccountValue(float Value) { FAccountValue.SetValue(Value); }
    // A typed value: a text that is not a number raises EConvertError
    // quoting it, and the value stays.
    void SetAccountValueText(const QString& Text);
    // Shows the model's value; true at first.
    bool UseTavinell() const { return FUseTavinell.Value(); }
    void SetUseTavinell(bool Value) { FUseTavinell.SetValue(Value); }
    const TGetFloatEvent& OnGetTavinell() const { return FOnGetTavinell; }
    void SetOnGetTavinell(TGetFloatEvent Handler) { FOnGetTavinell = std::move(Handler); }

    // The model's value; 0 for a figure the model does not give.
    float TavinellValue();
    // The model's value while UseTavinell, else the entered one.
    float Value();

    // AccountValue, then UseTavinell.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoSingle FAccountValue;
    TUndoBoolean FUseTavinell;
    TGetFloatEvent FOnGetTavinell;
};

// A group of account figures, stored in their index order without a name.
class TAccountGroup : public TFarmObject
{
public:
    TAccountGroup(TUndoObject* AParent, int ACount);

    int Count() const { return static_cast<int>(FItems.size()); }
    // Default for an index outside the group.
    TAccountItem* ByIndex(int Index, TAccountItem* Default = nullptr) const;

    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

protected:
    TAccountItem* Item(int Index) const { return FItems.at(static_cast<std::size_t>(Index)).get(); }
    // Makes the item's model value the figure Read takes from the plan's
    // money over its whole run.
    void SetModel(int Index, std::function<float(const TPlanFinancialData&)> Read);

private:
    std::vector<std::unique_ptr<TAccountItem>> FItems;
};

class TAccountIncome : public TAccountGroup
{
public:
    explicit TAccountIncome(TUndoObject* AParent = nullptr);

    TAccountItem* Sheep() const { return Item(0); }
    TAccountItem* Beef() const { return Item(1); }
    TAccountItem* Deer() const { return Item(2); }
    TAccountItem* Wool() const { return Item(3); }
    TAccountItem* Velvet() const { return Item(4); }
    TAccountItem* Feed() const { return Item(5); }
    TAccountItem* Other() const { return Item(6); }
};

class TAccountExpenses : public TAccountGroup
{
public:
    explicit TAccountExpenses(TUndoObject* AParent = nullptr);

    TAccountItem* Wages() const { return Item(0); }
    TAccountItem* AnimalHealth() const { return Item(1); }
    TAccountItem* Electricity() const { return Item(2); }
    TAccountItem* Telephone() const { return Item(3); }
    TAccountItem* Freight() const { return Item(4); }
    TAccountItem* Feed() const { return Item(5); }
    TAccountItem* Shearing() const { return Item(6); }
    TAccountItem* Cropping() const { return Item(7); }
    TAccountItem* Vehicle() const { return Item(8); }
    TAccountItem* Fertiliser() const { return Item(9); }
    TAccountItem* WeedPest() const { return Item(10); }
    TAccountItem* OtherGeneral() const { return Item(11); }
    TAccountItem* Fencing() const { return Item(12); }
    TAccountItem* TrackDam() const { return Item(13); }
    TAccountItem* Buildings() const { return Item(14); }
    TAccountItem* OtherRM() const { return Item(15); }
    TAccountItem* Insurance() const { return Item(16); }
    TAccountItem* Rates() const { return Item(17); }
    TAccountItem* OtherStanding() const { return Item(18); }
    TAccountItem* Admin() const { return Item(19); }
    TAccountItem* Depreciation() const { return Item(20); }
    TAccountItem* Other() const { return Item(21); }
    TAccountItem* Interest() const { return Item(22); }
    TAccountItem* Rent() const { return Item(23); }
    TAccountItem* Accountancy() const { return Item(24); }
};

// The capital at the opening (IsOpen) or the close of the account period.
class TAccountCapital : public TAccountGroup
{
public:
    TAccountCapital(TUndoObject* AParent, bool AIsOpen);

    bool IsOpen() const { return FIsOpen; }
    TAccountItem* Land() const { return Item(0); }
    TAccountItem* Plant() const { return Item(1); }
    TAccountItem* Sheep() const { return Item(2); }
    TAccountItem* Beef() const { return Item(3); }
    TAccountItem* Deer() const { return Item(4); }
    TAccountItem* Feed() const { return Item(5); }
    TAccountItem* OtherAssets() const { return Item(6); }
    TAccountItem* Liabilities() const { return Item(7); }

private:
    bool FIsOpen;
};

// Physical figures; the model gives none.
class TAccountMisc : public TAccountGroup
{
public:
    explicit TAccountMisc(TUndoObject* AParent = nullptr);

    TAccountItem* TotalArea() const { return Item(0); }
    TAccountItem* LeaseHoldArea() const { return Item(1); }
    TAccountItem* OwnerLabour() const { return Item(2); }
    TAccountItem* StaffLabour() const { return Item(3); }
    TAccountItem* NumPaddocks() const { return Item(4); }
    TAccountItem* WoolWt() const { return Item(5); }

    // The labour first: OwnerLabour, StaffLabour, TotalArea, LeaseHoldArea,
    // NumPaddocks, WoolWt.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    std::vector<TAccountItem*> StoredOrder() const;
};

// A plan's annual accounts for an account period, set beside the model's
// figures over the plan's whole run.
class TAccount : public TFarmObject
{
public:
    // Bytes of an account's record.
    static constexpr qint64 RecordBytes = 4 + 4 + (7 + 25 + 8 + 8 + 6) * 5 + 4 + 4;

    explicit TAccount(TUndoObject* AParent = nullptr);

    // First month of the account period.
    std::int32_t StartMonth() const { return FStartMonth.Value(); }
    void SetStartMonth(std::int32_t Value) { FStartMonth.SetValue(Value); }
    // Length of the account period.
    std::int32_t Duration() const { return FDuration.Value(); }
    void SetDuration(std::int32_t Value) { FDuration.SetValue(Value); }
    TAccountIncome& Income() { return FIncome; }
    TAccountExpenses& Expenses() { return FExpenses; }
    TAccountCapital& Open() { return FOpen; }
    TAccountCapital& Close() { return FClose; }
    TAccountMisc& Misc() { return FMisc; }

    // No name: StartMonth, Duration, the income, expenses, opening and
    // closing capital and miscellaneous items, then the two reserved
    // integers.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoInteger FStartMonth;
    TUndoInteger FDuration;
    TAccountIncome FIncome;
    TAccountExpenses FExpenses;
    TAccountCapital FOpen;
    TAccountCapital FClose;
    TAccountMisc FMisc;
    TUndoInteger FFutureExpansion1;
    TUndoInteger FFutureExpansion2;
};
