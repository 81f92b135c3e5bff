#pragma once
// The main of a benchmark that talks to servers of its own: a Qt application without a screen,
// the servers started before the benchmarks run and pointed at by `global` while they do, and
// stopped before the application ends. `start` gives the reason when they cannot start.
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

template <class Servers>
int runBenchmarksWithServers(int& argc, char** argv, Servers*& global, const std::function<QString(Servers&)>& start)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Servers servers;
    if (const QString error = start(servers); !error.isEmpty()) {
        fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    global = &servers;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    global = nullptr;
    return 0;
}
