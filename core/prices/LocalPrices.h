#pragma once

#include "core/calendar/UndoArray.h"
#include "core/prices/PriceByAge.h"

// The farm's own costs and prices that the model turns into money: wool and
// velvet prices, shearing, crutching and velveting costs, animal health by
// stock class, the interest rate on livestock capital, the nitrogen price and
// the regrassing cost.
//
// Every setter takes a value only when 0 <= value < the value's bound; any
// other value (a NaN included) is refused: the stored value stays and a
// change is notified, so that views show the value that stays.
class TLocalPrices : public TFarmObject
{
public:
    static constexpr int HealthSlotCount = 38;
    static constexpr int VelvetGradeCount = 5;

    // Creates every value at 0, then the defaults.
    explicit TLocalPrices(TUndoObject* AParent = nullptr);

    QChar Code() const override { return QLatin1Char('Z'); }

    // The animal-health slot of a stock class 0 to 46: the mixed classes
    // share the slot of one of their sexes and the dairy classes come after
    // the deer. std::out_of_range for any other class.
    static int AnHealthIndex(int StockClass);

    // Dollars per head a year, by stock class 0 to 46.
    float AnHealth(int StockClass) const;
    void SetAnHealth(int StockClass, float Value);
    // Dollars per kg by wool type 1 (crossbred), 2 (superfine), 3 (ultrafine)
    // and age 1 (lamb), 2 (hogget), 3 (adult).
    float WoolPrice(int WoolType, int Age) const;
    void SetWoolPrice(int WoolType, int Age, float Value);
    // Dollars per kg by grade 1 to 5: 1 spiker, 2 two-year, 3 adult.
    float VelvetPrice(int Grade) const;
    void SetVelvetPrice(int Grade, float Value);

    // The wool price of a sheep mob: its wool type as an ordinal 0 to 2 and
    // its sheep stock class; 0 for a class that is not a sheep class.
    float WoolPriceBySC(int WoolTypeOrdinal, int StockClass) const;
    // Grade 1 below 24 months, grade 2 to 35 months, grade 3 from 36.
    float VelvetPriceByAge(float AgeMonths) const;

    float VelvetCost() const { return FVelvetCost.Value(); }
    void SetVelvetCost(float Value);
    // Percent a year.
    float InterestRate() const { return FInterestRate.Value(); }
    void SetInterestRate(float Value);
    // Dollars per kg N.
    float NPrice() const { return FNPrice.Value(); }
    void SetNPrice(float Value);
    // Dollars a tonne of urea (46 % N): the nitrogen price times 460.
    float UreaPrice() const { return NPrice() * 460; }
    void SetUreaPrice(float Value) { SetNPrice(Value / 460); }
    // Dollars per hectare.
    float RegrassCost() const { return FRegrassCost.Value(); }
    void SetRegrassCost(float Value);
    float AICost() const { return FAICost.Value(); }
    void SetAICost(float Value);
    float ShedCostNotUsed() const { return FShedCostNotUsed.Value(); }
    void SetShedCostNotUsed(float Value);

    TPriceByAge& ShearCost() { return FShearCost; }
    const TPriceByAge& ShearCost() const { return FShearCost; }
    TPriceByAge& CrutchCost() { return FCrutchCost; }
    const TPriceByAge& CrutchCost() const { return FCrutchCost; }

    void SetToDefault();
    // Every value back to its default; velvet grades 4 and 5 to 0.
    void Clear();
    // Every value but the AI and shed costs.
    void CopyFrom(const TLocalPrices& Source);
    // Every cost and price but the interest rate and the AI and shed costs.
    void Scale(float Proportion);

    // The two parts of the record that price schedules of files before
    // version 6302 held: the nitrogen price and the regrassing cost; then the
    // wool prices, the shearing cost and the older fields, as the version
    // being read had them.
    void ReadScheduleRecordPart1(TStream& Stream);
    void ReadScheduleRecordPart2(TStream& Stream);

    // Every plan of the farm drops its financial results first.
    void NotifyChange() override;
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    void SetBounded(TUndoSingle& Value, float NewValue, float Bound);
    TUndoSingle& WoolValue(int WoolType, int Age);
    const TUndoSingle& WoolValue(int WoolType, int Age) const;
    TUndoSingle& VelvetValue(int Grade);
    const TUndoSingle& VelvetValue(int Grade) const;

    TUndoArray<TUndoSingle, HealthSlotCount> FAnHealth;
    TUndoSingle FInterestRate;
    TUndoSingle FNPrice;
    TUndoSingle FRegrassCost;
    TPriceByAge FShearCost;
    TPriceByAge FCrutchCost;
    TUndoSingle FVelvetCost;
    TUndoArray<TUndoSingle, VelvetGradeCount> FVelvetPrice;
    // Wool type outer, age inner.
    TUndoArray<TUndoSingle, 9> FWoolPrice;
    TUndoSingle FAICost;
    TUndoSingle FShedCostNotUsed;
};
