#pragma once
// The main of a benchmark whose code needs a Qt application (an event loop, application paths)
// but no screen.
#include <QCoreApplication>
#include <benchmark/benchmark.h>

inline int runBenchmarksInCoreApplication(int& argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
