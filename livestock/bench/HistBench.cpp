/*
 * Times histogram operations singly and in a mix, on histograms filled from a normal distribution.
 * A loop that changes its histogram either puts the change back, fills it again or starts from a
 * new one, so that late iterations work on much the same data as early ones. Where a reverse step
 * is used, its cost is part of the measured time.
 */
#include "livestock/Hist.h"

#include <benchmark/benchmark.h>

namespace {

// What a mob run does to a sheep mob's adults at its events and period ends:
// a discrete histogram of about 1000 animals in 1 kg bins, filled, combined
// with bought animals, drafted and moved by the gain.
constexpr int MobSize = 1000;

THist SheepHist()
{
    THist hist;
    hist.SetDiscrete(true);
    hist.SetNormal(45, 6, MobSize);
    return hist;
}

// One step of the mix; Step picks which.
void MixedStep(THist& Hist, THist& Bought, THist& Sold, int Step)
{
    // The draft calls need somewhere to put their count; the mix does not read it.
    float sold = 0;
    switch (Step % 4) {
    case 0:
        // Step is a multiple of 4 here, so the mean takes 40, 44, 48, 52 and 56. This refill also
        // wipes out what the three other steps did to the histogram.
        Hist.SetNormal(40 + Step % 20, 4 + Step % 3, MobSize);
        break;
    case 1:
        // 100 animals join and a draft of 100 follows, which keeps the mob near MobSize.
        Bought.SetNormal(50, 5, 100);
        Hist.Combine(Bought);
        Hist.DraftRandom(100, sold, &Sold);
        break;
    case 2:
        Hist.DraftAbove(60, 10, sold, &Sold);
        Hist.Combine(Sold);
        break;
    default:
        Hist.SetMean(Hist.Mean() + 0.37);
        break;
    }
}

void HistMixedSteps(benchmark::State& State)
{
    const int steps = static_cast<int>(State.range(0));
    for (auto _ : State) {
        THist hist = SheepHist();
        THist bought;
        bought.SetDiscrete(true);
        THist sold;
        for (int step = 0; step < steps; ++step)
            MixedStep(hist, bought, sold, step);
        benchmark::DoNotOptimize(hist.Count());
    }
    // Counts steps and not iterations, so the rate reported is per step of the mix.
    State.SetItemsProcessed(State.iterations() * steps);
}
BENCHMARK(HistMixedSteps)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void HistSetNormal(benchmark::State& State)
{
    THist hist = SheepHist();
    int step = 0;
    for (auto _ : State) {
        // Means of 40 to 59 and spreads of 4 to 6 repeat together only after 60 fills, so
        // neighbouring fills differ.
        hist.SetNormal(40 + step % 20, 4 + step % 3, MobSize);
        ++step;
    }
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(HistSetNormal);

void HistCombine(benchmark::State& State)
{
    THist hist = SheepHist();
    THist bought;
    bought.SetDiscrete(true);
    bought.SetNormal(50, 5, 100);
    for (auto _ : State) {
        hist.Combine(bought);
        // Takes out what was just added; otherwise the histogram would grow by 100 animals an
        // iteration.
        hist.Subtract(bought);
    }
    State.SetItemsProcessed(State.iterations() * 2);
}
BENCHMARK(HistCombine);

void HistDraftAbove(benchmark::State& State)
{
    THist hist = SheepHist();
    THist sold;
    float count = 0;
    for (auto _ : State) {
        hist.DraftAbove(60, 10, count, &sold);
        // Without the return of the drafted animals, later iterations would find few or none above
        // 60.
        hist.Combine(sold);
    }
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(HistDraftAbove);

void HistSetMean(benchmark::State& State)
{
    THist hist = SheepHist();
    double shift = 0.37;
    for (auto _ : State) {
        hist.SetMean(hist.Mean() + shift);
        // The mean swings between 45 and 45.37 and does not drift away.
        shift = -shift;
    }
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(HistSetMean);

// Wide histograms: every operation stays linear in the bins.
void HistCombineWide(benchmark::State& State)
{
    const auto width = static_cast<double>(State.range(0));
    THist hist;
    hist.SetDiscrete(true);
    // The spread of the weights and the number of animals both grow with the width: 64 gives mean
    // 128, spread 8 and 6400 animals.
    hist.SetNormal(width * 2, width / 8, 100 * width);
    THist other = hist;
    for (auto _ : State) {
        hist.Combine(other);
        hist.Subtract(other);
    }
    State.SetComplexityN(State.range(0));
}
BENCHMARK(HistCombineWide)->RangeMultiplier(4)->Range(64, 4096)->Complexity();

void HistEvolve(benchmark::State& State)
{
    for (auto _ : State) {
        // Made anew because Evolve changes it; the filling is therefore timed too.
        THist hist = SheepHist();
        hist.Evolve(30, 0.15);
        benchmark::DoNotOptimize(hist.Mean());
    }
}
BENCHMARK(HistEvolve)->Unit(benchmark::kMicrosecond);

} // namespace
