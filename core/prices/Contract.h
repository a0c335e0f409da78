#pragma once

#include "core/calendar/UndoArray.h"
#include "core/undo/FarmObject.h"

#include <cstdint>

// The kinds of grazing contract, stored as one byte.
enum TContractType : std::uint8_t
{
    ctByAge,
    ctByDMAge,
    ctNotUsed,
    ctByWeightGain,
    ctByDMMonth,
    ctByMonth
};

// A contract under which a mob is grazed for another owner, or the farm's
// own stock is grazed elsewhere: the fee that the mob's financial run charges.
class TContract : public TFarmObject
{
public:
    using TFarmObject::TFarmObject;

    virtual TContractType ContractType() const = 0;
    // The fees as one line of text: each fee as "$5" or "$5.50", a fee equal
    // to the one before it left out, the rest joined by ", ".
    virtual QString QAString() const = 0;

    // 0 grazing by age or month, 1 weight gain, 2 dry matter by age or
    // month, 3 any other kind; the mob editor offers them in this order.
    int ContractGroup() const;

    bool CanDelete() override { return !IsInUse(); }
    // Some mob of some scenario of the farm is grazed under it.
    bool IsInUse() override;

protected:
    // The line of text of a run of fees (see QAString).
    static QString FeesText(const float* Fees, int Count);
};

// Fees by age band: band 0 for ages up to 4 months, bands 1 to 19 for the
// ages 5 to 23 months, band 20 from 24 months on.
class TAgewiseContract : public TContract
{
public:
    static constexpr int BandCount = 21;

    explicit TAgewiseContract(TUndoObject* AParent = nullptr);

    // std::out_of_range outside bands 0 to 20.
    float GrazingFee(int Band) const;
    void SetGrazingFee(int Band, float Value);
    // The fee of an age in months, rounded to the nearest month (halves to
    // even); 0 for an age that rounds below 0 or above 99 months.
    float FeeByAge(float AgeMonths) const;
    // The band of an age in months; -1 outside 0 to 99 months.
    static int BandOfAge(float AgeMonths);
    // Every band's fee equals Price.
    bool IsFixedPrice(float Price) const;
    // The run of equal fees that starts at Band takes the new fee.
    void SetGrazingFeeAndCarryForward(int Band, float Fee);

    QString QAString() const override;

    // Unique identifier (files after 6302), name, the 21 fees.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoArray<TUndoSingle, BandCount> FGrazingFee;
};

// Fees by calendar month 1 to 12.
class TMonthlyContract : public TContract
{
public:
    explicit TMonthlyContract(TUndoObject* AParent = nullptr);

    // std::out_of_range outside months 1 to 12.
    float MonthlyFee(int Month) const;
    void SetMonthlyFee(int Month, float Value);
    // The run of equal fees that starts at Month takes the new fee.
    void SetMonthlyFeeAndCarryForward(int Month, float Fee);

    QString QAString() const override;

    // Unique identifier (in every version), name, the 12 fees.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoArray<TUndoSingle, 12> FMonthlyFee;
};

// One value.
class TSimpleContract : public TContract
{
public:
    explicit TSimpleContract(TUndoObject* AParent = nullptr);

    float Value() const { return FValue.Value(); }
    void SetValue(float Value) { FValue.SetValue(Value); }

    QString QAString() const override;

    // Unique identifier (files after 6302), name, the value.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoSingle FValue;
};

// A weekly fee per head in dollars by age band.
class TGrazingAgeContract : public TAgewiseContract
{
public:
    using TAgewiseContract::TAgewiseContract;
    QChar Code() const override { return QLatin1Char('a'); }
    TContractType ContractType() const override { return ctByAge; }
};

// A weekly fee per head in dollars by calendar month.
class TGrazingMonthContract : public TMonthlyContract
{
public:
    using TMonthlyContract::TMonthlyContract;
    QChar Code() const override { return QLatin1Char('b'); }
    TContractType ContractType() const override { return ctByMonth; }
};

// Dollars per kg of live-weight gain.
class TWeightGainContract : public TSimpleContract
{
public:
    using TSimpleContract::TSimpleContract;
    QChar Code() const override { return QLatin1Char('c'); }
    TContractType ContractType() const override { return ctByWeightGain; }
};

// Cents per kg of dry matter eaten, by age band.
class TDMAgeContract : public TAgewiseContract
{
public:
    using TAgewiseContract::TAgewiseContract;
    QChar Code() const override { return QLatin1Char('d'); }
    TContractType ContractType() const override { return ctByDMAge; }
};

// Cents per kg of dry matter eaten, by calendar month.
class TDMMonthContract : public TMonthlyContract
{
public:
    using TMonthlyContract::TMonthlyContract;
    QChar Code() const override { return QLatin1Char('e'); }
    TContractType ContractType() const override { return ctByDMMonth; }
};
