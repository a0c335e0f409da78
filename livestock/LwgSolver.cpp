/*
 * Moves and spreads a distribution of live weights over a number of days on a fixed grid. LoadHist
 * fills FP from the histogram, Run repeats ChooseStep, TakeStep and WidenStep until the clock
 * reaches the days asked for, and SaveToHist writes FP back through the same mapping of points to
 * bins. Sweep computes a step from FP into FPON, so that a step found too big can be repeated from
 * unchanged values.
 */
#include "livestock/LwgSolver.h"

#include "livestock/Hist.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

TLwgSolver::TLwgSolver(double ADays, double ALwg, double ABinSize)
    : FDx(ABinSize), FDays(ADays), FLwg(ALwg), FAlpha(std::abs(ALwg)), FBeta((ALwg / 30) * (ALwg / 30)),
      FMirrored(ALwg < 0)
{
    // Written as a negated test so that a bin size that is not a number is refused too.
    if (!(ABinSize > 0))
        throw std::range_error("The live-weight solver needs a bin width above 0");
}

// With FFirstBin 40, point 3 is bin 42, or bin 38 when mirrored.
std::int64_t TLwgSolver::BinOf(int Point) const
{
    return FMirrored ? FFirstBin - (Point - 1) : FFirstBin + (Point - 1);
}

double TLwgSolver::Total() const
{
    double sum = 0;
    for (int k = 0; k <= NumGridPoints; ++k)
        sum += At(FP, k);
    return sum;
}

void TLwgSolver::LoadHist(THist& H)
{
    const std::int32_t low = H.MinBin();
    const std::int32_t high = H.MaxBin();
    if (static_cast<std::int64_t>(high) - low + 1 > MaxBins)
        throw std::range_error("The live weights span more bins than the live-weight solver holds");
    FFirstBin = FMirrored ? high : low;
    // Every bin the grid can write back must be a 32-bit bin number.
    const std::int64_t edgeA = BinOf(0);
    const std::int64_t edgeB = BinOf(NumGridPoints);
    if (std::min(edgeA, edgeB) < std::numeric_limits<std::int32_t>::min() ||
        std::max(edgeA, edgeB) > std::numeric_limits<std::int32_t>::max())
        throw std::range_error("The live weights lie beyond the bin numbers of the live-weight solver");
    H.SetCount(1);
    FP.fill(0);
    for (std::int64_t bin = low; bin <= high; ++bin) {
        const auto point = static_cast<int>(FMirrored ? high - bin + 1 : bin - low + 1);
        At(FP, point) = H.Data(static_cast<std::int32_t>(bin));
    }
    At(FP, -1) = At(FP, 1);
    Normalise();
    FPON = FP;
}

// Takes at least one step, even for 0 days; the last step may end past FDays.
void TLwgSolver::Run()
{
    FTi = 0;
    do {
        ChooseStep();
        TakeStep();
        WidenStep();
    } while (FTi < FDays);
}

void TLwgSolver::ChooseStep()
{
    FAlpha = std::abs(FLwg);
    FBeta = (FLwg / 30) * (FLwg / 30);
    // Stable while diffusion and advection each move less than a bin a step.
    const double limit = std::min(FDx * FDx / (2 * FBeta), FDx / std::abs(FLwg));
    if (limit < FDt) {
        FDt = limit;
        FDt0 = limit;
    }
}

void TLwgSolver::TakeStep()
{
    FErr = 5.0;
    FEmi = 0.5;
    // The clock advances by the step in force when the step begins.
    FTi += FDt;
    Sweep();
    while (FTimeStepTooBig) {
        FDt /= 2;
        FPON = FP;
        Sweep();
    }
    for (int k = 0; k <= NumGridPoints; ++k)
        At(FP, k) = At(FPON, k);
    At(FP, -1) = At(FP, 1);
    Normalise();
}

void TLwgSolver::Sweep()
{
    FTimeStepTooBig = false;
    FDmax = 0;
    const double g = FAlpha * FDt / (2 * FDx);
    const double m = FBeta * FDt / (FDx * FDx);
    for (int k = 0; k <= NumGridPoints; ++k)
        At(FTemp, k) = At(FP, k) - g * (At(FP, k + 1) - At(FP, k - 1));
    At(FTemp, -1) = At(FTemp, 1);
    for (int k = 0; k <= NumGridPoints; ++k) {
        const double old = At(FP, k);
        double value =
            old - g * (At(FTemp, k + 1) - At(FTemp, k - 1)) + m * (At(FP, k + 1) - 2 * old + At(FP, k - 1));
        if (value < 0.0001)
            value = 0;
        At(FPON, k) = value;
        if (old > 0.00001) {
            const double change = std::abs(value - old) / old;
            if (change > FErr) {
                FTimeStepTooBig = true;
                break;
            }
            FDmax = std::max(FDmax, change);
        }
    }
    At(FPON, -1) = At(FPON, 1);
}

// FDt is FDt0 halved some number of times, so doubling it while it is below FDt0 cannot pass FDt0.
void TLwgSolver::WidenStep()
{
    if (FDmax < FEmi && FDt < FDt0)
        FDt *= 2;
}

void TLwgSolver::Normalise()
{
    const double sum = Total();
    if (sum > 0)
        for (int k = 0; k <= NumGridPoints; ++k)
            At(FP, k) /= sum;
    At(FP, -1) = At(FP, 1);
}

void TLwgSolver::SaveToHist(THist& H) const
{
    H.Clear();
    for (int k = 0; k <= NumGridPoints; ++k)
        if (At(FP, k) > 0)
            H.SetPrivateData(static_cast<std::int32_t>(BinOf(k)), static_cast<float>(At(FP, k)));
    H.SetCount(1);
}
