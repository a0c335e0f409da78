#pragma once

#include "core/undo/FarmObject.h"
#include "core/undo/MissingValue.h"
#include "events/mating/CalvingPeriod.h"

#include <cstdint>
#include <memory>

class TMob;

// The calves born on one day of one sex: the model's number, weight and
// price per head, each with an actual value the user may enter, the mob they
// were born in and the mob they go to.
class TCalvingRecord : public TUndoObject
{
public:
    explicit TCalvingRecord(TUndoObject* AParent = nullptr);

    // The calving day as a whole day number.
    int DateInt() const { return FDateInt.Value(); }
    void SetDateInt(int Value) { FDateInt.SetValue(Value); }
    bool IsFemale() const { return FIsFemale.Value(); }
    void SetIsFemale(bool Value) { FIsFemale.SetValue(Value); }
    // The model's figures: not stored.
    std::int32_t NumModel() const { return FNumModel; }
    void SetNumModel(std::int32_t Value) { FNumModel = Value; }
    float WtModel() const { return FWtModel; }
    void SetWtModel(float Value) { FWtModel = Value; }
    float PriceModel() const { return FPriceModel; }
    void SetPriceModel(float Value) { FPriceModel = Value; }
    // The figures entered.
    TMissingInteger& NumActual() { return FNumActual; }
    const TMissingInteger& NumActual() const { return FNumActual; }
    TMissingSingle& WtActual() { return FWtActual; }
    const TMissingSingle& WtActual() const { return FWtActual; }
    TMissingSingle& PriceActual() { return FPriceActual; }
    const TMissingSingle& PriceActual() const { return FPriceActual; }
    // Not owned, not stored.
    TMob* FromMob() const { return FFromMob; }
    void SetFromMob(TMob* Value) { FFromMob = Value; }
    TMob* ToMob() const { return FToMob; }
    void SetToMob(TMob* Value) { FToMob = Value; }

    // The entered figure, else the model's.
    std::int32_t NumBest() const;
    float WtBest() const;
    float PriceBest() const;
    bool Any() const { return NumBest() > 0; }
    // Entered less expected calves.
    std::int32_t Delta() const { return FNumActual.Value() - FNumModel; }
    // No calves expected and nothing entered.
    bool Empty() const;
    int MonthCode() const;
    bool MatchesSex(TSex1 Sex) const;
    // Empty without a mob.
    QString FromMobName() const;
    QString ToMobName() const;
    // The mob whose list holds the record.
    TMob* ParentMob();

    // Date, sex, the numbers, weights and prices and both mobs.
    void Assign(TCalvingRecord& Other);

    // The day and the entered number; the entered weight and price from 6347
    // (in 6347 the weight is a plain number, entered when above 0); the sex
    // from 6349. A day that is no date is refused as damaged.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoInteger FDateInt;
    std::int32_t FNumModel = 0;
    TMissingInteger FNumActual;
    float FWtModel = 0;
    TMissingSingle FWtActual;
    float FPriceModel = 0;
    TMissingSingle FPriceActual;
    TMob* FFromMob = nullptr;
    TMob* FToMob = nullptr;
    TUndoBoolean FIsFemale;
};

// A mob's calves by day and sex, in date order, and the same grouped for
// display: by day, by week around the start of calving, by month and by
// five-day parts of months, each by birth date and by sale date (four days
// after birth). The groupings are rebuilt when read after a change.
class TCalvingRecordList : public TTypedList<TCalvingRecord, TFarmList>
{
public:
    explicit TCalvingRecordList(TUndoObject* AParent = nullptr);
    ~TCalvingRecordList() override;

    TCalvingRecord* Records(int Index) const { return Items(Index); }
    TCalvingRecord* AddRecord() { return AddItem(); }
    // Each change of the records' order also makes every grouping out of
    // date.
    TCalvingRecord* AddItem() override;
    TCalvingRecord* InsertItem(int Index) override;
    void Clear() override;
    void Undo(TDateTime BackTo) override;

    TCalvingPeriodList& Days();
    TCalvingPeriodList& Weeks();
    TCalvingPeriodList& Months();
    TCalvingPeriodList& SubMonths();
    TCalvingPeriodList& SaleDays();
    TCalvingPeriodList& SaleWeeks();
    TCalvingPeriodList& SaleMonths();
    TCalvingPeriodList& SaleSubMonths();

    // Also makes every grouping out of date.
    void NotifyChange() override;

    // The start of calving: the day of the first record with calves
    // expected, found when the weeks are built.
    int PSC() const { return FPSC; }
    void SetPSC(int Value) { FPSC = Value; }
    bool PSCIntact() const { return FPSCIntact; }
    void SetPSCIntact(bool Value) { FPSCIntact = Value; }
    bool IsCalfMob() const { return FIsCalfMob; }
    void SetIsCalfMob(bool Value) { FIsCalfMob = Value; }

    // Calves of the records up to the day.
    std::int32_t ToDate(int Day) const;
    // Calves born from D1, before D2; of one sex.
    std::int32_t NumberBetween(int D1, int D2) const;
    std::int32_t NumberBetween1(int D1, int D2, bool Male) const;
    std::int32_t NumBestByMonth(int Code) const;
    // nullptr when there is none.
    TCalvingRecord* FindFirstByDay(int Day) const;
    TCalvingRecord* FindByDaySex(int Day, bool Female) const;
    // A new record of the day and sex, in date order, when there is none.
    TCalvingRecord* FindOrCreateByDaySex(int Day, bool Female);
    // The first record of Record's day and sex that goes to Record's mob;
    // any further such records are deleted.
    TCalvingRecord* FindMatch(TCalvingRecord& Record);
    void DeleteAllFromMob(const TMob* Mob);
    // In a calf mob, the day's records of no mob.
    void DeleteAnonRecordsOn(int Day);
    // No calves expected; the records left empty are deleted.
    void ClearModelNumbers();

protected:
    qint64 MinItemBytes() const override { return 9; }

private:
    void TouchPeriods();
    TCalvingPeriodList& Built(TCalvingPeriodList& List);
    void BuildDays(TCalvingPeriodList& List, int Offset);
    void BuildWeeks(TCalvingPeriodList& List, int Offset);
    void BuildMonths(TCalvingPeriodList& List, int Offset);
    void BuildSubMonths(TCalvingPeriodList& List, int Offset);

    int FPSC = 0;
    bool FPSCIntact = false;
    std::unique_ptr<TCalvingPeriodList> FDays;
    std::unique_ptr<TCalvingPeriodList> FWeeks;
    std::unique_ptr<TCalvingPeriodList> FMonths;
    std::unique_ptr<TCalvingPeriodList> FSubMonths;
    std::unique_ptr<TCalvingPeriodList> FSaleDays;
    std::unique_ptr<TCalvingPeriodList> FSaleWeeks;
    std::unique_ptr<TCalvingPeriodList> FSaleMonths;
    std::unique_ptr<TCalvingPeriodList> FSaleSubMonths;
    bool FIsCalfMob = false;
};
