#pragma once

#include "core/calendar/RecordPool.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class TNumList;
class TWeightedNumList;

// A live-weight histogram: how many animals lie in each weight bin.
//
// Bin i has width W (UnitsPerBin) and is shifted by the carry C, a fraction
// of a bin width that lets the mean move without moving the bins. Bin i
// covers [(i + C) W, (i + C + 1) W) and stands at its middle, or, with
// CenterBin, covers [(i + C - 0.5) W, (i + C + 0.5) W) and stands at
// (i + C) W. Amounts are real numbers; a discrete histogram keeps them whole
// after every change (Changed): the bins are rounded with the remainder
// carried from bin to bin, random single animals bring the total back to the
// rounded total, and the mean is restored. The random draws come from the
// process-wide generator under a fixed seed, so the same input always gives
// the same bins.
//
// An occupied bin holds more than 0. MinBin and MaxBin are the lowest and
// highest occupied bins (both 0 when none is); amounts may turn negative
// through Subtract and then count in Count without being occupied.
//
// The bins are held densely from a base bin, so that every operation is
// linear in the bins it spans. A histogram is a value: copies take every bin
// and setting but not the change handler, which belongs to the holder.
class THist
{
public:
    // Fired with the histogram after its changes.
    using TChangeEvent = std::function<void(THist&)>;

    THist() = default;
    THist(const THist& Other);
    THist(THist&& Other) noexcept;
    THist& operator=(const THist& Other);
    THist& operator=(THist&& Other) noexcept;
    ~THist() = default;

    const TChangeEvent& OnChange() const;
    void SetOnChange(TChangeEvent Value);

    // The amount of a bin, 0 for a bin never set.
    float Data(std::int32_t Index) const { return Stored(Index) ? FBins[Slot(Index)] : 0; }
    // Stores the amount, then the change step when it differs.
    void SetData(std::int32_t Index, float Value);
    // Stores the amount and nothing else.
    void SetPrivateData(std::int32_t Index, float Value);

    // Every amount 0 and the carry 0, then the notification.
    void Clear();

    bool CenterBin() const { return FCenterBin; }
    void SetCenterBin(bool Value);
    bool Discrete() const { return FDiscrete; }
    void SetDiscrete(bool Value);
    float Carry() const { return FCarry; }
    const QString& Header() const;
    void SetHeader(const QString& Value) { SetLabels(Value, Units()); }
    const QString& Units() const;
    void SetUnits(const QString& Value) { SetLabels(Header(), Value); }
    float UnitsPerBin() const { return FUnitsPerBin; }
    // Only a width above 0 that differs: the bins are gathered into the new
    // bins Trunc(i x old / new); centred bins keep their mean.
    void SetUnitsPerBin(float Value);

    std::int32_t MinBin() const;
    std::int32_t MaxBin() const;
    int BinCount() const;
    std::int32_t BinRange() const { return MaxBin() - MinBin() + 1; }
    bool NotEmpty() const;

    // The sum of all amounts. Writing scales every amount to the new sum when
    // the sum is above 0, then the change step.
    float Count() const;
    void SetCount(float Value);
    // RawMean + C x W.
    float Mean() const;
    // Sets the carry for the new mean and moves the bins by whole bins while
    // the carry lies beyond 1 or -1. std::range_error when the carry is
    // infinite or the bins would leave the 32-bit bin numbers.
    void SetMean(double Value);
    // The mean of the bins without the carry.
    double RawMean() const;
    float Variance() const;
    float StDev() const;
    float CV() const;
    float Maximum() const;
    float Minimum() const;
    float MaxCount() const;
    int XDecimals() const;
    int YDecimals() const;

    // A normal distribution over mean +- 4 standard deviations, scaled to
    // ANum animals; a standard deviation of 0 fills one bin, a negative one
    // none.
    void SetNormal(double AMean, double AStDev, double ANum);
    void AddNormal(double AMean, double AStDev, double ANum);

    // Bin i taken as [i W, (i + 1) W), without carry or centring; the split
    // bin's part is rounded to whole animals.
    float CountAbove(double CutOff) const;
    float CountBelow(double CutOff) const;
    float MeanWeightAbove(double CutOff) const;
    // The animals between two weights, with fractions of the end bins; Wt2 of
    // 0 means above Maximum.
    void AnalyseRange(double Wt1, double Wt2, float& ACount, float& AMean) const;
    // As AnalyseRange without the carry; Fat receives each visited bin's
    // weight and FatCount its share, in bin order.
    void AnalyseRangeEx(double Wt1, double Wt2, float& ACount, float& AMean, std::vector<float>& Fat,
                        std::vector<float>& FatCount) const;

    // Removes Num - Keep of the heaviest (lightest) animals after keeping back
    // the Keep heaviest (lightest). Sold receives the number removed, HSold
    // (when given) the animals removed.
    void DraftAbove(double Num, double Keep, float& Sold, THist* HSold = nullptr);
    void DraftBelow(double Num, double Keep, float& Sold, THist* HSold = nullptr);
    // Removes Num animals (at most all) in proportion from every bin and keeps
    // the mean.
    void DraftRandom(double Num, float& Sold, THist* HSold = nullptr);

