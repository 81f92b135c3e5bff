// Time from the start of the application's process to its first view shown, offscreen.
// Needs the tavrix executable (the build's own, or TAVRIX_BIN).
#include "support/QtBenchmarkMain.h"
#include "support/TimedChild.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <benchmark/benchmark.h>

namespace {

QString tavrixBinary()
{
    const QString fromEnv = qEnvironmentVariable("TAVRIX_BIN");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../tavrix");
}

void BM_StartupToFirstView(benchmark::State& state)
{
    const QString binary = tavrixBinary();
    if (!QFileInfo(binary).isExecutable()) {
        state.SkipWithError("tavrix executable not found; build the target tavrix or set TAVRIX_BIN");
        return;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    for (auto _ : state) {
        TimedChild child;
        child.process.setProcessEnvironment(env);
        child.process.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(binary, {QStringLiteral("--quit-after-first-view")});
        const bool shown = child.waitForOutput("first view shown", 10000);
        const double seconds = child.wallSeconds();
        child.finish(10000);
        if (!shown) {
            state.SkipWithError("the first view was never shown");
            return;
        }
        if (!child.endedCleanly()) {
            state.SkipWithError("tavrix did not exit cleanly");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_StartupToFirstView)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) { return runBenchmarksInCoreApplication(argc, argv); }
