/*
 * Keeps a distribution of animals over weight as one contiguous run of float amounts, FBins, whose
 * first slot is bin FBase, plus a carry, FCarry, that moves all bins by a part of a bin. Edits
 * store through SetPrivateData or AddInto, which widen the run with Reserve, or write the run
 * directly. Many operations then end in Changed, which makes the amounts whole when the histogram
 * is discrete, restores the mean and tells the listener through DoChange. SetMean is how the mean
 * is put right after bins are scaled, added or convoluted: it shifts whole bins and leaves the
 * rest in the carry. Since bins are matched by number alone, two histograms that are combined,
 * subtracted or convoluted need the same bin width.
 */
#include "livestock/Hist.h"

#include "core/stream/Errors.h"
#include "core/stream/Stream.h"
#include "core/undo/Random.h"
#include "core/undo/UndoHist.h"
#include "livestock/LwgSolver.h"
#include "livestock/NumList.h"

#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace {

// The limits are held in 64 bits because bin numbers are added and shifted in 64 bits and compared
// here before they are narrowed.
constexpr std::int64_t WideInt32Low = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t WideInt32High = std::numeric_limits<std::int32_t>::max();

// Carry, centring, discreteness, header, units, width, count.
constexpr qint64 FileHeadBytes = 4 + 1 + 1 + 4 + 4 + 4 + 4;
// A stored bin is its 32-bit number and its amount as a single, so 3 bins take 24 bytes after the
// head.
constexpr qint64 FileBinBytes = 4 + 4;

// Narrows a bin number worked out in 64 bits and throws instead of wrapping. Some callers drop the
// result and use it purely as a check before they change anything.
std::int32_t CheckedBin(std::int64_t Bin)
{
    if (Bin < WideInt32Low || Bin > WideInt32High)
        throw std::range_error("A histogram bin lies beyond the 32-bit bin numbers");
    return static_cast<std::int32_t>(Bin);
}

// A weight's bin for the cut-off queries: a weight beyond every bin counts
// as the last bin number but one, so that the bins next to it still exist.
std::int32_t CutOffBin(double Value)
{
    // The clamp below would let NaN through, and converting NaN to an integer is undefined.
    if (std::isnan(Value))
        return 0;
    // Cuts towards zero, so 20.7 gives bin 20 and -1.5 gives bin -1. The clamp comes before the
    // cast, because a double outside the 32-bit range cannot be converted.
    return static_cast<std::int32_t>(std::trunc(
        std::clamp(Value, static_cast<double>(WideInt32Low + 1), static_cast<double>(WideInt32High - 1))));
}

// The bin width for samples: their default, held between the least and
// largest widths asked for (a largest width of 0 sets no limit).
float SampleBinSize(float Default, float Least, float Largest)
{
    // The largest width wins over the least one: a default of 0.2 with a least of 0.5 and a
    // largest of 0.3 gives 0.3.
    float size = std::max(Default, Least);
    if (Largest > 0 && Largest < size)
        size = Largest;
    return size;
}

// The density is not divided by the standard deviation. SetNormal rescales the bins to the wanted
// count afterwards, so only the ratios between bins matter.
double NormalDensity(double Z)
{
    return std::exp(-Z * Z / 2) / std::sqrt(2 * std::numbers::pi);
}

// In-place radix-2 transform of a power-of-two length; Inverse leaves the
// result unscaled.
void Fft(std::vector<std::complex<double>>& Data, bool Inverse)
{
    const std::size_t n = Data.size();
    // Puts the items in bit-reversed order, with j running as i does but with its bits mirrored:
    // for 8 items, i = 1, 2, 3 gives j = 4, 2, 6. Swapping only when i < j moves each pair once;
    // without that test a second swap would undo the first.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(Data[i], Data[j]);
    }
    // Joins transforms of half the length into ones of the full length, doubling until the whole
    // array is one. The sign of the angle sets the direction. After a forward and an inverse pass
    // the values are n times too large, which Convolute divides out.
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const double angle = 2 * std::numbers::pi / static_cast<double>(length) * (Inverse ? 1 : -1);
        const std::complex<double> unit(std::cos(angle), std::sin(angle));
        for (std::size_t start = 0; start < n; start += length) {
            std::complex<double> w(1);
            for (std::size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> even = Data[start + k];
                const std::complex<double> odd = Data[start + k + length / 2] * w;
                Data[start + k] = even + odd;
                Data[start + k + length / 2] = even - odd;
                w *= unit;
            }
        }
    }
}

// The occupied bins from MinBin to MaxBin, with the bins not occupied as 0.
std::vector<double> OccupiedAmounts(const THist& H)
{
    // Item 0 stands for MinBin, so the caller has to add MinBin back to get a bin number. Amounts
    // below 0 count as 0.
    std::vector<double> amounts;
    if (!H.NotEmpty())
        return amounts;
    for (std::int64_t i = H.MinBin(), high = H.MaxBin(); i <= high; ++i)
        amounts.push_back(std::max(0.0, static_cast<double>(H.Data(static_cast<std::int32_t>(i)))));
    return amounts;
}

} // namespace

// The copy starts without a listener, since CopyFrom leaves the change event out.
THist::THist(const THist& Other)
{
    CopyFrom(Other);
}

// The change event stays with the histogram moved from, as a listener belongs to one object and
// not to its contents.
THist::THist(THist&& Other) noexcept
    : FBins(std::move(Other.FBins)), FLabels(std::move(Other.FLabels)), FCarry(Other.FCarry),
      FBase(Other.FBase), FUnitsPerBin(Other.FUnitsPerBin), FCenterBin(Other.FCenterBin),
      FDiscrete(Other.FDiscrete)
{}

// This histogram keeps its own listener and does not call it.
THist& THist::operator=(const THist& Other)
{
    if (&Other != this)
        CopyFrom(Other);
    return *this;
}

THist& THist::operator=(THist&& Other) noexcept
{
    if (&Other == this)
        return *this;
    FCenterBin = Other.FCenterBin;
    FCarry = Other.FCarry;
    FBase = Other.FBase;
    FBins = std::move(Other.FBins);
    FDiscrete = Other.FDiscrete;
    FLabels = std::move(Other.FLabels);
    FUnitsPerBin = Other.FUnitsPerBin;
    return *this;
}

// A plain copy of the fields, including the carry, with no rounding and no event. Assign, by
// contrast, passes through Changed and so may round and notify.
void THist::CopyFrom(const THist& Other)
{
    FCenterBin = Other.FCenterBin;
    FCarry = Other.FCarry;
    FBase = Other.FBase;
    FBins = Other.FBins;
    FDiscrete = Other.FDiscrete;
    SetLabels(Other.Header(), Other.Units());
    FUnitsPerBin = Other.FUnitsPerBin;
}

const THist::TChangeEvent& THist::OnChange() const
{
    static const TChangeEvent none;
    return FOnChange ? *FOnChange : none;
}

void THist::SetOnChange(TChangeEvent Value)
{
    // An empty function is stored as no object at all.
    if (Value)
        FOnChange = std::make_unique<TChangeEvent>(std::move(Value));
    else
        FOnChange.reset();
}

const QString& THist::Header() const
{
    static const QString none;
    return FLabels ? FLabels->Header : none;
}

const QString& THist::Units() const
{
    static const QString none;
    return FLabels ? FLabels->Units : none;
}

