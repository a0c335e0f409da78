/*
 * Holds a farm's prices and costs as undoable values and maps stock classes, wool types, ages and
 * velvet grades to them. Most setters go through SetBounded, which keeps the old value when the
 * new one is out of range, while a bad index throws. A new object starts from the defaults, and
 * the readers replace just those values that a file of the given version contains. The order of
 * the reads and writes is the file format, so a change on one side needs its match on the other.
 */
#include "core/prices/LocalPrices.h"

#include "core/farm/Farm.h"
#include "core/stream/FileVersion.h"
#include "livestock/StockClass.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

// These limits are exclusive in SetBounded: 999.5 is taken where the bound is 1000, and 1000
// itself is refused.
constexpr float HealthBound = 1000;
constexpr float WoolBound = 1000;
constexpr float VelvetCostBound = 1000;
constexpr float NPriceBound = 1000;
constexpr float AICostBound = 1000;
constexpr float ShedCostBound = 1000;
constexpr float InterestBound = 100;
constexpr float VelvetPriceBound = 10000;
constexpr float RegrassBound = 1000000;

// The animal-health slot of each stock class 0 to 46.
constexpr std::array<int, StockClassCount> HealthSlotOfClass = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, // sheep, beef
    16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,         // beef, deer
    3,  4,  13, 25, 5,  16, 29,                                     // mixed classes
    30, 31, 32, 33, 34, 35, 36, 37,                                 // dairy
    34, 37,                                                         // dairy mixed
};

// Animal health dollars per head a year by slot.
constexpr std::array<float, TLocalPrices::HealthSlotCount> DefaultHealth = {
    2.4f, 2.4f, 3.65f, 2.4f,  2.4f, 5, 2.4f, 2.4f, 2,          // sheep 0..8
    12,   8,    7,     12,    18,   8, 7,    20,   7, 8, 7, 7, // beef 9..20
    5,    7,    5,     4,     5,    7, 5,    5,    5,          // deer 21..29
    35,   35,   67.5f, 67.5f, 18,   8, 7,    20,               // dairy 30..37
};

// Wool type outer (crossbred, superfine, ultrafine), age inner.
constexpr std::array<float, 9> DefaultWool = {3.5f, 3.6f, 3.4f, 9.4f, 9.4f, 8.45f, 11.16f, 11.16f, 9.55f};

// Low and High are both allowed values.
void CheckPriceIndex(int Index, int Low, int High, const char* What)
{
    if (Index < Low || Index > High)
        throw std::out_of_range(std::string(What) + " " + std::to_string(Index) + " outside " +
                                std::to_string(Low) + " to " + std::to_string(High));
}

} // namespace

TLocalPrices::TLocalPrices(TUndoObject* AParent)
    : TFarmObject(AParent), FAnHealth(MakeUndoArray<TUndoSingle, HealthSlotCount>(this)), FInterestRate(this),
      FNPrice(this), FRegrassCost(this), FShearCost(this), FCrutchCost(this), FVelvetCost(this),
      FVelvetPrice(MakeUndoArray<TUndoSingle, VelvetGradeCount>(this)),
      FWoolPrice(MakeUndoArray<TUndoSingle, 9>(this)), FAICost(this), FShedCostNotUsed(this)
{
    // Values missing from an older file therefore keep a default, provided they are read into a
    // fresh object.
    SetToDefault();
}

int TLocalPrices::AnHealthIndex(int StockClass)
{
    CheckPriceIndex(StockClass, 0, StockClassCount - 1, "stock class");
    // Several classes share a slot: class 30, the first mixed class, maps to slot 3, the same as
    // class 3.
    return HealthSlotOfClass[static_cast<std::size_t>(StockClass)];
}

float TLocalPrices::AnHealth(int StockClass) const
{
    return FAnHealth[static_cast<std::size_t>(AnHealthIndex(StockClass))].Value();
}

// Because slots are shared, setting class 30 also changes what AnHealth returns for class 3.
void TLocalPrices::SetAnHealth(int StockClass, float Value)
{
    SetBounded(FAnHealth[static_cast<std::size_t>(AnHealthIndex(StockClass))], Value, HealthBound);
}

TUndoSingle& TLocalPrices::WoolValue(int WoolType, int Age)
{
    // The const overload does the checking and indexing for both. Casting its const away is valid
    // because this overload is called on a non-const object.
    return const_cast<TUndoSingle&>(std::as_const(*this).WoolValue(WoolType, Age));
}

const TUndoSingle& TLocalPrices::WoolValue(int WoolType, int Age) const
{
    CheckPriceIndex(WoolType, 1, 3, "wool type");
    CheckPriceIndex(Age, 1, 3, "age");
    // The array is laid out by wool type, then age: type 2 at age 3 gives (2 - 1) * 3 + 3 - 1 = 5,
    // the sixth value, 8.45 by default.
    return FWoolPrice[static_cast<std::size_t>((WoolType - 1) * 3 + Age - 1)];
}

float TLocalPrices::WoolPrice(int WoolType, int Age) const
{
    return WoolValue(WoolType, Age).Value();
}

