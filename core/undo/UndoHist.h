#pragma once

#include "core/undo/UndoList.h"
#include "core/undo/UndoValues.h"

#include <cstdint>

class THist;

// The seed of the random single animals with which a discrete histogram
// (THist and TUndoHist alike) brings its rounded total back: the same on
// every call, so that the same bins always round the same way.
inline constexpr std::uint32_t HistRoundingSeed = 0x48495354u;

// The most bins a histogram may span: a distribution this wide is a fault,
// never a herd.
inline constexpr std::int64_t MaxHistBinSpan = std::int64_t{1} << 22;

// Value truncated towards zero as a bin number; std::range_error beyond the
// 32-bit bin numbers.
std::int32_t TruncHistBin(double Value);

// The whole bins by which a histogram moves when its carry is set, so that
// the carry ends within -1 to 1: it drops by one while above 1 and rises by
// one while below -1. 0 for a NaN carry; std::range_error for an infinite one
// or one beyond 32 bits.
std::int64_t CarryShift(float Carry);

// One bin of an undoable histogram: its bin number and the animals in it.
class TUndoHistItem : public TUndoObject
{
public:
    explicit TUndoHistItem(TUndoObject* AParent = nullptr);

    std::int32_t Index() const { return FIndex.Value(); }
    void SetIndex(std::int32_t Value) { FIndex.SetValue(Value); }
    float Amount() const { return FAmount.Value(); }
    void SetAmount(float Value) { FAmount.SetValue(Value); }
    float Product() const { return static_cast<float>(Index()) * Amount(); }
    void ScaleBy(float X) { SetAmount(Amount() * X); }

    // The bin number (int32), then the amount (single).
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoInteger FIndex;
    TUndoSingle FAmount;
};

class TUndoHistItemList : public TTypedList<TUndoHistItem>
{
public:
    explicit TUndoHistItemList(TUndoObject* AParent) : TTypedList(AParent, ClassOf<TUndoHistItem>()) {}

protected:
    qint64 MinItemBytes() const override { return 4 + 4; }
};

// A live-weight histogram whose every part is undoable and stored in the
// farm file: the older form of THist, kept by the older purchase records.
//
// Only bins that hold animals exist: writing 0 into a bin deletes it, and the
// bins stand in the list in the order they were made. The geometry is
// THist's: bin i stands at i x UnitsPerBin with CenterBin, else at
// (i + 0.5) x UnitsPerBin, the whole distribution offset by Carry bins. A
// discrete histogram rounds its bins after SetCount, SetDiscrete and
// SetNormal as THist does, from the same seed.
class TUndoHist : public TUndoObject
{
public:
    explicit TUndoHist(TUndoObject* AParent = nullptr);

    bool CenterBin() const { return FCenterBin.Value(); }
    void SetCenterBin(bool Value) { FCenterBin.SetValue(Value); }
    float Carry() const { return FCarry.Value(); }
    bool Discrete() const { return FDiscrete.Value(); }
    // Stores the flag, then the discrete rounding.
    void SetDiscrete(bool Value);
    QString Header() const { return FHeader.Value(); }
    void SetHeader(const QString& Value) { FHeader.SetValue(Value); }
    QString Units() const { return FUnits.Value(); }
    void SetUnits(const QString& Value) { FUnits.SetValue(Value); }
    float UnitsPerBin() const { return FUnitsPerBin.Value(); }
    void SetUnitsPerBin(float Value) { FUnitsPerBin.SetValue(Value); }

    // The bins in list order.
    int InternalCount() const { return FDataList.Count(); }
    TUndoHistItem* InternalItems(int Position) const { return FDataList.Items(Position); }

    // Hides every bin, undoably.
    void Clear() { FDataList.Clear(); }
    // The amount of the first bin numbered Index, 0 when there is none.
    float Data(std::int32_t Index) const;
    // A new amount for the first bin numbered Index, or a new bin; an amount
    // of 0 deletes every bin numbered Index.
    void SetData(std::int32_t Index, float Amount);
    // The least and greatest bin numbers, 0 when there is no bin.
    std::int32_t MinBin() const;
    std::int32_t MaxBin() const;

    float Count() const;
    // Scales every bin to the new sum when the sum is above 0, then the
    // discrete rounding.
    void SetCount(float X);
    // UnitsPerBin x Carry + the mean of the bins.
    float Mean() const;
    // Sets the carry and moves the distribution by whole bins while the carry
    // lies beyond 1 or -1. std::range_error when the carry is infinite or
    // the bins would leave the 32-bit bin numbers.
    void SetMean(float X);

    // A normal distribution over Mean +- 4 standard deviations holding Number
    // animals; a standard deviation of 0 fills one bin, a negative one none.
    void SetNormal(float Number, float StDev, float Mean);

    // Centring, discreteness, texts, width, the bins from MinBin to MaxBin
    // and the mean, from or into a working histogram. Copying from it ends
    // with the discrete rounding.
    void CopyFromHist(const THist& Hist);
    void CopyIntoHist(THist& Hist) const;

    // Carry, centring and discreteness (one byte each, 0 or 1), header,
    // units, width, then the bins as a list.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoHistItem* Find(std::int32_t Index) const;
    double BinMean() const;
    void ShiftBins(std::int32_t Step);
    void DiscreteRounding();
    void RandomAnimal(bool Add);

    TUndoBoolean FCenterBin;
    TUndoSingle FCarry;
    TUndoHistItemList FDataList;
    TUndoBoolean FDiscrete;
    TUndoString FHeader;
    TUndoString FUnits;
    TUndoSingle FUnitsPerBin;
};