void THist::SetLabels(const QString& Header, const QString& Units)
{
    // The label object exists only while there is some text, so a histogram without labels carries
    // just a null pointer.
    if (Header.isEmpty() && Units.isEmpty()) {
        FLabels.reset();
        return;
    }
    if (!FLabels)
        FLabels = std::make_unique<TLabels>();
    // A run copies into the same histograms over and over: equal texts are
    // left as they are rather than shared again.
    if (FLabels->Header != Header)
        FLabels->Header = Header;
    if (FLabels->Units != Units)
        FLabels->Units = Units;
}

// Storage

void THist::SetPrivateData(std::int32_t Index, float Value)
{
    // Setting a bin outside the run to 0 stores nothing, so clearing distant bins never widens the
    // run. This neither rounds nor notifies; the caller must finish with Changed or DoChange.
    if (!Stored(Index)) {
        if (Value == 0)
            return;
        Reserve(Index, Index);
    }
    FBins[Slot(Index)] = Value;
}

// Setting the value a bin already has is no change and causes neither rounding nor an event.
void THist::SetData(std::int32_t Index, float Value)
{
    if (Value == Data(Index))
        return;
    SetPrivateData(Index, Value);
    Changed();
}

// The sum is made in double and rounded to float once. Nothing holds the result at 0 or above,
// which Draft and Subtract rely on when they add negative amounts.
void THist::AddInto(std::int32_t Index, double Amount)
{
    if (Amount != 0)
        SetPrivateData(Index, static_cast<float>(Data(Index) + Amount));
}

// Widens the run to cover Low to High with empty bins and never narrows it. The range and span
// checks come first, so when they throw the bins are unchanged. Adding bins below changes FBase
// and may move the storage, so slots and iterators taken earlier are no longer valid.
void THist::Reserve(std::int64_t Low, std::int64_t High)
{
    CheckedBin(Low);
    CheckedBin(High);
    if (FBins.empty()) {
        if (High - Low >= MaxHistBinSpan)
            throw std::range_error("A histogram would span too many bins");
        FBase = static_cast<std::int32_t>(Low);
        FBins.assign(static_cast<std::size_t>(High - Low + 1), 0.0f);
        return;
    }
    const std::int64_t first = FBase;
    const std::int64_t last = first + static_cast<std::int64_t>(FBins.size()) - 1;
    if (std::max(High, last) - std::min(Low, first) >= MaxHistBinSpan)
        throw std::range_error("A histogram would span too many bins");
    if (Low < first) {
        // Room for as many again below, so that bins set downward one at a
        // time move the others only now and then.
        const std::int64_t spare =
            std::min<std::int64_t>(static_cast<std::int64_t>(FBins.size()), Low - WideInt32Low);
        // With bins 10 to 13 stored and Low at 8, the gap is 2 and the spare 4, so 6 bins go in
        // and the run starts at bin 4. The spare is limited by the distance to the lowest 32-bit
        // number, so the new base cannot pass below it.
        const std::int64_t grow = first - Low + std::max<std::int64_t>(0, spare);
        FBins.insert(FBins.begin(), static_cast<std::size_t>(grow), 0.0f);
        FBase = static_cast<std::int32_t>(first - grow);
    }
    // Growing below leaves the number of the last bin as it was, so High - last is still the
    // number of bins to add on top.
    if (High > last)
        FBins.resize(FBins.size() + static_cast<std::size_t>(High - last), 0.0f);
}

// Only exact noughts are dropped; a negative amount at an end is kept. A run that ends up empty
// goes back to base 0.
void THist::DropEmptyEnds()
{
    while (!FBins.empty() && FBins.back() == 0)
        FBins.pop_back();
    const auto firstHeld = std::find_if(FBins.begin(), FBins.end(), [](float v) { return v != 0; });
    // The distance is taken before the erase, which invalidates the iterator.
    const auto dropped = firstHeld - FBins.begin();
    FBins.erase(FBins.begin(), firstHeld);
    FBase = FBins.empty() ? 0 : static_cast<std::int32_t>(FBase + dropped);
}

// Width, flags, labels and listener stay. It calls DoChange and not Changed, as there is nothing
// left to round.
void THist::Clear()
{
    FBins.clear();
    FBase = 0;
    FCarry = 0;
    DoChange();
}

void THist::DoChange()
{
    if (FOnChange && *FOnChange)
        (*FOnChange)(*this);
}

// Bins and statistics

std::int32_t THist::MinBin() const
{
    // Only amounts above 0 make a bin occupied. The result 0 can mean bin 0 or no occupied bin at
    // all, so callers that must tell them apart ask NotEmpty first.
    for (std::size_t i = 0; i < FBins.size(); ++i)
        if (FBins[i] > 0)
            return static_cast<std::int32_t>(FBase + static_cast<std::int64_t>(i));
    return 0;
}

std::int32_t THist::MaxBin() const
{
    for (std::size_t i = FBins.size(); i-- > 0;)
        if (FBins[i] > 0)
            return static_cast<std::int32_t>(FBase + static_cast<std::int64_t>(i));
    return 0;
}

int THist::BinCount() const
{
    return static_cast<int>(std::count_if(FBins.begin(), FBins.end(), [](float v) { return v > 0; }));
}

bool THist::NotEmpty() const
{
    return std::any_of(FBins.begin(), FBins.end(), [](float v) { return v > 0; });
}

// Sums every stored amount, negative ones too, in double so that many small bins do not lose
// precision.
float THist::Count() const
{
    double sum = 0;
    for (float v : FBins)
        sum += v;
    return static_cast<float>(sum);
}

// Scales all bins by one factor and so keeps the shape: amounts 2 and 4 set to a count of 3 become
// 1 and 2. With a count of 0 or less there is nothing to scale and the bins stay, but the change
// is still reported.
void THist::SetCount(float Value)
{
    const float count = Count();
    if (count > 0) {
        const double factor = static_cast<double>(Value) / count;
        for (float& v : FBins)
            v = static_cast<float>(v * factor);
    }
    Changed();
}

// The weight at the middle of a bin. With width 2 and carry 0.25, bin 3 stands at 2 * (3 + 0.25 +
// 0.5) = 7.5, or at 6.5 when bins are centred on their number.
double THist::Position(std::int32_t Index, bool WithCarry) const
{
    const double carry = WithCarry ? FCarry : 0;
    return FUnitsPerBin * (Index + carry + (FCenterBin ? 0 : 0.5));
}

// The mean as if the carry were 0. SetMean needs this to work out a fresh carry, while Mean adds
// the present one.
double THist::RawMean() const
{
    double total = 0;
    double products = 0;
    for (std::size_t i = 0; i < FBins.size(); ++i) {
        total += FBins[i];
        products += static_cast<double>(FBase + static_cast<std::int64_t>(i)) * FBins[i];
    }
    // A total of 0 gives 0 outright, not the half bin that the uncentred formula would add.
    if (total == 0)
        return 0;
    const double mean = total > 0 ? products / total : 0;
    return FCenterBin ? FUnitsPerBin * mean : FUnitsPerBin * (mean + 0.5);
}

float THist::Mean() const
{
    return static_cast<float>(RawMean() + static_cast<double>(FCarry) * FUnitsPerBin);
}