    // Adds H's bins and sets the count-weighted mean of the two.
    void Combine(const THist& H);
    // Takes H's amounts away over H's occupied range.
    void Subtract(const THist& H);
    // Clears, then copies H's occupied bins.
    void AssignData(const THist& H);
    // Takes H's width, texts, discreteness, centring, bins and carry.
    void Assign(const THist& H);
    // Takes H's width, texts, discreteness and centring, with no bins and no
    // carry, as Assign followed by Clear leaves it.
    void AssignSettings(const THist& H);
    // Becomes a copy of H without its carry: the occupied span of H's bins
    // moves by the whole bin the carry is nearest to, so that the bins stand
    // where the animals are. The change handler is dropped and not called.
    void AssignWithoutCarry(const THist& H);

    // Each bin becomes the mean of itself and its neighbours; the count stays.
    void Smooth();
    // Bins whose amount is X or less in absolute value become 0.
    void Trim(float X);
    // Squeezes the animals towards the mean, keeping their number, their
    // order and the mean, so that no occupied bin stands below the bin that
    // holds Least, with the carry or without it (the nearest whole bin, as
    // AssignWithoutCarry moves them). Nothing when no bin does, or when the
    // mean does not lie above Least.
    void HoldAbove(double Least);
    // Bins at or above HiWt / W rounded, or below LoWt / W rounded, become 0.
    void Truncate(double LoWt, double HiWt);

    // One animal per sample (or the matching value of Dy when given) in bins
    // of the list's default size, held between the least and largest sizes
    // given (a largest size of 0 sets no limit).
    void BuildFromNumList(const TNumList& D, const TNumList* Dy, float AMinBinSize, float AMaxBinSize,
                          bool ACenterBin);
    void BuildFromWeightedNumList(const TWeightedNumList& D, float AMinBinSize, float AMaxBinSize,
                                  bool ACenterBin);

    // The distribution of the sum of a weight from each histogram, its mean
    // the sum of the two means. Quick sums bin pairs directly; otherwise the
    // sum is taken by fast Fourier transform on a grid that holds the whole
    // result.
    void Convolute(const THist& H, bool Quick);
    // Convolution with a normal growth of Lwg x Days kg and CV Cv.
    void Grow(double Days, double Lwg, double Cv, bool Quick);
    // Moves the distribution by Days x Lwg, spreading it as the live-weight
    // solver does. std::range_error when the occupied bins span more than the
    // solver's grid.
    void Evolve(double Days, double Lwg);

    // The change step: the rounding of a discrete histogram, then the
    // notification.
    void Changed();

    // Carry, centring, discreteness (1 byte each), two 4-byte fields that
    // hold no text, the width, the bin count, then each bin's number and
    // amount; little-endian. Writing raises EInOutError when the device
    // refuses the bytes; reading raises EFileFormatError for damaged data and
    // leaves the histogram as it was. The header and units are not stored.
    void SaveToFile(QIODevice& File) const;
    void LoadFromFile(QIODevice& File);

private:
    // The position of bin Index under the bin geometry, with or without the
    // carry.
    double Position(std::int32_t Index, bool WithCarry) const;
    std::size_t Slot(std::int32_t Index) const { return static_cast<std::size_t>(Index - FBase); }
    bool Stored(std::int32_t Index) const
    {
        return !FBins.empty() && Index >= FBase &&
               static_cast<std::int64_t>(Index) - FBase < static_cast<std::int64_t>(FBins.size());
    }
    // Grows the storage to hold bins Low to High.
    void Reserve(std::int64_t Low, std::int64_t High);
    // Drops the zero bins at both ends of the storage.
    void DropEmptyEnds();
    // No occupied bin lies below Lowest, nor below it once the carry is
    // taken to its nearest whole bin.
    bool HeldAbove(std::int32_t Lowest) const;
    void ShiftBins(std::int32_t By);
    void AddInto(std::int32_t Index, double Amount);
    // Adds Factor times H's stored bins from Low to High.
    void AddRange(const THist& H, std::int32_t Low, std::int32_t High, double Factor);
    void RandomAdjust(bool Up, double& Total);
    void DoChange();
    void CopyFrom(const THist& Other);
    // Walks from the heaviest (or lightest) bin, keeping back Keep animals
    // and taking the next Num - Keep.
    void Draft(double Num, double Keep, float& Sold, THist* HSold, bool Heaviest);

    // Both texts; empty ones are none.
    void SetLabels(const QString& Header, const QString& Units);

    // The texts and the handler, which most histograms (those a run leaves
    // in its events) never have, cost one pointer each.
    struct TLabels
    {
        QString Header;
        QString Units;
    };

    // The bins from FBase upward; a bin outside holds 0.
    std::vector<float, TPoolAllocator<float>> FBins;
    std::unique_ptr<TLabels> FLabels;
    std::unique_ptr<TChangeEvent> FOnChange;
    float FCarry = 0;
    std::int32_t FBase = 0;
    float FUnitsPerBin = 1;
    bool FCenterBin = false;
    bool FDiscrete = false;
    bool FDontSetMean = false;
};
