/*
 * Keeps a histogram as a sparse list of undoable bins and fits that list to a wanted total or
 * mean. The mean has two parts: BinMean, taken from the bins, and the carry, a leftover in bin
 * widths that SetMean works out. SetCount, SetDiscrete, SetNormal and CopyFromHist end in
 * DiscreteRounding, which does nothing unless the flag is set. DiscreteRounding itself works
 * through SetData and SetMean, which never round, so it cannot call itself.
 */
#include "core/undo/UndoHist.h"

#include "core/stream/Stream.h"
#include "core/undo/Random.h"
#include "livestock/Hist.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace {

constexpr double Int32Low = std::numeric_limits<std::int32_t>::min();
constexpr double Int32High = std::numeric_limits<std::int32_t>::max();

} // namespace

std::int32_t TruncHistBin(double Value)
{
    const double whole = std::trunc(Value);
    // Negated so that NaN, which fails both comparisons, is refused along with values out of
    // range; casting either would be undefined.
    if (!(whole >= Int32Low && whole <= Int32High))
        throw std::range_error("A histogram bin lies beyond the 32-bit bin numbers");
    return static_cast<std::int32_t>(whole);
}

std::int64_t CarryShift(float Carry)
{
    // A carry of 2.5 gives ceil 3 - 1 = 2 and leaves 0.5, while exactly 3 gives 2 and leaves 1.
    // NaN fails both tests and takes the 0 branch.
    double steps = 0;
    if (Carry > 1)
        steps = std::ceil(Carry) - 1;
    else if (Carry < -1)
        steps = std::floor(Carry) + 1;
    else
        return 0;
    if (!(steps >= Int32Low && steps <= Int32High))
        throw std::range_error("A histogram's mean lies beyond the 32-bit bin numbers");
    return static_cast<std::int64_t>(steps);
}

TUndoHistItem::TUndoHistItem(TUndoObject* AParent) : TUndoObject(AParent), FIndex(this), FAmount(this) {}

// Two fields of 4 bytes: a change of layout must reach WriteStream and
// TUndoHistItemList::MinItemBytes too.
void TUndoHistItem::ReadStream(TStream& Stream)
{
    FIndex.ReadStream(Stream);
    FAmount.ReadStream(Stream);
}

void TUndoHistItem::WriteStream(TStream& Stream)
{
    FIndex.WriteStream(Stream);
    FAmount.WriteStream(Stream);
}

TUndoHist::TUndoHist(TUndoObject* AParent)
    : TUndoObject(AParent), FCenterBin(this), FCarry(this), FDataList(this), FDiscrete(this), FHeader(this),
      FUnits(this), FUnitsPerBin(this)
{
    TSuppressScope quiet(*this);
    // SetMean and SetNormal divide by the width, so a new histogram needs one that is not 0.
    FUnitsPerBin.SetValue(1);
}

TUndoHistItem* TUndoHist::Find(std::int32_t Index) const
{
    for (int i = 0; i < FDataList.Count(); ++i)
        if (FDataList.Items(i)->Index() == Index)
            return FDataList.Items(i);
    return nullptr;
}

float TUndoHist::Data(std::int32_t Index) const
{
    const TUndoHistItem* bin = Find(Index);
    return bin ? bin->Amount() : 0;
}

void TUndoHist::SetData(std::int32_t Index, float Amount)
{
    // NaN would pass the test against 0 below and spoil every sum; the bin keeps its old amount
    // instead.
    if (std::isnan(Amount))
        return;
    if (Amount != 0) {
        TUndoHistItem* bin = Find(Index);
        if (!bin) {
            bin = FDataList.AddItem();
            bin->SetIndex(Index);
        }
        bin->SetAmount(Amount);
        return;
    }
    // From the end, because DeleteItem closes the gap and moves later bins down one place.
    for (int i = FDataList.Count() - 1; i >= 0; --i)
        if (FDataList.Items(i)->Index() == Index)
            FDataList.DeleteItem(i);
}

std::int32_t TUndoHist::MinBin() const
{
    if (!FDataList.Any())
        return 0;
    std::int32_t low = FDataList.Items(0)->Index();
    for (int i = 1; i < FDataList.Count(); ++i)
        low = std::min(low, FDataList.Items(i)->Index());
    return low;
}

std::int32_t TUndoHist::MaxBin() const
{
    if (!FDataList.Any())
        return 0;
    std::int32_t high = FDataList.Items(0)->Index();
    for (int i = 1; i < FDataList.Count(); ++i)
        high = std::max(high, FDataList.Items(i)->Index());
    return high;
}

float TUndoHist::Count() const
{
    double sum = 0;
    for (int i = 0; i < FDataList.Count(); ++i)
        sum += FDataList.Items(i)->Amount();
    return static_cast<float>(sum);
}