// Moves the whole distribution without changing its shape. The distance from the raw mean, in
// bins, is split into a whole step that shifts the bins and a rest that becomes the carry; the old
// carry plays no part. It ends in DoChange because Changed itself calls SetMean, and calling
// Changed here would recurse.
void THist::SetMean(double Value)
{
    const auto carry = static_cast<float>((Value - RawMean()) / FUnitsPerBin);
    const std::int64_t step = CarryShift(carry);
    ShiftBins(static_cast<std::int32_t>(step));
    FCarry = static_cast<float>(carry - static_cast<double>(step));
    DoChange();
}

// Moving the occupied bins up one bin at a time, clearing the old lowest bin
// each time, is the same as moving them all at once and clearing every bin
// they or the cleared bins passed through. Without an occupied bin, each
// step moves bin 0 one bin over and clears it.
void THist::ShiftBins(std::int32_t By)
{
    if (By == 0)
        return;
    if (!NotEmpty()) {
        // Data(0) can only be 0 or negative here. A single step carries it to the neighbouring
        // bin; with more steps the next one moves the cleared bin 0 over it, so the neighbour ends
        // as 0.
        const std::int32_t next = By > 0 ? 1 : -1;
        SetPrivateData(next, By == next ? Data(0) : 0);
        SetPrivateData(0, 0);
        return;
    }
    const std::int64_t low = MinBin();
    const std::int64_t high = MaxBin();
    // Both ends are checked before any bin is cleared, so a shift past the 32-bit bin numbers
    // leaves the bins as they were.
    CheckedBin(low + By);
    CheckedBin(high + By);
    // The old and new places may overlap and Reserve may move the storage, so the amounts are
    // copied out first.
    const std::vector<float> moving(FBins.begin() + static_cast<std::ptrdiff_t>(Slot(MinBin())),
                                    FBins.begin() + static_cast<std::ptrdiff_t>(Slot(MaxBin())) + 1);
    // For bins 5 to 7 moved by 4, bins 5 to 8 are cleared and 9 to 11 written; moved by -4, bins 4
    // to 7 are cleared and 1 to 3 written.
    const std::int64_t clearFrom = By > 0 ? low : std::min(low, high + By + 1);
    const std::int64_t clearTo = By > 0 ? std::max(high, low + By - 1) : high;
    const std::int64_t first = FBase;
    const std::int64_t last = first + static_cast<std::int64_t>(FBins.size()) - 1;
    for (std::int64_t i = std::max(clearFrom, first); i <= std::min(clearTo, last); ++i)
        FBins[static_cast<std::size_t>(i - first)] = 0;
    Reserve(low + By, high + By);
    for (std::size_t i = 0; i < moving.size(); ++i)
        FBins[Slot(static_cast<std::int32_t>(low + By + static_cast<std::int64_t>(i)))] = moving[i];
    // Without this, repeated shifts would leave a growing tail of empty bins behind the occupied
    // ones.
    DropEmptyEnds();
}

// Treats all animals of a bin as standing at its middle. Positions include the carry because Mean
// does; leaving it out of one of them would add the carry to every deviation.
float THist::Variance() const
{
    const double count = Count();
    if (count == 0 || !NotEmpty())
        return 0;
    const double mean = Mean();
    double sum = 0;
    for (std::int64_t j = MinBin(), high = MaxBin(); j <= high; ++j) {
        const auto i = static_cast<std::int32_t>(j);
        const double d = Position(i, true) - mean;
        sum += Data(i) * d * d;
    }
    return static_cast<float>(sum / count);
}

float THist::StDev() const
{
    const float variance = Variance();
    // Negative amounts can make the variance negative, and the root of that would be NaN.
    return variance < 0 ? 0 : std::sqrt(variance);
}

// A fraction, not a percentage: a deviation of 3 at a mean of 20 gives 0.15. A mean of 0 or below
// gives 0.
float THist::CV() const
{
    const float mean = Mean();
    return mean > 0 ? StDev() / mean : 0;
}

float THist::Maximum() const
{
    if (FCenterBin)
        return static_cast<float>(FUnitsPerBin * (MaxBin() + static_cast<double>(FCarry) + 0.5));
    // An uncentred bin's outer edge lies on the side away from zero. With width 2 and no carry, a
    // highest bin of 3 gives 8, while a highest bin of -3 gives -6.
    const double v = FUnitsPerBin * (MaxBin() + static_cast<double>(FCarry));
    return static_cast<float>(v > 0 ? v + FUnitsPerBin : v);
}

float THist::Minimum() const
{
    if (FCenterBin)
        return static_cast<float>(FUnitsPerBin * (MinBin() + static_cast<double>(FCarry) - 0.5));
    // The mirror of Maximum: with width 2 and no carry, a lowest bin of 3 gives 6 and a lowest bin
    // of -3 gives -8.
    const double v = FUnitsPerBin * (MinBin() + static_cast<double>(FCarry));
    return static_cast<float>(v >= 0 ? v : v - FUnitsPerBin);
}

float THist::MaxCount() const
{
    return FBins.empty() ? 0 : *std::max_element(FBins.begin(), FBins.end());
}

int THist::XDecimals() const
{
    // A width of 0 would never reach 1 in the loop below. The negated test turns NaN away as well.
    if (!(FUnitsPerBin > 0))
        return 0;
    int decimals = 0;
    // Counts the decimals needed until a width shows a digit other than 0: 0.25 needs 1 and 0.05
    // needs 2.
    while (FUnitsPerBin * std::pow(10.0, decimals) < 1)
        ++decimals;
    return decimals;
}

int THist::YDecimals() const
{
    const float most = MaxCount();
    if (FDiscrete || !(most > 0))
        return 0;
    int decimals = 0;
    // Gives the largest amount at least two digits: 3 needs 1 decimal and 0.4 needs 2. Discrete
    // amounts are whole and need none.
    while (most * std::pow(10.0, decimals) < 10)
        ++decimals;
    return decimals;
}

// Normal fills

void THist::SetNormal(double AMean, double AStDev, double ANum)
{
    // Fills the bins with the density at their middles out to 4 standard deviations, then scales
    // to ANum and finally sets the mean, which corrects for the cut tails and the coarse bins. A
    // deviation of 0 puts everything in one bin; a negative one leaves the histogram without
    // animals.
    Clear();
    if (AStDev == 0) {
        SetPrivateData(TruncHistBin(AMean / FUnitsPerBin), 1);
    } else if (AStDev > 0) {
        const std::int32_t low = TruncHistBin((AMean - 4 * AStDev) / FUnitsPerBin);
        const std::int32_t high = TruncHistBin((AMean + 4 * AStDev) / FUnitsPerBin);
        if (low <= high) {
            // Reserving the full range once also makes too wide a range throw before any density
            // is worked out.
            Reserve(low, high);
            for (std::int64_t j = low; j <= high; ++j) {
                const auto i = static_cast<std::int32_t>(j);
                FBins[Slot(i)] = static_cast<float>(NormalDensity((Position(i, false) - AMean) / AStDev));
            }
        }
    }
    SetCount(static_cast<float>(ANum));
    SetMean(AMean);
    Changed();
}

// The helper takes over the width and both flags so that its bin numbers mean the same weights,
// and Combine then weighs the two means by their counts.
void THist::AddNormal(double AMean, double AStDev, double ANum)
{
    THist normal;
    normal.FUnitsPerBin = FUnitsPerBin;
    normal.FCenterBin = FCenterBin;
    normal.FDiscrete = FDiscrete;
    normal.SetNormal(AMean, AStDev, ANum);
    Combine(normal);
}

