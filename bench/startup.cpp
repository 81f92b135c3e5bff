// Time from the start of the application's process to its first view shown, offscreen, against
// a minimal Qt Widgets window built beside it. The two start in turn, so that a change in the
// machine's load touches both alike; the ratio is the median of the pairs' ratios.
// Needs the tavrix executable (the build's own, or TAVRIX_BIN).
#include "support/QtBenchmarkMain.h"
#include "support/Median.h"
#include "support/TimedChild.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

QString tavrixBinary()
{
    const QString fromEnv = qEnvironmentVariable("TAVRIX_BIN");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../tavrix");
}

QString referenceBinary() { return QCoreApplication::applicationDirPath() + QStringLiteral("/startup_reference_window"); }

struct StartupTime {
    double wallSeconds = 0; // to the first view
    double cpuSeconds = 0;  // the whole process, which ends right after its first view
};

// Runs `binary` to its first view; an empty answer and the reason in `error` when it fails.
std::optional<StartupTime> timeStartup(const QString& binary, const QStringList& args, QString* error)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    TimedChild child;
    child.process.setProcessEnvironment(env);
    child.process.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(binary, args);
    const bool shown = child.waitForOutput("first view shown", 10000);
    const double wall = child.wallSeconds();
    child.finish(10000);
    if (!shown) {
        *error = QFileInfo(binary).fileName() + QStringLiteral(": the first view was never shown");
        return std::nullopt;
    }
    if (!child.endedCleanly()) {
        *error = QFileInfo(binary).fileName() + QStringLiteral(" did not exit cleanly");
        return std::nullopt;
    }
    return StartupTime{wall, child.cpuSeconds()};
}

void BM_StartupToFirstView(benchmark::State& state)
{
    const QString binary = tavrixBinary();
    if (!QFileInfo(binary).isExecutable()) {
        state.SkipWithError("tavrix executable not found; build the target tavrix or set TAVRIX_BIN");
        return;
    }
    if (!QFileInfo(referenceBinary()).isExecutable()) {
        state.SkipWithError("startup_reference_window not found beside the benchmark");
        return;
    }
    std::vector<double> ours, reference, wallRatios, cpuRatios;
    for (auto _ : state) {
        QString error;
        const auto base = timeStartup(referenceBinary(), {}, &error);
        const auto mine = base ? timeStartup(binary, {QStringLiteral("--quit-after-first-view")}, &error) : std::nullopt;
        if (!mine) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        state.SetIterationTime(mine->wallSeconds);
        ours.push_back(mine->wallSeconds);
        reference.push_back(base->wallSeconds);
        wallRatios.push_back(mine->wallSeconds / base->wallSeconds);
        cpuRatios.push_back(mine->cpuSeconds / base->cpuSeconds);
    }
    state.counters["ours_median_ms"] = median(ours) * 1000;
    state.counters["window_median_ms"] = median(reference) * 1000;
    state.counters["ratio"] = median(wallRatios);
    state.counters["cpu_ratio"] = median(cpuRatios);
}
BENCHMARK(BM_StartupToFirstView)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) { return runBenchmarksInCoreApplication(argc, argv); }