void TUndoHist::SetCount(float X)
{
    // Taken once before scaling, as each ScaleBy changes the sum. Bins of 2 and 6 with X = 4 are
    // scaled by 0.5 to 1 and 3.
    const float sum = Count();
    if (sum > 0)
        for (int i = 0; i < FDataList.Count(); ++i)
            FDataList.Items(i)->ScaleBy(X / sum);
    DiscreteRounding();
}

double TUndoHist::BinMean() const
{
    double total = 0;
    double products = 0;
    for (int i = 0; i < FDataList.Count(); ++i) {
        const TUndoHistItem* bin = FDataList.Items(i);
        total += bin->Amount();
        products += static_cast<double>(bin->Index()) * bin->Amount();
    }
    if (total == 0)
        return 0;
    // Bin 2 with 1 animal and bin 4 with 3 give 14 / 4 = 3.5; at width 10 that is 35 centred, else
    // 40.
    const double mean = total > 0 ? products / total : 0;
    return CenterBin() ? UnitsPerBin() * mean : UnitsPerBin() * (mean + 0.5);
}

float TUndoHist::Mean() const
{
    return static_cast<float>(UnitsPerBin() * Carry() + BinMean());
}

void TUndoHist::SetMean(float X)
{
    // With BinMean 35, width 10 and X = 62 the carry is 2.7: the bins move by 2, BinMean becomes
    // 55 and the carry 0.7 adds the last 7.
    const float carry = static_cast<float>((X - BinMean()) / UnitsPerBin());
    const std::int64_t step = CarryShift(carry);
    if (step != 0 && FDataList.Any()) {
        // Checked in 64 bits before any bin moves, so a throw leaves bins and carry as they were.
        if (MinBin() + step < Int32Low || MaxBin() + step > Int32High)
            throw std::range_error("A histogram's mean lies beyond the 32-bit bin numbers");
        ShiftBins(static_cast<std::int32_t>(step));
    }
    FCarry.SetValue(static_cast<float>(carry - static_cast<double>(step)));
}

// Every bin moves by the whole step at once: moving one bin at a time takes
// as long as the step is large, and gives the same bins.
void TUndoHist::ShiftBins(std::int32_t Step)
{
    for (int i = 0; i < FDataList.Count(); ++i) {
        TUndoHistItem* bin = FDataList.Items(i);
        bin->SetIndex(bin->Index() + Step);
    }
}

void TUndoHist::SetDiscrete(bool Value)
{
    // The flag goes first because DiscreteRounding reads it.
    FDiscrete.SetValue(Value);
    DiscreteRounding();
}

void TUndoHist::SetNormal(float Number, float StDev, float Mean)
{
    Clear();
    const double width = UnitsPerBin();
    if (StDev == 0) {
        // The 1 is only a placeholder that SetCount scales to Number.
        SetData(TruncHistBin(Mean / width), 1);
    } else if (StDev > 0) {
        // Mean 500, deviation 50 and width 10 give bins 30 to 70.
        const std::int32_t low = TruncHistBin((Mean - 4.0 * StDev) / width);
        const std::int32_t high = TruncHistBin((Mean + 4.0 * StDev) / width);
        // Widened first, since the difference of two 32-bit numbers can overflow.
        if (static_cast<std::int64_t>(high) - low >= MaxHistBinSpan)
            throw std::range_error("A normal distribution spans too many histogram bins");
        // A 64-bit counter can step past the highest bin number and end the loop.
        for (std::int64_t b = low; b <= high; ++b) {
            const double x = CenterBin() ? width * b : width * (b + 0.5);
            const double z = (x - Mean) / StDev;
            const auto density = static_cast<float>(std::exp(-z * z / 2) / std::sqrt(2 * std::numbers::pi));
            if (density != 0) {
                // A cleared histogram has no bin to look up.
                TUndoHistItem* bin = FDataList.AddItem();
                bin->SetIndex(static_cast<std::int32_t>(b));
                bin->SetAmount(density);
            }
        }
    }
    // The densities are only relative weights until SetCount scales them to Number. SetMean
    // follows because the bins' own mean only comes near Mean.
    SetCount(Number);
    SetMean(Mean);
    DiscreteRounding();
}