// Cut-offs

float THist::CountAbove(double CutOff) const
{
    if (FUnitsPerBin == 0)
        return 0;
    // Takes bin i as the span from i to i + 1 widths. With width 1 and a cut-off of 20.25, bins 21
    // and up count whole and bin 20 gives 0.75 of its amount, so 8 animals there add 6.
    const double q = CutOff / FUnitsPerBin;
    const std::int64_t k = static_cast<std::int64_t>(CutOffBin(q)) + 1;
    double sum = 0;
    const std::int32_t high = MaxBin();
    for (std::int64_t i = std::max<std::int64_t>(k, FBase); i <= high; ++i)
        sum += Data(static_cast<std::int32_t>(i));
    sum += std::nearbyint(Data(static_cast<std::int32_t>(k - 1)) * (static_cast<double>(k) - q));
    return static_cast<float>(sum);
}

// The counterpart of CountAbove: at a cut-off of 20.25 with width 1, the 8 animals of bin 20 add
// 2. The share of the split bin is rounded to whole animals in both.
float THist::CountBelow(double CutOff) const
{
    if (FUnitsPerBin == 0)
        return 0;
    const double q = CutOff / FUnitsPerBin;
    const std::int32_t k = CutOffBin(q);
    double sum = 0;
    // Ending at the last stored bin keeps a very high cut-off from running through billions of
    // empty bins.
    const std::int64_t last = FBins.empty() ? 0 : FBase + static_cast<std::int64_t>(FBins.size()) - 1;
    for (std::int64_t i = MinBin(); i <= std::min<std::int64_t>(static_cast<std::int64_t>(k) - 1, last); ++i)
        sum += Data(static_cast<std::int32_t>(i));
    sum += std::nearbyint(Data(k) * (q - k));
    return static_cast<float>(sum);
}

// Counts the bin of the cut-off whole, unlike CountAbove, and weighs each bin by its number times
// the width, with no half bin or carry.
float THist::MeanWeightAbove(double CutOff) const
{
    if (FUnitsPerBin == 0)
        return 0;
    const std::int32_t k = CutOffBin(CutOff / FUnitsPerBin);
    double amounts = 0;
    double weights = 0;
    const std::int32_t high = MaxBin();
    for (std::int64_t i = std::max<std::int64_t>(k, FBase); i <= high; ++i) {
        const double amount = Data(static_cast<std::int32_t>(i));
        amounts += amount;
        weights += amount * (static_cast<double>(i) * FUnitsPerBin);
    }
    return amounts > 0 ? static_cast<float>(weights / amounts) : 0;
}

void THist::AnalyseRange(double Wt1, double Wt2, float& ACount, float& AMean) const
{
    // Both results are set first, so each early return reports 0 animals with a mean of 0.
    ACount = 0;
    AMean = 0;
    if (FUnitsPerBin == 0)
        return;
    // An upper limit of 0 means no limit. One width beyond the maximum puts the limit past the
    // highest occupied bin, which is then not cut short.
    if (Wt2 == 0)
        Wt2 = Maximum() + FUnitsPerBin;
    // Turns the limits into bin units in which bin i runs from i to i + 1. That takes the carry
    // out and, for centred bins, adds the half bin by which they start lower.
    const double shift = FCenterBin ? 0.5 : 0;
    const double b = Wt1 / FUnitsPerBin - FCarry + shift;
    const double e = Wt2 / FUnitsPerBin - FCarry + shift;
    const std::int32_t low = CutOffBin(b);
    const std::int32_t high = CutOffBin(e);
    if (FBins.empty())
        return;
    // Bins without animals add nothing: only the stored ones are visited.
    const std::int64_t first = std::max<std::int64_t>(low, FBase);
    const std::int64_t last =
        std::min<std::int64_t>(high, FBase + static_cast<std::int64_t>(FBins.size()) - 1);
    double count = 0;
    double sum = 0;
    for (std::int64_t j = first; j <= last; ++j) {
        const auto i = static_cast<std::int32_t>(j);
        const double amount = Data(i);
        // With width 1, no carry and uncentred bins, a range of 20.25 to 22.5 takes 0.75 of bin
        // 20, all of bin 21 and 0.5 of bin 22. Limits within one bin take just the part between
        // them.
        double share = amount;
        if (i == low && i == high)
            share = amount * (e - b);
        else if (i == low)
            share = amount * (1 - (b - low));
        else if (i == high)
            share = amount * (e - high);
        // Animals are taken as evenly spread in a bin, so a cut bin counts at the middle of the
        // part inside the range: from 20.25 on, bin 20 counts at 20.625 and not at 20.5.
        const double lower = Position(i, true) - FUnitsPerBin / 2;
        const double upper = lower + FUnitsPerBin;
        count += share;
        sum += share * (std::max(Wt1, lower) + std::min(Wt2, upper)) / 2;
    }
    ACount = static_cast<float>(count);
    AMean = static_cast<float>(count > 0 ? sum / count : sum);
}

void THist::AnalyseRangeEx(double Wt1, double Wt2, float& ACount, float& AMean, std::vector<float>& Fat,
                           std::vector<float>& FatCount) const
{
    // Works like AnalyseRange but leaves the carry out throughout and uses bin middles even for
    // cut bins. Fat and FatCount get one entry for each bin of the range, empty ones included, in
    // rising order.
    ACount = 0;
    AMean = 0;
    Fat.clear();
    FatCount.clear();
    if (FUnitsPerBin == 0)
        return;
    if (Wt2 == 0)
        Wt2 = Maximum() + FUnitsPerBin;
    const double shift = FCenterBin ? 0.5 : 0;
    const double b = Wt1 / FUnitsPerBin + shift;
    const double e = Wt2 / FUnitsPerBin + shift;
    const std::int32_t low = TruncHistBin(b);
    const std::int32_t high = TruncHistBin(e);
    // The lists grow with the range and not with the stored bins, so the span has to be limited
    // before the loop.
    if (static_cast<std::int64_t>(high) - low >= MaxHistBinSpan)
        throw std::range_error("A weight range spans too many histogram bins");
    double count = 0;
    double sum = 0;
    for (std::int64_t j = low; j <= high; ++j) {
        const auto i = static_cast<std::int32_t>(j);
        const double amount = Data(i);
        double share = amount;
        if (i == low && i == high)
            share = amount * (e - b);
        else if (i == low)
            share = amount * (1 - (b - low));
        else if (i == high)
            share = amount * (e - high);
        const double weight = Position(i, false);
        count += share;
        sum += share * weight;
        Fat.push_back(static_cast<float>(weight));
        FatCount.push_back(static_cast<float>(share));
    }
    ACount = static_cast<float>(count);
    AMean = static_cast<float>(count > 0 ? sum / count : sum);
}

// Drafting

void THist::DraftAbove(double Num, double Keep, float& Sold, THist* HSold)
{
    Draft(Num, Keep, Sold, HSold, true);
}

void THist::DraftBelow(double Num, double Keep, float& Sold, THist* HSold)
{
    Draft(Num, Keep, Sold, HSold, false);
}

