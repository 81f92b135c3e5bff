// The live picture's delay: from the moment the camera hands a picture to our publishing stream
// to the moment our playing stream, on a second connection, has decoded it, through nginx on
// loopback. The camera's own drawing of the picture is measured apart and taken off, since a real
// camera gives its pictures ready-made.
#include "NginxRtmpFixture.h"
#include "support/Median.h"
#include "support/ServedBenchmarkMain.h"
#include "platform/desktop/DesktopMedia.h"
#include "platform/desktop/DesktopScheduler.h"
#include "platform/rtmp/FlvTestPatternCamera.h"
#include "platform/sim/SimSoundOutput.h"
#include <benchmark/benchmark.h>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <functional>
#include <vector>

using namespace platform;

namespace {

NginxRtmpFixture* g_nginx = nullptr; // started by main, so that it stops before the application ends

// Runs the event loop until `done` holds; false when `ms` pass first. It spins rather than
// sleeping in turns (as the tests' waitUntil does): a turn of a few milliseconds would be the
// larger part of the delay it measures.
bool spinUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

struct Peer {
    std::unique_ptr<DesktopMedia> media;
    std::shared_ptr<IMediaConnection> connection;
    std::shared_ptr<IMediaStream> stream;
    QStringList codes;
};

bool connectPeer(Peer& peer, DesktopScheduler& scheduler, SimSoundOutput& sound)
{
    peer.media = std::make_unique<DesktopMedia>(&scheduler, &sound);
    peer.connection = peer.media->createConnection();
    bool up = false;
    peer.connection->status.connect([&up](const MediaStatus& s) { up = up || s.code == "NetConnection.Connect.Success"; });
    peer.connection->setClientHandler([](const QString&, const QVariantList&) { return MediaValue(); });
    peer.connection->connect(g_nginx->url(QStringLiteral("live")), {QStringLiteral("devkey")});
    if (!spinUntil([&] { return up; }, 5000))
        return false;
    peer.stream = peer.media->createStream(*peer.connection);
    peer.stream->status.connect([p = &peer](const MediaStatus& s) { p->codes << s.code; });
    peer.stream->setBufferTime(0);
    return true;
}

void LivePicturePublishToDecode(benchmark::State& state)
{
    DesktopScheduler scheduler;
    SimSoundOutput sound;
    Peer publisher, player;
    if (!connectPeer(publisher, scheduler, sound) || !connectPeer(player, scheduler, sound)) {
        state.SkipWithError("no connection to nginx");
        return;
    }
    auto camera = std::make_shared<FlvTestPatternCamera>();
    camera->setMode(640, 480, 12);
    camera->setQuality(0, 75);
    publisher.stream->attachCamera(camera);
    publisher.stream->publish(QStringLiteral("delay"), PublishMode::Live);
    if (!spinUntil([&] { return publisher.codes.contains("NetStream.Publish.Start"); }, 5000)) {
        state.SkipWithError("nginx did not take the publish");
        return;
    }
    int decoded = 0;
    player.stream->frameChanged.connect([&decoded] { ++decoded; });
    player.stream->play(QStringLiteral("delay"));
    // A player waits for a key picture; the encoder makes one every 24 pictures.
    for (int i = 0; i < 48 && decoded == 0; ++i) {
        camera->nextFrame();
        spinUntil([] { return false; }, 1000 / 12);
    }
    if (decoded == 0) {
        state.SkipWithError("the player shows no picture");
        return;
    }

    std::vector<double> delays, drawing;
    int lost = 0;
    for (auto _ : state) {
        // A camera's pace, so that nothing queues behind the picture being measured.
        spinUntil([] { return false; }, 1000 / 12);
        const int before = decoded;
        QElapsedTimer t;
        t.start();
        camera->nextFrame();
        if (!spinUntil([&] { return decoded > before; }, 1000)) {
            ++lost;
            continue;
        }
        const double total = double(t.nsecsElapsed()) / 1e6;
        QElapsedTimer d;
        d.start();
        benchmark::DoNotOptimize(FlvTestPatternCamera::render(640, 480, camera->frameCount()));
        const double draw = double(d.nsecsElapsed()) / 1e6;
        drawing.push_back(draw);
        delays.push_back(total - draw);
        state.SetIterationTime((total - draw) / 1000);
    }
    if (delays.empty()) {
        state.SkipWithError("no picture came through");
        return;
    }
    std::vector<double> sorted = delays;
    std::sort(sorted.begin(), sorted.end());
    state.counters["delay_median_ms"] = median(delays);
    state.counters["delay_p95_ms"] = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
    state.counters["camera_drawing_ms"] = median(drawing);
    state.counters["lost"] = lost;
    player.stream->close();
    publisher.stream->close();
    player.connection->close();
    publisher.connection->close();
}

} // namespace

// Time is the delay of each picture, drawing taken off.
BENCHMARK(LivePicturePublishToDecode)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runBenchmarksWithServers<NginxRtmpFixture>(argc, argv, g_nginx, [](NginxRtmpFixture& nginx) {
        return nginx.start() ? QString() : QStringLiteral("nginx: ") + nginx.error();
    });
}
