#pragma once

#include "core/calendar/RecordPool.h"

// The base of every money record: the dry matter (kg) that the per-kg
// figures of its amounts divide by. A record made on its own (a set's sum)
// comes from the record pool.
class TFinancialData : public TPooledRecord
{
public:
    TFinancialData() = default;
    virtual ~TFinancialData() = default;
    TFinancialData(const TFinancialData&) = delete;
    TFinancialData& operator=(const TFinancialData&) = delete;

    virtual float DM() const = 0;
};

// One amount in dollars of a money record.
class TFinancialParameter
{
public:
    explicit TFinancialParameter(const TFinancialData* AParent) : FParent(AParent) {}
    virtual ~TFinancialParameter() = default;
    TFinancialParameter(const TFinancialParameter&) = delete;
    TFinancialParameter& operator=(const TFinancialParameter&) = delete;

    float Dollars() const { return FDollars; }
    void SetDollars(float Value) { FDollars = Value; }
    const TFinancialData* Parent() const { return FParent; }

    // Not 0; a negative amount counts.
    virtual bool Any() const { return FDollars != 0; }
    // Adjacent tells consecutive periods (true) from parallel records of one
    // period (false); a plain amount adds either way.
    virtual void AddFrom(const TFinancialParameter& X, bool Adjacent);
    virtual void Clear() { FDollars = 0; }

    void AddValue(float ADollars) { FDollars += ADollars; }
    void AddValue1(const TFinancialParameter& AParam) { FDollars += AParam.Dollars(); }
    void SetValue(float ADollars) { FDollars = ADollars; }
    void SetValue1(const TFinancialParameter& AParam) { FDollars = AParam.Dollars(); }

    float DM() const { return FParent ? FParent->DM() : 0; }
    // 0 when the record holds no dry matter.
    float DollarsPerKgDM() const;

private:
    float FDollars = 0;
    const TFinancialData* FParent;
};