// Walks the bins from one end, first setting aside Keep animals in holding, then removing Num -
// Keep, and at last putting the held ones back. With 5, 4 and 3 animals in bins 20 to 22, Num 9
// and Keep 4 from the heaviest, 3 of bin 22 and 1 of bin 21 are kept; 3 of bin 21 and 2 of bin 20
// are sold. HSold must be another histogram, as this one is subtracted from it at the end.
void THist::Draft(double Num, double Keep, float& Sold, THist* HSold, bool Heaviest)
{
    if (Keep >= Num) {
        Sold = 0;
        if (HSold)
            HSold->Clear();
        return;
    }
    if (HSold) {
        // HSold starts as the whole stock and loses what remains at the end. Its listener is
        // dropped, so that subtraction is not reported.
        HSold->Assign(*this);
        HSold->SetOnChange({});
    }
    THist holding;
    holding.FUnitsPerBin = FUnitsPerBin;
    holding.FDiscrete = FDiscrete;
    holding.FCenterBin = FCenterBin;
    // The held animals need the same carry, or Combine would weigh in a mean for them that is off
    // by a part of a bin.
    holding.FCarry = FCarry;
    const double before = Count();
    double keep = Keep;
    double take = Num - Keep;
    // The ends are fixed before the walk, since emptying bins changes what MinBin and MaxBin
    // return.
    const std::int64_t first = Heaviest ? MaxBin() : MinBin();
    const std::int64_t last = Heaviest ? MinBin() : MaxBin();
    const int step = Heaviest ? -1 : 1;
    for (std::int64_t j = first; (Heaviest ? j >= last : j <= last) && !(take == 0 && keep == 0); j += step) {
        const auto i = static_cast<std::int32_t>(j);
        if (keep > 0) {
            const double amount = Data(i);
            holding.AddInto(i, amount);
            SetPrivateData(i, 0);
            keep -= amount;
            // The bin held more than was still to be kept: the surplus goes back into it and out
            // of holding. Setting keep to exactly 0 lets the same bin go on to the taking step
            // below.
            if (keep < 0) {
                SetPrivateData(i, static_cast<float>(-keep));
                holding.AddInto(i, keep);
                keep = 0;
            }
        }
        if (keep == 0) {
            const double amount = Data(i);
            SetPrivateData(i, 0);
            take -= amount;
            if (take < 0) {
                SetPrivateData(i, static_cast<float>(-take));
                take = 0;
            }
        }
    }
    if (Heaviest) {
        for (std::size_t k = 0; k < holding.FBins.size(); ++k)
            AddInto(static_cast<std::int32_t>(holding.FBase + static_cast<std::int64_t>(k)),
                    holding.FBins[k]);
        Changed();
    } else {
        Combine(holding);
    }
    // Sold comes from the real totals, so it is less than Num - Keep when the animals run out.
    Sold = static_cast<float>(before - Count());
    if (HSold)
        HSold->Subtract(*this);
}

// Takes the same share of every bin instead of drawing animals: 30 sold out of 120 leaves 30 of a
// bin of 40 and puts 10 in HSold. The number is limited to the animals there are.
void THist::DraftRandom(double Num, float& Sold, THist* HSold)
{
    const float mean = Mean();
    if (HSold) {
        HSold->Assign(*this);
        HSold->SetOnChange({});
    }
    const double count = Count();
    const double taken = std::min(Num, count);
    // Restoring the mean inside Changed could shift the bins, and HSold is reduced below by bin
    // number. The mean is therefore left alone until the end. The flag must also be cleared on an
    // exception, or later changes would no longer hold their mean.
    FDontSetMean = true;
    try {
        SetCount(static_cast<float>(count - taken));
    } catch (...) {
        FDontSetMean = false;
        throw;
    }
    FDontSetMean = false;
    Sold = static_cast<float>(taken);
    if (HSold && HSold->NotEmpty()) {
        for (std::int64_t i = HSold->MinBin(), high = HSold->MaxBin(); i <= high; ++i)
            HSold->AddInto(static_cast<std::int32_t>(i),
                           -static_cast<double>(Data(static_cast<std::int32_t>(i))));
        HSold->Changed();
    }
    SetMean(mean);
}

// Combining

void THist::Combine(const THist& H)
{
    // Means and counts are read before the bins change. Adding by bin number ignores that the two
    // carries may differ, so the mean is then set to the weighted one: 30 animals at 20 and 10 at
    // 24 give 21.
    const double mean = Mean();
    const double count = Count();
    const double otherMean = H.Mean();
    const double otherCount = H.Count();
    const std::int32_t low = std::min(MinBin(), H.MinBin());
    const std::int32_t high = std::max(MaxBin(), H.MaxBin());
    // Only H's stored bins add anything; H may be this histogram.
    if (&H == this)
        AddRange(THist(H), low, high, 1);
    else
        AddRange(H, low, high, 1);
    if (count + otherCount > 0)
        SetMean((mean * count + otherMean * otherCount) / (count + otherCount));
    Changed();
}

// Does not adjust the mean for what was taken, and expects both histograms to share width and
// carry. Amounts may fall below 0; such bins then count as unoccupied, while Count still sums
// them.
void THist::Subtract(const THist& H)
{
    if (H.NotEmpty()) {
        if (&H == this)
            AddRange(THist(H), H.MinBin(), H.MaxBin(), -1);
        else
            AddRange(H, H.MinBin(), H.MaxBin(), -1);
    }
    Changed();
}

// H must not be this histogram, because AddInto can move or extend the bins this loop runs over.
void THist::AddRange(const THist& H, std::int32_t Low, std::int32_t High, double Factor)
{
    for (std::size_t k = 0; k < H.FBins.size(); ++k) {
        const std::int64_t i = H.FBase + static_cast<std::int64_t>(k);
        if (i >= Low && i <= High)
            AddInto(static_cast<std::int32_t>(i), Factor * H.FBins[k]);
    }
}

void THist::AssignData(const THist& H)
{
    const std::int32_t low = H.MinBin();
    // Copying out before Clear lets a histogram be assigned its own data. Clear also sets the
    // carry to 0, so a caller that wants the carry has to set it afterwards.
    std::vector<float> copying;
    if (H.NotEmpty())
        copying.assign(H.FBins.begin() + static_cast<std::ptrdiff_t>(H.Slot(low)),
                       H.FBins.begin() + static_cast<std::ptrdiff_t>(H.Slot(H.MaxBin())) + 1);
    Clear();
    if (!copying.empty()) {
        Reserve(low, low + static_cast<std::int64_t>(copying.size()) - 1);
        std::copy(copying.begin(), copying.end(), FBins.begin() + static_cast<std::ptrdiff_t>(Slot(low)));
    }
    Changed();
}

// The order matters. Clearing first means the new width has no bins to regather; the flags come
// before the data so that Changed works under the right ones; the carry comes last because
// AssignData resets it. The listener stays and may be called at several of these steps, before the
// carry is in place.
void THist::Assign(const THist& H)
{
    if (&H == this)
        return;
    Clear();
    SetUnitsPerBin(H.FUnitsPerBin);
    SetLabels(H.Header(), H.Units());
    FDiscrete = H.FDiscrete;
    FCenterBin = H.FCenterBin;
    AssignData(H);
    FCarry = H.FCarry;
    Changed();
}

// Takes over width, labels and flags but no animals. Given itself, it comes down to Clear.
void THist::AssignSettings(const THist& H)
{
    if (&H == this) {
        Clear();
        return;
    }
    Clear();
    // With no bins, a new width moves nothing and leaves no carry.
    FUnitsPerBin = H.FUnitsPerBin > 0 ? H.FUnitsPerBin : FUnitsPerBin;
    SetLabels(H.Header(), H.Units());
    FDiscrete = H.FDiscrete;
    FCenterBin = H.FCenterBin;
    DoChange();
}

