// Resident memory of a publishing home station against the FFmpeg command-line tool publishing
// the same stream (640 by 480 at 12 frames a second, the same codec and bit rate) to the same
// server. The home station is the built program with its test-pattern camera, logged in through
// a local web service, asked for live video by a member of its pair's shared object; the tool
// reads the same pattern's pictures at their rate. Each process's memory is read from its own
// /proc entry while it publishes: the resident size sampled through the publishing seconds (the
// median is "steady"), and the kernel's high-water mark at their end ("peak"). The two run in
// turn; the ratio is the median of the pairs' ratios of steady memory.
#include "HomeStationProcess.h"
#include "TestHttpsServer.h"
#include "TestRtmpServerProcess.h"
#include "WebServiceForm.h"
#include "support/Median.h"
#include "support/ServedBenchmarkMain.h"
#include "support/WaitUntil.h"
#include "platform/desktop/DesktopMedia.h"
#include "platform/desktop/DesktopScheduler.h"
#include "platform/rtmp/FlvTestPatternCamera.h"
#include "platform/rtmp/FlvVideoEncoder.h"
#include "platform/sim/SimSoundOutput.h"
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <vector>

using namespace platform;

namespace {

constexpr int kPublishMs = 10000;
constexpr int kSampleEveryMs = 250;
constexpr int kFrames = kPublishMs * 12 / 1000;
const QString kPair = QStringLiteral("51");

// The fields of /proc/PID/status and /proc/PID/smaps_rollup this benchmark reads, in KiB
// (threads as a count); empty once the process is gone.
std::map<QByteArray, qint64> procFigures(qint64 pid)
{
    std::map<QByteArray, qint64> out;
    for (const char* file : {"status", "smaps_rollup"}) {
        QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        for (const QByteArray& line : f.readAll().split('\n')) {
            const int colon = line.indexOf(':');
            if (colon > 0)
                out[line.left(colon)] = line.mid(colon + 1).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return out;
}

struct Memory {
    double steadyMb = -1; // negative when it was not read
    double peakMb = 0;
    double anonMb = 0;    // private to the process: heap, stacks, arenas
    double fileMb = 0;    // mapped files: libraries, fonts
    double threads = 0;
};

// Samples `pid` for `ms` while `alive` holds.
Memory sample(qint64 pid, int ms, const std::function<bool()>& alive)
{
    std::vector<double> rss, anon, file, threads;
    qint64 peak = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms && alive()) {
        const auto f = procFigures(pid);
        if (f.empty())
            break;
        rss.push_back(f.at("VmRSS") / 1024.0);
        anon.push_back(f.at("RssAnon") / 1024.0);
        file.push_back(f.at("RssFile") / 1024.0);
        threads.push_back(f.at("Threads"));
        peak = std::max(peak, f.at("VmHWM"));
        waitUntil([] { return false; }, kSampleEveryMs);
    }
    if (rss.empty())
        return {};
    return {median(rss), peak / 1024.0, median(anon), median(file), median(threads)};
}

// The receiver's side as far as asking for live video goes: a member of the pair's shared object
// that asks for the home station's presence until it answers, then asks for the stream.
struct Watcher {
    explicit Watcher(DesktopScheduler& scheduler) : media(&scheduler, &sound) {}

    bool join(const QString& url)
    {
        connection = media.createConnection();
        QStringList codes;
        connection->status.connect([&codes](const MediaStatus& s) { codes << s.code; });
        connection->setClientHandler([](const QString&, const QVariantList&) { return MediaValue(); });
        connection->connect(url, {QStringLiteral("watcher-key")});
        if (!waitUntil([&] { return !codes.isEmpty(); }, 10000) || codes.first() != "NetConnection.Connect.Success")
            return false;
        connection->status.disconnectAll();
        object = media.sharedObject(QStringLiteral("user_") + kPair, url, true);
        bool synced = false;
        object->sync.connect([&synced](const SlotMap&) { synced = true; });
        object->setClientHandler([this](const QString& handler, const QVariantList& args) {
            if (handler == QLatin1String("get_message") && args.value(1).toString() == QLatin1String("publisher")
                && args.value(0).toString() != QLatin1String("watcher"))
                homeOnline = true;
        });
        QString error;
        if (!object->connect(*connection, &error) || !waitUntil([&] { return synced; }, 10000))
            return false;
        object->sync.disconnectAll();
        return true;
    }
    void ask() { object->send(QStringLiteral("isPublisherOn"), {QStringLiteral("watcher")}); }
    void askForVideo() { object->setProperty(QStringLiteral("streaming"), MediaValue(true)); }
    void close()
    {
        if (object) {
            object->setClientHandler(nullptr);
            object.reset();
        }
        if (connection)
            connection->close();
    }

    SimSoundOutput sound;
    DesktopMedia media;
    std::shared_ptr<IMediaConnection> connection;
    std::shared_ptr<IRemoteSharedObject> object;
    bool homeOnline = false;
};

struct Servers {
    QTemporaryDir certs;
    TestRtmpServerProcess rtmp;
    std::unique_ptr<TestHttpsServer> https;

    QString cert() const { return certs.filePath(QStringLiteral("cert.pem")); }
    QString start()
    {
        qputenv("TAVRIX_TEST_RTMP_SERVER_LOG", "1");
        if (!rtmp.start())
            return QStringLiteral("the RTMP test server did not start");
        const QString key = certs.filePath(QStringLiteral("key.pem"));
        if (!TestHttpsServer::makeLoopbackCertificate(cert(), key))
            return QStringLiteral("no certificate (openssl)");
        https = std::make_unique<TestHttpsServer>(cert(), key);
        if (!https->listen())
            return QStringLiteral("the web service did not listen");
        https->setHandler(webform::homeStationService(rtmp.url().toUtf8(), kPair));
        return {};
    }
    // Waits for the server to log a publish of `name`.
    bool published(const QString& name, int ms)
    {
        const QString wanted = QStringLiteral("publish ") + name;
        return waitUntil([&] { return rtmp.takeLines().contains(wanted); }, ms);
    }
};

Servers* g_servers = nullptr; // started by main, so that they stop before the application ends

// The home station started, logged in and asked for live video, then sampled while it publishes.
Memory homeStationPublishing(DesktopScheduler& scheduler, QString* error)
{
    Servers& servers = *g_servers;
    Watcher watcher(scheduler);
    if (!watcher.join(servers.rtmp.url())) {
        *error = QStringLiteral("the watcher did not join the pair's object");
        return {};
    }
    HomeStationProcess home;
    const TimerId asking = scheduler.setInterval(200, [&watcher] {
        if (!watcher.homeOnline)
            watcher.ask();
    });
    Memory memory;
    servers.rtmp.takeLines();
    if (!home.start(servers.https->origin(), servers.cert(), QStringLiteral("rex"), QStringLiteral("pw"))) {
        *error = QStringLiteral("the home station did not start");
    } else if (!waitUntil([&] { return watcher.homeOnline; }, 30000)) {
        *error = QStringLiteral("the home station never came online: ") + home.output();
    } else {
        watcher.askForVideo();
        if (!servers.published(kPair, 15000))
            *error = QStringLiteral("the home station never published: ") + home.output();
        else
            memory = sample(home.pid(), kPublishMs, [&] { return home.running(); });
        if (memory.steadyMb < 0 && error->isEmpty())
            *error = QStringLiteral("the home station ended while publishing: ") + home.output();
    }
    scheduler.cancel(asking);
    home.stop();
    watcher.close();
    waitUntil([] { return false; }, 50);
    return memory;
}

// The pattern's pictures as raw BGRA, 10 s of them, for the tool to read as a camera gives them.
QString writeRawPictures(const QTemporaryDir& dir)
{
    const QString raw = dir.filePath(QStringLiteral("frames.bgra"));
    QFile out(raw);
    out.open(QIODevice::WriteOnly);
    for (int i = 0; i < kFrames; ++i) {
        const QImage f = FlvTestPatternCamera::render(640, 480, i).convertToFormat(QImage::Format_ARGB32);
        out.write(reinterpret_cast<const char*>(f.constBits()), f.sizeInBytes());
    }
    return raw;
}

// The tool publishing those pictures as the home station publishes its camera: the codec and bit
// rate of its normal quality.
Memory toolPublishing(const QString& raw, const QString& name, QString* error)
{
    FlvVideoEncoder::Settings settings;
    settings.quality = 75;
    const QString bitRate = QString::number(FlvVideoEncoder::bitRateFor(settings));
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start(QStringLiteral("ffmpeg"),
               {"-v", "error", "-re", "-f", "rawvideo", "-pix_fmt", "bgra", "-s", "640x480", "-r", "12", "-i", raw,
                "-c:v", "flv1", "-b:v", bitRate, "-maxrate", bitRate, "-bufsize", QString::number(bitRate.toLongLong() / 2),
                "-g", "24", "-bf", "0", "-threads", "1", "-f", "flv", g_servers->rtmp.url() + "/" + name});
    if (!tool.waitForStarted(5000)) {
        *error = QStringLiteral("ffmpeg did not start");
        return {};
    }
    Memory memory;
    if (g_servers->published(name, 10000))
        memory = sample(tool.processId(), kPublishMs - 1000, [&] { return tool.state() == QProcess::Running; });
    if (memory.steadyMb < 0)
        *error = QStringLiteral("ffmpeg did not publish");
    tool.kill();
    tool.waitForFinished(3000);
    return memory;
}

void PublishingResidentMemory(benchmark::State& state)
{
    if (HomeStationProcess::program().isEmpty()) {
        state.SkipWithError("the application is not built");
        return;
    }
    QTemporaryDir dir;
    const QString raw = writeRawPictures(dir);
    DesktopScheduler scheduler;
    std::map<const char*, std::vector<double>> figures;
    int run = 0;
    for (auto _ : state) {
        QString error;
        const Memory ours = homeStationPublishing(scheduler, &error);
        const Memory tool = error.isEmpty() ? toolPublishing(raw, QStringLiteral("tool%1").arg(++run), &error) : Memory{};
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        state.SetIterationTime(kPublishMs / 1000.0);
        figures["ours_rss_mb"].push_back(ours.steadyMb);
        figures["ours_peak_mb"].push_back(ours.peakMb);
        figures["ours_anon_mb"].push_back(ours.anonMb);
        figures["ours_file_mb"].push_back(ours.fileMb);
        figures["ours_threads"].push_back(ours.threads);
        figures["ffmpeg_rss_mb"].push_back(tool.steadyMb);
        figures["ffmpeg_peak_mb"].push_back(tool.peakMb);
        figures["ffmpeg_anon_mb"].push_back(tool.anonMb);
        figures["ffmpeg_file_mb"].push_back(tool.fileMb);
        figures["ffmpeg_threads"].push_back(tool.threads);
        figures["ratio"].push_back(ours.steadyMb / tool.steadyMb);
        figures["peak_ratio"].push_back(ours.peakMb / tool.peakMb);
    }
    for (const auto& [name, values] : figures)
        state.counters[name] = median(values);
}

} // namespace

BENCHMARK(PublishingResidentMemory)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    return runBenchmarksWithServers<Servers>(argc, argv, g_servers, [](Servers& servers) { return servers.start(); });
}
