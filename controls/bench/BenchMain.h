#pragma once

#include <QApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

#include <functional>

// How a benchmark program's figures read numbers: the system's way, or
// New Zealand's English where the measured code formats them.
enum TBenchNumbers
{
    bnSystem,
    bnNewZealand
};

// A benchmark program's main: its Qt application (widgets on the offscreen
// platform unless one is named) around Google Benchmark's run of the
// benchmarks asked for. A program whose benchmarks need the application
// first (windows to measure, benchmarks registered from what they show)
// gives Run, which then makes them, runs the benchmarks itself and frees its
// windows while the application still exists.
template<class TApplication = QApplication>
int RunBenchmarks(
    int argc, char** argv, TBenchNumbers Numbers = bnSystem,
    const std::function<void()>& Run = [] { benchmark::RunSpecifiedBenchmarks(); })
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (Numbers == bnNewZealand)
        QLocale::setDefault(QLocale(QLocale::English, QLocale::NewZealand));
    TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Run();
    benchmark::Shutdown();
    return 0;
}