void THist::AssignWithoutCarry(const THist& H)
{
    // The bins are cleared before H is read, so a histogram given itself works from a copy.
    if (&H == this) {
        AssignWithoutCarry(THist(H));
        return;
    }
    FCenterBin = H.FCenterBin;
    FDiscrete = H.FDiscrete;
    SetLabels(H.Header(), H.Units());
    FUnitsPerBin = H.FUnitsPerBin;
    // The listener is removed, and nothing here rounds or notifies.
    FOnChange.reset();
    FCarry = 0;
    FBins.clear();
    FBase = 0;
    if (!H.NotEmpty())
        return;
    const float carry = H.FCarry;
    // The carry is rounded into the bin numbers, by one bin at most: 0.6 moves all bins up one,
    // -0.6 down one, and 0.5 moves none. The rest is dropped, so the mean may change a little.
    const std::int32_t shift = carry > 0.5f ? 1 : carry < -0.5f ? -1 : 0;
    const std::int32_t low = H.MinBin();
    const std::int32_t high = H.MaxBin();
    // The span from the lowest to the highest occupied bin, taken whole: a
    // bin of nought inside it is stored as a plain nought, as setting only
    // the bins that hold something would leave it.
    FBins.assign(H.FBins.begin() + static_cast<std::ptrdiff_t>(H.Slot(low)),
                 H.FBins.begin() + static_cast<std::ptrdiff_t>(H.Slot(high)) + 1);
    // A negative nought compares equal to 0, so this turns it into a positive one.
    for (float& amount : FBins)
        if (amount == 0)
            amount = 0;
    FBase = CheckedBin(static_cast<std::int64_t>(low) + shift);
    CheckedBin(static_cast<std::int64_t>(high) + shift);
}

// Settings

void THist::SetUnitsPerBin(float Value)
{
    // The negated comparison ignores NaN as well as 0 and negative widths.
    if (!(Value > 0) || Value == FUnitsPerBin)
        return;
    // The mean has to be read under the old width. A centred histogram is set back to it below; an
    // uncentred one stays where the regathering puts it.
    const float mean = Mean();
    if (NotEmpty()) {
        THist gathered;
        for (std::size_t k = 0; k < FBins.size(); ++k)
            if (FBins[k] != 0) {
                const double i = static_cast<double>(FBase) + static_cast<double>(k);
                // Each bin moves whole, by its number times the old width: bins 20 and 21 of width
                // 1 come to 10 and 10.5 at width 2 before TruncHistBin turns them into bin
                // numbers. Nothing is split between two new bins.
                gathered.AddInto(TruncHistBin(i * FUnitsPerBin / Value), FBins[k]);
            }
        AssignData(gathered);
    }
    FUnitsPerBin = Value;
    if (FCenterBin)
        SetMean(mean);
    DoChange();
}

// The amounts stay in their bins and only their meaning changes: centring bins of width 2 lowers
// the mean of a stocked histogram by 1.
void THist::SetCenterBin(bool Value)
{
    if (Value == FCenterBin)
        return;
    FCenterBin = Value;
    DoChange();
}

// Switching on rounds the amounts at once; switching off does not bring the lost fractions back.
void THist::SetDiscrete(bool Value)
{
    if (Value == FDiscrete)
        return;
    FDiscrete = Value;
    Changed();
}

// The change step

void THist::Changed()
{
    // Ends a change of the bins. A discrete histogram gets whole amounts with the rounded total
    // and the mean it had before rounding; any other goes straight to the listener.
    if (!FDiscrete) {
        DoChange();
        return;
    }
    DropEmptyEnds();
    const double total = std::nearbyint(Count());
    const float mean = Mean();
    const std::int32_t low = MinBin();
    const std::int32_t high = MaxBin();
    // Each bin's rounding error passes to the next one, so the total stays close: 0.4, 0.4 and 0.4
    // become 0, 1 and 0, matching the total of 1.2 rounded to 1.
    double remainder = 0;
    for (std::int64_t j = low; j <= high; ++j) {
        const auto i = static_cast<std::int32_t>(j);
        const double value = Data(i) + remainder;
        const double rounded = std::nearbyint(value);
        SetPrivateData(i, static_cast<float>(rounded));
        remainder = value - rounded;
    }
    // The rounding moves the total by less than one animal, so at most one
    // random animal brings it back.
    double count = Count();
    double difference = std::nearbyint(count) - total;
    {
        // The fixed seed makes equal histograms round alike. The block ends the scope before the
        // mean is set and the listener runs, so neither draws under this seed.
        TRandSeedScope seed(HistRoundingSeed);
        for (; difference > 0; --difference)
            RandomAdjust(false, count);
        for (; difference < 0; ++difference)
            RandomAdjust(true, count);
    }
    // DraftRandom turns this off while bin numbers must not move.
    if (!FDontSetMean)
        SetMean(mean);
    DoChange();
}

// Adds or removes one animal in a bin chosen with a chance by its amount. The running sum is
// compared with the drawn place: with 2 and 3 animals, place 2 falls in the first bin and place 3
// in the second. If no bin reaches the place nothing changes, and the caller's loop still ends
// because it counts its own steps.
void THist::RandomAdjust(bool Up, double& Total)
{
    const double animals = std::nearbyint(Total);
    // The total is limited before the cast, as a larger double does not fit the 32-bit range.
    const std::uint32_t range = animals > 0 ? static_cast<std::uint32_t>(std::min(animals, 4294967295.0)) : 0;
    const double wanted = static_cast<double>(Random(range)) + 1;
    double sum = 0;
    for (std::int64_t j = MinBin(), high = MaxBin(); j <= high; ++j) {
        const auto i = static_cast<std::int32_t>(j);
        sum += std::nearbyint(Data(i));
        if (sum >= wanted) {
            SetPrivateData(i, Data(i) + (Up ? 1.0f : -1.0f));
            Total += Up ? 1 : -1;
            return;
        }
    }
}

// Shaping

void THist::Smooth()
{
    // Replaces each bin by the average of itself and its neighbours, one bin wider at each end: a
    // lone 9 becomes 3, 3, 3. The count is set again to take out float rounding.
    const float count = Count();
    if (NotEmpty()) {
        const std::int64_t low = static_cast<std::int64_t>(MinBin()) - 1;
        const std::int64_t high = static_cast<std::int64_t>(MaxBin()) + 1;
        Reserve(low, high);
        double below = low - 1 >= WideInt32Low ? Data(static_cast<std::int32_t>(low - 1)) : 0;
        for (std::int64_t j = low; j <= high; ++j) {
            const auto i = static_cast<std::int32_t>(j);
            const double own = Data(i);
            const double above = j + 1 <= WideInt32High ? Data(static_cast<std::int32_t>(j + 1)) : 0;
            SetPrivateData(i, static_cast<float>((below + own + above) / 3));
            // Bin i is already overwritten, so its old amount is carried along for the next bin.
            // Reading it back would smear the result upwards.
            below = own;
        }
    }
    SetCount(count);
    Changed();
}

