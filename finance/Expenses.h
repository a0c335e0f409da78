#pragma once

#include "core/undo/FarmObject.h"
#include "core/undo/UndoList.h"
#include "core/undo/UndoValues.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// How a budget line's value is meant. Stored as one byte.
enum TExpDenom : std::uint8_t
{
    edModel, // the model's own figure for the line
    edTotal, // dollars a year
    edPerSU, // dollars per stock unit a year
    edPerHa, // dollars per hectare a year
    edNone   // not counted
};

inline constexpr int ExpDenomCount = 5;

enum TExpCategory : std::uint8_t
{
    ecLabour,
    ecStock,
    ecSupp,
    ecGrazing,
    ecFert,
    ecOtherOp,
    ecOverhead,
    ecDepreciation,
    ecWorking, // every category but ecOther
    ecOther,
    ecAll
};

// The model figure a line can take.
enum TExpModel : std::uint8_t
{
    emNone,
    emCons,
    emCash,
    emForage,
    emFeed,
    emGrazing,
    emNitrogen,
    emRegrassing,
    emHealth,
    emShear,
    emVelvet
};

enum TExpFreq
{
    efMonth,
    efQuarter,
    efSixMonth,
    efYear,
    efCustom
};

// What an expense set reads of the plan it budgets for: the divisors of its
// per-hectare and per-stock-unit lines and the model's own figures.
class IExpensePlan
{
public:
    // Hectares and stock units; a divisor that is not above 0 gives 0.
    virtual float DenomArea() = 0;
    virtual float DenomSU() = 0;
    // The model's figure of a month, or for month code 0 that of the months
    // shown scaled to a year.
    virtual float ModelExpense(TExpModel Model, int MonthCode) = 0;

protected:
    ~IExpensePlan() = default;
};

// The months of the year in which a line's amount falls; all ticked at
// first.
class TExpenseTiming : public TUndoObject
{
public:
    explicit TExpenseTiming(TUndoObject* AParent = nullptr);

    // Month 13 is January again, and so on; a month below 1 reads false and
    // takes nothing.
    bool ByMonth(int Month) const;
    void SetByMonth(int Month, bool Value);

    int Count() const;
    bool Any() const { return Count() > 0; }
    // The first ticked month; 0 when none.
    int First() const;
    TExpFreq Frequency() const;
    // "Monthly", else the short names of the first four ticked months ("Apr,
    // Oct"), with ", ..." when more are ticked; empty when none is.
    QString AsString() const;

    void SelectAll();
    void Clear();
    // April and October only.
    void SetTwiceYearly();

    // The twelve ticks, January first.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    static int Wrap(int Month);

    std::array<TUndoBoolean, 12> FMonths;
};

class TExpenses;

// One line of a budget: an annual amount entered in total, per hectare or
// per stock unit, or the model's own figure, spread over the months its
// timing ticks. A category's subtotal line sums the category instead.
class TExpenseField : public TUndoObject
{
public:
    TExpenseField(TExpenses* AParent, TExpCategory ACategory, const QString& ACaption, TExpModel AModelState,
                  bool AIsTotal);

    TExpCategory Category() const { return FCategory; }
    // A subtotal reads "Total " and its caption.
    QString Caption() const;
    QString CategoryAsString() const;
    TExpModel ModelState() const { return FModelState; }
    bool IsTotal() const { return FIsTotal; }
    TExpenseTiming& Timing() { return FTiming; }
    const TExpenseTiming& Timing() const { return FTiming; }

    TExpDenom Denom() const { return static_cast<TExpDenom>(FDenom.Value()); }
    // A change keeps the denominator it replaces as LastDenom.
    void SetDenom(TExpDenom Value);
    TExpDenom LastDenom() const { return static_cast<TExpDenom>(FLastDenom.Value()); }
    float Value() const { return FValue.Value(); }
    void SetValue(float Value) { FValue.SetValue(Value); }

    // Dollars a year.
    float Total() const;
    // Sets the value as dollars a year.
    void SetTotal(float Value);
    float PerHa() const;
    void SetPerHa(float Value);
    float PerSU() const;
    void SetPerSU(float Value);
    // The line's amount in a month (code year × 100 + month).
    float TotalByMonth(int MonthCode) const;
    // The model's figure for the line; for month code 0 for a year.
    float ModelValue(int MonthCode) const;
    IExpensePlan* Plan() const;

    // Denom, LastDenom (files after 6339), Value.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    const TExpenses& Set() const;
    float Factor() const;

    TExpCategory FCategory;
    QString FCaption;
    TUndoByte FDenom;
    TUndoByte FLastDenom;
    TUndoSingle FValue;
    TExpModel FModelState;
    bool FIsTotal;
    TExpenseTiming FTiming;
};

// A farm's budget of operating expenses: 41 fixed lines in eleven
// categories. The plan whose figures it uses is set by the caller before it
// is asked for totals.
class TExpenses : public TFarmObject
{
public:
    static constexpr int LineCount = 41;

    explicit TExpenses(TUndoObject* AParent = nullptr);
    ~TExpenses() override;

    QChar Code() const override { return QLatin1Char('%'); }
    bool CanDelete() override { return !System() && !IsInUse(); }
    // Some plan of the farm budgets by this set: chosen, or first in the
    // list for a plan that chose none.
    bool IsInUse() override;
    // After the change is passed on, every plan of the farm drops its
    // financial results when the set is in use.
    void NotifyChange() override;

    int Count() const { return LineCount; }
    TExpenseField* Fields(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }

    // The sums of the category's lines, subtotals left out.
    float Total(TExpCategory Category) const;
    float PerHa(TExpCategory Category) const;
    float PerSU(TExpCategory Category) const;

    bool System() const { return FSystem.Value(); }
    void SetSystem(bool Value) { FSystem.SetValue(Value); }
    IExpensePlan* Plan() const { return FPlan; }
    void SetPlan(IExpensePlan* Value) { FPlan = Value; }

    // The name, System, then the lines: all 41 in the current layout, the
    // first 36 in files of 6337 to 6404 and when saving for 6.3.71.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    template<class TLineValue> float Sum(TExpCategory Category, TLineValue Value) const;

    std::vector<std::unique_ptr<TExpenseField>> FList;
    TUndoBoolean FSystem;
    IExpensePlan* FPlan = nullptr;
};

// A farm's expense sets.
class TExpensesList : public TTypedList<TExpenses, TFarmList>
{
public:
    explicit TExpensesList(TUndoObject* AParent = nullptr);

    TExpenses* Expenses(int Index) const { return Items(Index); }
    // A set named "Expenses" with every line at $0 in total.
    TExpenses* AddBlankExpenses();
    // A set named "Expenses" with the default budget.
    TExpenses* AddDefaultExpenses();

protected:
    qint64 MinItemBytes() const override;
};