void TLocalPrices::SetWoolPrice(int WoolType, int Age, float Value)
{
    SetBounded(WoolValue(WoolType, Age), Value, WoolBound);
}

TUndoSingle& TLocalPrices::VelvetValue(int Grade)
{
    return const_cast<TUndoSingle&>(std::as_const(*this).VelvetValue(Grade));
}

const TUndoSingle& TLocalPrices::VelvetValue(int Grade) const
{
    CheckPriceIndex(Grade, 1, VelvetGradeCount, "velvet grade");
    // Grades count from 1, array places from 0.
    return FVelvetPrice[static_cast<std::size_t>(Grade - 1)];
}

float TLocalPrices::VelvetPrice(int Grade) const
{
    return VelvetValue(Grade).Value();
}

void TLocalPrices::SetVelvetPrice(int Grade, float Value)
{
    SetBounded(VelvetValue(Grade), Value, VelvetPriceBound);
}

float TLocalPrices::WoolPriceBySC(int WoolTypeOrdinal, int StockClass) const
{
    const int age = SheepAgeOfStockClass(StockClass);
    // The ordinal counts from 0 but WoolPrice counts types from 1. An age of 0 yields price 0
    // before any index check, since WoolPrice would throw on it.
    return age == 0 ? 0 : WoolPrice(WoolTypeOrdinal + 1, age);
}

// The limits belong to the higher grade: 24 months is already grade 2 and 36 months grade 3.
float TLocalPrices::VelvetPriceByAge(float AgeMonths) const
{
    if (AgeMonths < 24)
        return VelvetPrice(1);
    if (AgeMonths < 36)
        return VelvetPrice(2);
    return VelvetPrice(3);
}

void TLocalPrices::SetVelvetCost(float Value)
{
    SetBounded(FVelvetCost, Value, VelvetCostBound);
}

void TLocalPrices::SetInterestRate(float Value)
{
    // This bound is lower than the others: 99.9 is accepted and 100 refused.
    SetBounded(FInterestRate, Value, InterestBound);
}

void TLocalPrices::SetNPrice(float Value)
{
    SetBounded(FNPrice, Value, NPriceBound);
}

void TLocalPrices::SetRegrassCost(float Value)
{
    SetBounded(FRegrassCost, Value, RegrassBound);
}

void TLocalPrices::SetAICost(float Value)
{
    SetBounded(FAICost, Value, AICostBound);
}

void TLocalPrices::SetShedCostNotUsed(float Value)
{
    SetBounded(FShedCostNotUsed, Value, ShedCostBound);
}

// Zero is allowed. A refused value raises no exception: the stored value stays, yet a change is
// notified, which also reaches the farm's TouchFinancial.
void TLocalPrices::SetBounded(TUndoSingle& Value, float NewValue, float Bound)
{
    // The comparison is false for a NaN, which is refused with the rest.
    if (NewValue >= 0 && NewValue < Bound)
        Value.SetValue(NewValue);
    else
        NotifyChange();
}

void TLocalPrices::SetToDefault()
{
    // DefaultWool has the layout that WoolValue computes, wool type outer and age inner, so both
    // arrays can be walked with one index.
    for (std::size_t i = 0; i < FWoolPrice.size(); ++i)
        FWoolPrice[i].SetValue(DefaultWool[i]);
    FShearCost.SetLamb(3);
    FShearCost.SetHogget(3.1f);
    FShearCost.SetAdult(3.3f);
    FCrutchCost.SetLamb(0.5f);
    FCrutchCost.SetHogget(0.5f);
    FCrutchCost.SetAdult(0.5f);
    VelvetValue(1).SetValue(40);
    VelvetValue(2).SetValue(45);
    VelvetValue(3).SetValue(50);
    FVelvetCost.SetValue(15);
    FInterestRate.SetValue(8.8f);
    FRegrassCost.SetValue(600);
    FNPrice.SetValue(1.739f);
    FShedCostNotUsed.SetValue(22);
    FAICost.SetValue(42);
    // The defaults are listed by slot, not by stock class, so no mapping through AnHealthIndex is
    // wanted here.
    for (std::size_t i = 0; i < FAnHealth.size(); ++i)
        FAnHealth[i].SetValue(DefaultHealth[i]);
}

void TLocalPrices::Clear()
{
    FShearCost.Clear();
    FCrutchCost.Clear();
    for (TUndoSingle& value : FAnHealth)
        value.SetValue(0);
    for (TUndoSingle& value : FWoolPrice)
        value.SetValue(0);
    for (TUndoSingle& value : FVelvetPrice)
        value.SetValue(0);
    FVelvetCost.SetValue(0);
    FInterestRate.SetValue(0);
    FNPrice.SetValue(0);
    FRegrassCost.SetValue(0);
    // This comes last, so the object ends with the default prices and not with zeros.
    SetToDefault();
}