// Empties bins of X animals or fewer, judged by size without sign, so small negative amounts go
// too. The total falls by what is dropped.
void THist::Trim(float X)
{
    if (NotEmpty())
        for (std::int64_t i = MinBin(), high = MaxBin(); i <= high; ++i)
            if (std::abs(Data(static_cast<std::int32_t>(i))) <= X)
                SetPrivateData(static_cast<std::int32_t>(i), 0);
    Changed();
}

bool THist::HeldAbove(std::int32_t Lowest) const
{
    // The bin number alone is not enough: a carry below -0.5 would put animals of the lowest bin
    // nearer to the bin under it.
    const std::int32_t low = MinBin();
    return low >= Lowest && low + static_cast<double>(FCarry) >= Lowest - 0.5;
}

// Each bin's animals move towards the mean by one factor and are shared
// between the two bins about their new place, which keeps the mean; those
// that would land below the lowest bin allowed stay in it, and the carry
// takes up what that moves the mean. The factor puts the lowest edge at
// Least; should the whole animals or the carry still reach below, a smaller
// one is tried, and at last all stand in the bin of the mean.
void THist::HoldAbove(double Least)
{
    if (!NotEmpty() || !(FUnitsPerBin > 0) || !std::isfinite(Least))
        return;
    const double width = FUnitsPerBin;
    // Bin i stands at (i + C + offset) W.
    const double offset = FCenterBin ? 0 : 0.5;
    // The bin that holds Least when the carry is 0. With width 1, a Least of 12.6 gives bin 12, or
    // bin 13 when bins are centred.
    const double lowestBin = std::floor(Least / width + 0.5 - offset);
    if (!(lowestBin > static_cast<double>(WideInt32Low) && lowestBin < static_cast<double>(WideInt32High)))
        return;
    const auto lowest = static_cast<std::int32_t>(lowestBin);
    if (HeldAbove(lowest))
        return;
    const double mean = Mean();
    // Animals whose mean is not above Least cannot all be held above it with the mean kept, so
    // they are left alone.
    if (!(mean > Least))
        return;
    const double edge = Position(MinBin(), true) - width / 2;
    // With mean 20, Least 15 and the lowest edge at 10, the factor is 5 / 10, which brings that
    // edge to 20 - 0.5 * 10 = 15. If the edge is high enough already, a factor of 1 only lays the
    // bins out anew without a carry.
    double factor = edge < Least ? (mean - Least) / (mean - edge) : 1;
    // Each attempt starts from these amounts, so the shrinking does not add up from one attempt to
    // the next.
    const THist held(*this);
    constexpr int Halvings = 8;
    for (int attempt = 0;; ++attempt) {
        FBins.clear();
        FBase = 0;
        FCarry = 0;
        for (std::size_t k = 0; k < held.FBins.size(); ++k) {
            const float amount = held.FBins[k];
            if (amount == 0)
                continue;
            const double position = held.Position(held.FBase + static_cast<std::int32_t>(k), true);
            const double x = (mean + factor * (position - mean)) / width - offset;
            // At factor 0 all animals share one place; they go whole into the nearest bin so that
            // they are not split in two.
            if (factor == 0) {
                AddInto(std::max(lowest, CheckedBin(static_cast<std::int64_t>(std::nearbyint(x)))), amount);
                continue;
            }
            const double below = std::floor(x);
            const std::int32_t bin = CheckedBin(static_cast<std::int64_t>(below));
            if (bin < lowest) {
                AddInto(lowest, amount);
                continue;
            }
            // At x = 12.3, 10 animals put 7 in bin 12 and 3 in bin 13, whose average is again
            // 12.3.
            const double share = x - below;
            AddInto(bin, amount * (1 - share));
            AddInto(CheckedBin(static_cast<std::int64_t>(bin) + 1), amount * share);
        }
        // Rounding and the new mean come before the test, since both can change the lowest bin or
        // the carry that HeldAbove looks at.
        Changed();
        SetMean(mean);
        if (factor == 0 || HeldAbove(lowest))
            return;
        // The first factor is halved up to seven times; if the eighth attempt still reaches too
        // low, the ninth uses 0 and ends the loop.
        factor = attempt + 1 < Halvings ? factor / 2 : 0;
    }
}

void THist::Truncate(double LoWt, double HiWt)
{
    if (FUnitsPerBin == 0)
        return;
    // The limits are rounded to whole bins, the upper one being left out: with width 2, 10 to 16
    // keeps bins 5, 6 and 7. The animals outside are lost, and neither the count nor the mean is
    // restored.
    const double high = std::nearbyint(HiWt / FUnitsPerBin);
    const double low = std::nearbyint(LoWt / FUnitsPerBin);
    for (std::size_t k = 0; k < FBins.size(); ++k) {
        const double i = static_cast<double>(FBase) + static_cast<double>(k);
        if (i >= high || i < low)
            FBins[k] = 0;
    }
    DoChange();
}

// Building from samples

void THist::BuildFromNumList(const TNumList& D, const TNumList* Dy, float AMinBinSize, float AMaxBinSize,
                             bool ACenterBin)
{
    // Sorts samples into bins numbered in the new width. When Dy is given, its item at the same
    // index is the amount for that sample; otherwise each sample counts 1.
    const float size = SampleBinSize(D.DefaultBinSize(), AMinBinSize, AMaxBinSize);
    Clear();
    for (int k = 0; k < D.Count(); ++k) {
        const double v = D.Data(k);
        // Centred bins need half a width added first: with width 2, a sample of 5.5 comes to 3.25
        // instead of 2.75, so it falls in the bin whose middle is 6.
        const std::int32_t bin = TruncHistBin(ACenterBin ? (v + size / 2.0) / size : v / size);
        AddInto(bin, Dy ? Dy->Data(k) : 1.0);
    }
    // The width is set directly because the bins are already numbered in it; SetUnitsPerBin would
    // regather them a second time.
    FUnitsPerBin = size;
    FCenterBin = ACenterBin;
    SetLabels(D.Header(), D.Units());
    Changed();
}

// The amount of each sample is its weight. The labels stay as they were, unlike in
// BuildFromNumList.
void THist::BuildFromWeightedNumList(const TWeightedNumList& D, float AMinBinSize, float AMaxBinSize,
                                     bool ACenterBin)
{
    const float size = SampleBinSize(D.DefaultBinSize(), AMinBinSize, AMaxBinSize);
    Clear();
    for (int k = 0; k < D.Count(); ++k) {
        const double v = D.Items(k).Obs();
        const std::int32_t bin = TruncHistBin(ACenterBin ? (v + size / 2.0) / size : v / size);
        AddInto(bin, D.Items(k).Weight());
    }
    FUnitsPerBin = size;
    FCenterBin = ACenterBin;
    Changed();
}

// Convolution and growth

