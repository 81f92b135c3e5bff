// The cost of one slot write through RED5 until its sync callback runs, on the simulated
// runtime, and of feeding one block of 8192 stereo frames from the own-sound clip. Both must stay
// far below one frame (41 ms at 24 frames per second).
#include "support/QtBenchmarkMain.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/sim/SimRuntime.h"
#include "station/RED5.h"
#include "station/SoundsController.h"
#include <QCoreApplication>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <bit>
#include <vector>

namespace {

void SlotWriteToSync(benchmark::State& state)
{
    platform::SimRuntime sim;
    platform::install(&sim);
    GLOB::licenseID = QStringLiteral("42");
    GLOB::SER();
    QUEMBOService::RED5_PATH = QStringLiteral("rtmp://media.test/live");
    int syncs = 0;
    RED5::soSyncCallback = [&syncs](const platform::SlotMap&) { ++syncs; };
    RED5::init();
    sim.advance(0);
    double value = 0;
    for (auto _ : state) {
        RED5::synchronizeWebspeed(++value);
        sim.advance(0);
    }
    if (syncs < int(state.iterations()))
        state.SkipWithError("a write did not reach the sync callback");
    RED5::reset();
    SoundsController::reset();
    GLOB::reset();
    platform::install(nullptr);
}
BENCHMARK(SlotWriteToSync)->Unit(benchmark::kMicrosecond);

void FeedOneBlockFromClip(benchmark::State& state)
{
    // ten minutes of clip, so the position never runs out
    const qsizetype samples = 44100 * 600;
    QByteArray clip(samples * 4, '\0');
    for (qsizetype i = 0; i < samples; ++i)
        qToBigEndian(std::bit_cast<quint32>(float(i % 441) / 441.0f), clip.data() + i * 4);
    std::vector<float> out(2 * SoundsController::framesPerRequest);
    qsizetype position = 0;
    for (auto _ : state) {
        if (position >= samples)
            position = 0;
        benchmark::DoNotOptimize(
            SoundsController::fillFrames(clip, position, out.data(), SoundsController::framesPerRequest));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FeedOneBlockFromClip)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return runBenchmarksInCoreApplication(argc, argv); }