// Values are copied one by one into the existing undoable objects, which stay with this farm
// object; none of the source's objects are taken over.
void TLocalPrices::CopyFrom(const TLocalPrices& Source)
{
    FShearCost.CopyFrom(Source.FShearCost);
    FCrutchCost.CopyFrom(Source.FCrutchCost);
    for (std::size_t i = 0; i < FAnHealth.size(); ++i)
        FAnHealth[i].SetValue(Source.FAnHealth[i].Value());
    for (std::size_t i = 0; i < FWoolPrice.size(); ++i)
        FWoolPrice[i].SetValue(Source.FWoolPrice[i].Value());
    for (std::size_t i = 0; i < FVelvetPrice.size(); ++i)
        FVelvetPrice[i].SetValue(Source.FVelvetPrice[i].Value());
    FVelvetCost.SetValue(Source.VelvetCost());
    FInterestRate.SetValue(Source.InterestRate());
    FNPrice.SetValue(Source.NPrice());
    FRegrassCost.SetValue(Source.RegrassCost());
}

void TLocalPrices::Scale(float Proportion)
{
    // The stored value itself is multiplied, so calls compound: scaling by 1.1 twice gives 1.21
    // times the start, and after scaling by 0 the old prices cannot be scaled back.
    const auto scale = [Proportion](TUndoSingle& value) { value.SetValue(value.Value() * Proportion); };
    for (TUndoSingle& value : FAnHealth)
        scale(value);
    FShearCost.Scale(Proportion);
    FCrutchCost.Scale(Proportion);
    for (TUndoSingle& value : FVelvetPrice)
        scale(value);
    for (TUndoSingle& value : FWoolPrice)
        scale(value);
    scale(FNPrice);
    scale(FRegrassCost);
    scale(FVelvetCost);
}

void TLocalPrices::ReadScheduleRecordPart1(TStream& Stream)
{
    FNPrice.ReadStream(Stream);
    // In files up to and including 5574 the regrassing cost is absent; the present value then
    // stays.
    if (ReadingFileVersion > 5574)
        FRegrassCost.ReadStream(Stream);
}

void TLocalPrices::ReadScheduleRecordPart2(TStream& Stream)
{
    ReadAll(FWoolPrice, Stream);
    FShearCost.ReadStream(Stream);
    // Slot 29, the last deer slot, is left to the version test below, because files up to 5546 end
    // the run at slot 28.
    for (std::size_t i = 0; i <= 28; ++i)
        FAnHealth[i].ReadStream(Stream);
    if (ReadingFileVersion > 5546) {
        FAnHealth[29].ReadStream(Stream);
        // The velvet cost comes before the velvet prices here, but after them in ReadStream, so
        // the two readers cannot share this step.
        FVelvetCost.ReadStream(Stream);
        ReadAll(FVelvetPrice, Stream);
    }
    if (ReadingFileVersion > 5570)
        FInterestRate.ReadStream(Stream);
}

void TLocalPrices::ReadStream(TStream& Stream)
{
    ReadAll(FWoolPrice, Stream);
    FShearCost.ReadStream(Stream);
    // Files up to 6373 go straight from the shearing costs to the health costs.
    if (ReadingFileVersion > 6373)
        FCrutchCost.ReadStream(Stream);
    // Slots 0 to 29 cover sheep, beef and deer and stand in every file read here; the dairy slots
    // 30 to 37 follow in files after 6319.
    for (std::size_t i = 0; i < 30; ++i)
        FAnHealth[i].ReadStream(Stream);
    if (ReadingFileVersion > 6319)
        for (std::size_t i = 30; i < FAnHealth.size(); ++i)
            FAnHealth[i].ReadStream(Stream);
    ReadAll(FVelvetPrice, Stream);
    FVelvetCost.ReadStream(Stream);
    FInterestRate.ReadStream(Stream);
    FNPrice.ReadStream(Stream);
    FRegrassCost.ReadStream(Stream);
    // The same version step that brought the dairy slots adds these two values at the end of the
    // record.
    if (ReadingFileVersion > 6319) {
        FAICost.ReadStream(Stream);
        FShedCostNotUsed.ReadStream(Stream);
    }
}

void TLocalPrices::WriteStream(TStream& Stream)
{
    WriteAll(FWoolPrice, Stream);
    FShearCost.WriteStream(Stream);
    // Leaving the crutching cost out gives the layout that ReadStream expects of files up to 6373;
    // written there, it would be read as the first health slot.
    if (!SaveAs6371)
        FCrutchCost.WriteStream(Stream);
    // All 38 slots are written in one run, which matches the reader's two loops, 0 to 29 and 30 to
    // 37, for files after 6319.
    WriteAll(FAnHealth, Stream);
    WriteAll(FVelvetPrice, Stream);
    FVelvetCost.WriteStream(Stream);
    FInterestRate.WriteStream(Stream);
    FNPrice.WriteStream(Stream);
    FRegrassCost.WriteStream(Stream);
    FAICost.WriteStream(Stream);
    FShedCostNotUsed.WriteStream(Stream);
}

void TLocalPrices::NotifyChange()
{
    // The prices may stand without a farm; the base notification is sent either way.
    if (TFarm* farm = Farm())
        farm->TouchFinancial();
    TFarmObject::NotifyChange();
}
