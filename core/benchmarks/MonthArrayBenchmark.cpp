/*
 * Times reading and writing ten years of monthly values, and reading the same values through a
 * daily copy. Each benchmark fills its own array before the timed loop, so neither the filling nor
 * the copying to daily form is measured. The items reported are single reads or writes, which lets
 * the different loops be compared by cost per item.
 */
#include "core/calendar/MonthArray.h"
#include "core/calendar/MonthCode.h"
#include "core/calendar/UndoDaily.h"

#include <benchmark/benchmark.h>

namespace {

// Ten years of monthly growth rates, every third month split into thirds:
// what a block holds and the views and the pasture model read month by month.
void FillRates(TMonthSingleArray& Rates)
{
    // July 2010 as year times 100 plus month; 120 steps end at 202006.
    int code = 201007;
    for (int i = 0; i < 120; ++i, code = NextMonthCode(code)) {
        Rates.SetByCode(code, static_cast<float>(i));
        // For i = 3 the month 201010 is set to 3 and its part 2 to 6.
        if (i % 3 == 0)
            Rates.SetByCode1(code, 2, static_cast<float>(2 * i));
    }
}

void MonthArrayReadEveryMonth(benchmark::State& State)
{
    TMonthSingleArray rates;
    FillRates(rates);
    for (auto _ : State) {
        float sum = 0;
        int code = 201007;
        for (int i = 0; i < 120; ++i, code = NextMonthCode(code))
            for (int third = 0; third <= 3; ++third)
                sum += rates.ByCode1(code, third);
        // Without a use of the sum the compiler could drop the reads being timed.
        benchmark::DoNotOptimize(sum);
    }
    // 120 months times 4 reads, as part 0 is read besides parts 1 to 3.
    State.SetItemsProcessed(State.iterations() * 480);
}
BENCHMARK(MonthArrayReadEveryMonth);

void MonthArrayWriteEveryMonth(benchmark::State& State)
{
    TMonthSingleArray rates;
    FillRates(rates);
    float value = 0;
    for (auto _ : State) {
        int code = 201007;
        // Grows with each pass, so that a pass does not write the number of the one before.
        value += 1;
        for (int i = 0; i < 120; ++i, code = NextMonthCode(code))
            rates.SetByCode(code, value);
    }
    State.SetItemsProcessed(State.iterations() * 120);
}
BENCHMARK(MonthArrayWriteEveryMonth);

void DailyReadEveryThird(benchmark::State& State)
{
    TMonthSingleArray rates;
    FillRates(rates);
    TDailySingle daily;
    rates.CopyToDaily(daily, 0);
    for (auto _ : State) {
        float sum = 0;
        int code = 201007;
        for (int i = 0; i < 120; ++i, code = NextMonthCode(code))
            for (int third = 1; third <= 3; ++third)
                sum += daily.DailyByMonth(code, third);
        benchmark::DoNotOptimize(sum);
    }
    // 120 months times 3 thirds; there is no part 0 here.
    State.SetItemsProcessed(State.iterations() * 360);
}
BENCHMARK(DailyReadEveryThird);

void DailyValueAtEveryDay(benchmark::State& State)
{
    TMonthSingleArray rates;
    FillRates(rates);
    TDailySingle daily;
    rates.CopyToDaily(daily, 0);
    const int first = static_cast<int>(MonthStartDate(201007));
    const int last = static_cast<int>(MonthEndDate(202006));
    for (auto _ : State) {
        float sum = 0;
        for (int day = first; day <= last; ++day)
            sum += daily.ValueAt(day);
        benchmark::DoNotOptimize(sum);
    }
    // The loop reads both its first and its last day, hence the + 1.
    State.SetItemsProcessed(State.iterations() * (last - first + 1));
}
BENCHMARK(DailyValueAtEveryDay);

} // namespace