void TUndoHist::DiscreteRounding()
{
    if (!Discrete())
        return;
    // Total and mean are read before any bin is rounded, as they are the targets to restore.
    const double total = std::nearbyint(Count());
    const float mean = Mean();
    // A bin number without a bin holds 0, which rounds to 0 with any
    // remainder: only the bins present need a visit, in bin order.
    std::vector<std::int32_t> numbers;
    // The numbers are copied because SetData deletes a bin that rounds to 0, which would upset a
    // walk along the list.
    for (int i = 0; i < FDataList.Count(); ++i)
        numbers.push_back(FDataList.Items(i)->Index());
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    double remainder = 0;
    for (std::int32_t b : numbers) {
        // Each bin passes its rounding error on: 0.4, 0.4, 0.4 become 0, 1, 0, as 0.8 rounds up
        // and leaves -0.2.
        const double value = Data(b) + remainder;
        const double rounded = std::nearbyint(value);
        SetData(b, static_cast<float>(rounded));
        remainder = value - rounded;
    }
    // Ties can still leave a difference: 1 and 1.5 round to 1 and 2, sum 3, while the total 2.5
    // rounds to 2, so one animal is removed.
    double difference = std::nearbyint(Count()) - total;
    {
        TRandSeedScope seed(HistRoundingSeed);
        for (; difference > 0; --difference)
            RandomAnimal(false);
        for (; difference < 0; ++difference)
            RandomAnimal(true);
    }
    // Rounding shifts BinMean; setting the old mean again lets the carry take up the shift.
    SetMean(mean);
}

void TUndoHist::RandomAnimal(bool Add)
{
    const double animals = std::nearbyint(Count());
    // Capped before the cast, which is undefined for a double beyond 32 bits.
    const std::uint32_t range = animals > 0 ? static_cast<std::uint32_t>(std::min(animals, 4294967295.0)) : 0;
    const double wanted = static_cast<double>(Random(range)) + 1;
    std::vector<std::int32_t> numbers;
    for (int i = 0; i < FDataList.Count(); ++i)
        numbers.push_back(FDataList.Items(i)->Index());
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    // Counts animals in bin order until the wanted one is reached: with 2 in bin 3 and 3 in bin 7,
    // animal 3 lies in bin 7. Without bins nothing changes.
    double sum = 0;
    for (std::int32_t b : numbers) {
        sum += std::nearbyint(Data(b));
        if (sum >= wanted) {
            // Taking a bin's last animal writes 0, which deletes the bin.
            SetData(b, Data(b) + (Add ? 1.0f : -1.0f));
            return;
        }
    }
}

void TUndoHist::ReadStream(TStream& Stream)
{
    // The order must match WriteStream. The fields are filled directly, so loading does no
    // rounding.
    FCarry.ReadStream(Stream);
    FCenterBin.ReadStream(Stream);
    FDiscrete.ReadStream(Stream);
    FHeader.ReadStream(Stream);
    FUnits.ReadStream(Stream);
    FUnitsPerBin.ReadStream(Stream);
    FDataList.ReadStream(Stream);
}

void TUndoHist::WriteStream(TStream& Stream)
{
    FCarry.WriteStream(Stream);
    FCenterBin.WriteStream(Stream);
    FDiscrete.WriteStream(Stream);
    FHeader.WriteStream(Stream);
    FUnits.WriteStream(Stream);
    FUnitsPerBin.WriteStream(Stream);
    // The list writes its visible bins only; hidden ones are not stored.
    FDataList.WriteStream(Stream);
}

void TUndoHist::CopyFromHist(const THist& Hist)
{
    FCenterBin.SetValue(Hist.CenterBin());
    // Set on the field, since SetDiscrete would round the old bins still present.
    FDiscrete.SetValue(Hist.Discrete());
    FHeader.SetValue(Hist.Header());
    FUnits.SetValue(Hist.Units());
    FUnitsPerBin.SetValue(Hist.UnitsPerBin());
    Clear();
    if (Hist.NotEmpty())
        for (std::int64_t i = Hist.MinBin(), high = Hist.MaxBin(); i <= high; ++i)
            if (const float amount = Hist.Data(static_cast<std::int32_t>(i)); amount != 0) {
                // A cleared histogram has no bin to look up.
                TUndoHistItem* bin = FDataList.AddItem();
                bin->SetIndex(static_cast<std::int32_t>(i));
                bin->SetAmount(amount);
            }
    // Needs the width, centring and bins in place, and comes before the rounding, which preserves
    // the mean it finds.
    SetMean(Hist.Mean());
    DiscreteRounding();
}

void TUndoHist::CopyIntoHist(THist& Hist) const
{
    Hist.Clear();
    Hist.SetCenterBin(CenterBin());
    Hist.SetDiscrete(Discrete());
    Hist.SetHeader(Header());
    Hist.SetUnits(Units());
    Hist.SetUnitsPerBin(UnitsPerBin());
    // Backwards, so that of two bins with one number the first counts, as
    // in Data.
    for (int i = FDataList.Count() - 1; i >= 0; --i)
        Hist.SetPrivateData(FDataList.Items(i)->Index(), FDataList.Items(i)->Amount());
    Hist.Changed();
    // The carry is not copied by itself; it is contained in Mean.
    Hist.SetMean(Mean());
}