void THist::Convolute(const THist& H, bool Quick)
{
    // Gives the distribution of the sum of one weight from each histogram: amounts of bins i and j
    // multiply into bin i + j, so the counts multiply too. Everything needed is read before the
    // bins are cleared, so H may be this histogram.
    const double mean = static_cast<double>(Mean()) + H.Mean();
    const std::vector<double> own = OccupiedAmounts(*this);
    const std::vector<double> other = OccupiedAmounts(H);
    const std::int64_t base = static_cast<std::int64_t>(MinBin()) + H.MinBin();
    std::vector<double> sums;
    if (!own.empty() && !other.empty()) {
        CheckedBin(base);
        CheckedBin(base + static_cast<std::int64_t>(own.size() + other.size()) - 2);
        // Spans of 3 and 4 bins give 6 possible sums.
        sums.assign(own.size() + other.size() - 1, 0.0);
        // The direct way multiplies every pair of bins; the other multiplies the transforms, which
        // takes fewer steps for long spans but leaves small rounding errors.
        if (Quick) {
            for (std::size_t i = 0; i < own.size(); ++i)
                if (own[i] > 0)
                    for (std::size_t j = 0; j < other.size(); ++j)
                        sums[i + j] += own[i] * other[j];
        } else {
            // A grid that holds the whole sum, so that no sum wraps round.
            std::size_t n = 2;
            while (n < sums.size())
                n <<= 1;
            std::vector<std::complex<double>> a(n);
            std::vector<std::complex<double>> b(n);
            std::copy(own.begin(), own.end(), a.begin());
            std::copy(other.begin(), other.end(), b.begin());
            Fft(a, false);
            Fft(b, false);
            for (std::size_t k = 0; k < n; ++k)
                a[k] *= b[k];
            Fft(a, true);
            double peak = 0;
            for (std::size_t k = 0; k < sums.size(); ++k) {
                sums[k] = a[k].real() / static_cast<double>(n);
                peak = std::max(peak, sums[k]);
            }
            // The transform leaves rounding noise where the sum is 0.
            for (double& sum : sums)
                if (sum <= peak * 1e-12)
                    sum = 0;
        }
    }
    FBins.clear();
    FBase = 0;
    FCarry = 0;
    if (!sums.empty()) {
        Reserve(base, base + static_cast<std::int64_t>(sums.size()) - 1);
        for (std::size_t k = 0; k < sums.size(); ++k)
            FBins[k + Slot(static_cast<std::int32_t>(base))] = static_cast<float>(sums[k]);
    }
    // Bin numbers alone lose both carries, and for uncentred bins also half a bin, as two middles
    // add up to i + j + 1 widths. Setting the mean to the sum of the means puts this right.
    SetMean(mean);
    Changed();
}

void THist::Grow(double Days, double Lwg, double Cv, bool Quick)
{
    if (Lwg == 0 || FUnitsPerBin == 0)
        return;
    // The growth histogram holds a total of 1, so convoluting with it spreads the animals without
    // changing their count. A gain of 3 with a Cv of 0.2 spreads by 0.6.
    const double gain = Lwg * Days;
    THist growth;
    growth.FUnitsPerBin = FUnitsPerBin;
    growth.FCenterBin = FCenterBin;
    growth.SetNormal(gain, gain * Cv, 1);
    // A negative deviation, as from a loss of weight with a positive Cv, leaves growth empty; the
    // mean then moves with no added spread.
    if (!growth.NotEmpty())
        SetMean(Mean() + gain);
    else
        Convolute(growth, Quick);
}

// Lets TLwgSolver reshape the distribution, then sets the count back and the mean to exactly Days
// * Lwg more, so whatever the solver does to either is corrected: 10 days at 0.15 take a mean of
// 20 to 21.5.
void THist::Evolve(double Days, double Lwg)
{
    if (Count() == 0 || Days == 0 || Lwg == 0)
        return;
    const bool discrete = FDiscrete;
    // Whole animals are switched off so that the solver's fractions are not rounded at each step;
    // they are rounded once at the end.
    SetDiscrete(false);
    try {
        const float count = Count();
        const float mean = Mean();
        TLwgSolver solver(Days, Lwg, FUnitsPerBin);
        solver.LoadHist(*this);
        solver.Run();
        solver.SaveToHist(*this);
        SetCount(count);
        SetMean(mean + Days * Lwg);
    } catch (...) {
        // The flag is put back directly, because SetDiscrete would round and notify in the middle
        // of a failure.
        FDiscrete = discrete;
        throw;
    }
    SetDiscrete(discrete);
}

// Files

void THist::SaveToFile(QIODevice& File) const
{
    // Everything is gathered in memory and written in one call, so a short write is found by one
    // comparison. Labels and listener are not saved.
    TStream stream;
    stream.WriteSingle(FCarry);
    stream.WriteBoolean(FCenterBin);
    stream.WriteBoolean(FDiscrete);
    // Two fields kept for the layout; they hold no text.
    stream.WriteInt32(0);
    stream.WriteInt32(0);
    stream.WriteSingle(FUnitsPerBin);
    // The count has to use the same test as the loop below, since the reader takes exactly that
    // many bins.
    const auto held = std::count_if(FBins.begin(), FBins.end(), [](float v) { return v != 0; });
    stream.WriteInt32(static_cast<std::int32_t>(held));
    for (std::size_t k = 0; k < FBins.size(); ++k)
        if (FBins[k] != 0) {
            stream.WriteInt32(static_cast<std::int32_t>(FBase + static_cast<std::int64_t>(k)));
            stream.WriteSingle(FBins[k]);
        }
    if (File.write(stream.Data()) != stream.Size())
        throw EInOutError(QStringLiteral("The histogram could not be written: %1").arg(File.errorString()));
}

// Reads and checks everything before touching a member, so data found damaged leaves the histogram
// as it was. The labels are not in the data and keep their old texts.
void THist::LoadFromFile(QIODevice& File)
{
    TStream head(File.read(FileHeadBytes));
    const float carry = head.ReadSingle();
    // A flag is set by any byte but 0, as every stored flag is.
    const bool centred = head.ReadBoolean();
    const bool discrete = head.ReadBoolean();
    head.Skip(4);
    head.Skip(4);
    const float width = head.ReadSingle();
    if (!(width > 0) || std::isinf(width))
        TStream::Damaged(QStringLiteral("a histogram's bin width is %1").arg(width));
    const std::int32_t count = head.ReadInt32();
    // A sequential device has no size to go by, so the bytes at hand are used. Checking the count
    // against them keeps a damaged count from reserving a huge list.
    const qint64 left = File.isSequential() ? File.bytesAvailable() : File.size() - File.pos();
    if (count < 0 || count > left / FileBinBytes)
        TStream::Damaged(QStringLiteral("a histogram holds more bins than the data left"));
    TStream items(File.read(count * FileBinBytes));
    std::vector<std::pair<std::int32_t, float>> bins;
    bins.reserve(static_cast<std::size_t>(count));
    std::int64_t low = 0;
    std::int64_t high = 0;
    for (std::int32_t k = 0; k < count; ++k) {
        const std::int32_t index = items.ReadInt32();
        const float amount = items.ReadSingle();
        if (amount == 0)
            continue;
        // The first bin that holds something sets both ends; starting from 0 would stretch the
        // span down to bin 0.
        low = bins.empty() ? index : std::min<std::int64_t>(low, index);
        high = bins.empty() ? index : std::max<std::int64_t>(high, index);
        bins.emplace_back(index, amount);
    }
    if (high - low >= MaxHistBinSpan)
        TStream::Damaged(QStringLiteral("a histogram's bins span %1 bins").arg(high - low + 1));
    FBins.clear();
    FBase = 0;
    FCarry = carry;
    FCenterBin = centred;
    FDiscrete = discrete;
    FUnitsPerBin = width;
    if (!bins.empty())
        Reserve(low, high);
    // If a bin number occurs twice, the later amount replaces the earlier one.
    for (const auto& [index, amount] : bins)
        SetPrivateData(index, amount);
    // DoChange and not Changed, so the amounts stay exactly as stored even when the discrete flag
    // is set.
    DoChange();
}
