#pragma once

#include <array>
#include <cstdint>

class THist;

// Evolves a live-weight distribution over a number of days under a mean
// daily gain: dP/dt = -alpha dP/dx + beta d2P/dx2 on a grid of histogram
// bins, solved by a predictor-corrector step whose length halves while a
// sweep changes some value by more than Err times itself and doubles again
// (up to its first length) while the changes stay below Emi times.
//
// Grid point 1 holds the lowest occupied bin and the points above hold the
// bins above it; point 0 is the empty bin below, made a reflecting boundary
// by the mirror point -1 (P[-1] = P[1] after every update); the point above
// the last computed one stays 0. The distribution moves at the gain and
// spreads at (gain / 30)^2. A loss is solved as a gain of the mirrored
// distribution (grid point 1 holds the highest bin), so that the reflecting
// boundary always lies behind the way the animals move.
//
// The caller loads a histogram, runs and writes the result back, in that
// order (THist::Evolve).
class TLwgSolver
{
public:
    // The most bins a histogram may span to fit the grid.
    static constexpr int MaxBins = 501;
    // The last grid point computed.
    static constexpr int NumGridPoints = MaxBins;

    // std::range_error for a bin size that is not above 0.
    TLwgSolver(double ADays, double ALwg, double ABinSize);

    // Sets H's count to 1 and takes its bins from MinBin to MaxBin, then
    // normalises. std::range_error, before H is touched, when they span more
    // than MaxBins bins.
    void LoadHist(THist& H);
    void Run();
    // Clears H, gives every grid point above 0 to its bin, and sets H's count
    // to 1.
    void SaveToHist(THist& H) const;

    double P(int GridPoint) const { return FP.at(static_cast<std::size_t>(GridPoint + 1)); }
    double Dt() const { return FDt; }
    double Dt0() const { return FDt0; }
    double Alpha() const { return FAlpha; }
    double Beta() const { return FBeta; }
    double Ti() const { return FTi; }
    // The sum of the distribution over the computed grid points.
    double Total() const;

private:
    // Indexed -1 to NumGridPoints + 1.
    using TGridArray = std::array<double, NumGridPoints + 3>;
    static double& At(TGridArray& Grid, int Point) { return Grid[static_cast<std::size_t>(Point + 1)]; }
    static double At(const TGridArray& Grid, int Point) { return Grid[static_cast<std::size_t>(Point + 1)]; }

    std::int64_t BinOf(int Point) const;
    void ChooseStep();
    void TakeStep();
    void Sweep();
    void WidenStep();
    void Normalise();

    double FDx;
    double FTi = 0;
    double FDt = 0.25;
    double FDt0 = 0.25;
    TGridArray FP{};
    TGridArray FPON{};
    double FDays;
    double FLwg;
    TGridArray FTemp{};
    bool FTimeStepTooBig = false;
    double FDmax = 0;
    double FErr = 5.0;
    double FEmi = 0.5;
    double FAlpha;
    double FBeta;
    // The bin of grid point 1; with a loss, the grid runs downward from it.
    std::int64_t FFirstBin = 0;
    bool FMirrored;
};
