// Processor time of publishing the camera: 10 s of 640 by 480 at 12 frames a second through
// our encoder, against the FFmpeg command-line tool coding the same pictures with the same
// codec and rate; then the same through our client to nginx, against the tool publishing to the
// same nginx. Also the decoding side, per picture. The pictures are NV12, as cameras give them,
// on both sides.
//
// Like is compared with like: ours is timed from the first picture on, inside a process that is
// already running and connected; the tool's own start (loading, probing, connecting, its codec's
// set-up and its ending) is taken off by subtracting a run of the tool that codes one picture
// only. Each iteration times both in turn, so a change in the machine's load touches both; the
// ratio printed is the median of the iterations' ratios.
#include "NginxRtmpFixture.h"
#include "support/Median.h"
#include "support/ServedBenchmarkMain.h"
#include "support/TimedChild.h"
#include "platform/desktop/DesktopMedia.h"
#include "platform/desktop/DesktopScheduler.h"
#include "platform/rtmp/FlvTestPatternCamera.h"
#include "platform/rtmp/FlvVideoDecoder.h"
#include "platform/rtmp/FlvVideoEncoder.h"
#include <benchmark/benchmark.h>
#include "platform/sim/SimSoundOutput.h"
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

using namespace platform;

namespace {

constexpr int kFrames = 120; // 10 s at 12 a second

const QList<VideoPlanes>& pictures()
{
    static const QList<VideoPlanes> frames = [] {
        QList<VideoPlanes> out;
        for (int i = 0; i < kFrames; ++i)
            out.append(VideoPlanes::fromImage(FlvTestPatternCamera::render(640, 480, i), VideoPlanes::Layout::Nv12));
        return out;
    }();
    return frames;
}

// The pictures as raw NV12 in one file, for the command-line tool to read.
QString writeRawPictures(const QTemporaryDir& dir)
{
    const QString raw = dir.filePath(QStringLiteral("frames.nv12"));
    QFile out(raw);
    out.open(QIODevice::WriteOnly);
    for (const VideoPlanes& f : pictures()) {
        for (int y = 0; y < f.size.height(); ++y)
            out.write(reinterpret_cast<const char*>(f.data[0] + y * f.stride[0]), f.size.width());
        for (int y = 0; y < f.size.height() / 2; ++y)
            out.write(reinterpret_cast<const char*>(f.data[1] + y * f.stride[1]), f.size.width());
    }
    return raw;
}

// The tool's arguments that read those pictures (`realTime`: at their rate, as a camera gives
// them) and code them as our encoder does at `quality`, into `output` as FLV; `frames` of them.
QStringList toolArguments(const QString& raw, int quality, bool realTime, const QString& output, int frames)
{
    FlvVideoEncoder::Settings settings;
    settings.quality = quality;
    const QString bitRate = QString::number(FlvVideoEncoder::bitRateFor(settings));
    QStringList args{"-v", "error"};
    if (realTime)
        args << "-re";
    else
        args << "-y";
    args << QStringList{"-f", "rawvideo", "-pix_fmt", "nv12", "-s", "640x480", "-r", "12", "-i", raw,
                        "-c:v", "flv1", "-b:v", bitRate, "-maxrate", bitRate, "-bufsize", QString::number(bitRate.toLongLong() / 2),
                        "-g", "24", "-bf", "0", "-threads", "1", "-frames:v", QString::number(frames), "-f", "flv", output};
    return args;
}

// The pictures above at the capture rate, so that drawing the pattern does not count against us:
// the tool reads them ready-made too.
class ReplayCamera : public ICamera {
public:
    explicit ReplayCamera(IScheduler& scheduler) : m_scheduler(scheduler) {}
    ~ReplayCamera() override { m_scheduler.cancel(m_timer); }
    QString name() const override { return QStringLiteral("0"); }
    void setMode(int, int, double) override {}
    void setQuality(int, int quality) override { m_settings.quality = quality; }
    CameraSettings settings() const override { return m_settings; }
    QImage currentFrame() const override { return m_current.toImage(); }
    VideoPlanes currentPlanes() const override { return m_current; }
    void start()
    {
        m_timer = m_scheduler.setInterval(1000 / 12, [this] {
            m_current = pictures()[m_index++ % kFrames];
            frameChanged();
        });
    }

private:
    IScheduler& m_scheduler;
    CameraSettings m_settings;
    VideoPlanes m_current;
    int m_index = 0;
    TimerId m_timer = 0;
};

void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `done` holds; false when `ms` pass first.
bool waitUntil(const std::function<bool()>& done, int ms)
{
    for (int waited = 0; !done(); waited += 20) {
        if (waited >= ms)
            return false;
        runEventLoop(20);
    }
    return true;
}

NginxRtmpFixture* g_nginx = nullptr; // started by main, so that it stops before the application ends

NginxRtmpFixture& nginx() { return *g_nginx; }

struct ToolTime {
    double steady = -1; // negative when it failed
    double start = 0;
};

// The processor time of the tool coding all the pictures, less that of coding one: its start.
ToolTime toolSecondsWithoutStart(const QString& raw, int quality, bool realTime, const std::function<QString()>& output)
{
    double seconds[2] = {0, 0};
    const int frames[2] = {kFrames, 1};
    for (int i = 0; i < 2; ++i) {
        TimedChild tool;
        tool.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        tool.start(QStringLiteral("ffmpeg"), toolArguments(raw, quality, realTime, output(), frames[i]));
        if (!tool.finish(60000) || tool.process.exitCode() != 0)
            return {};
        seconds[i] = tool.cpuSeconds();
    }
    // The one picture coded in the short run is one of the long run's.
    return {(seconds[0] - seconds[1]) * kFrames / (kFrames - 1), seconds[1]};
}

// What each pair of runs gives, and the counters printed from them.
struct Pairs {
    std::vector<double> ours, tool, toolStart, ratio;
    void add(benchmark::State& state, double oursSeconds, const ToolTime& toolSeconds)
    {
        ours.push_back(oursSeconds);
        tool.push_back(toolSeconds.steady);
        toolStart.push_back(toolSeconds.start);
        ratio.push_back(oursSeconds / toolSeconds.steady);
        state.SetIterationTime(oursSeconds);
    }
    void report(benchmark::State& state) const
    {
        if (ours.empty())
            return;
        state.counters["ours_cpu_ms"] = median(ours) * 1000;
        state.counters["ffmpeg_cpu_ms"] = median(tool) * 1000;
        state.counters["ffmpeg_start_cpu_ms"] = median(toolStart) * 1000;
        state.counters["ratio"] = median(ratio);
        state.counters["ours_cpu_ms_per_frame"] = median(ours) * 1000 / kFrames;
    }
};

void EncodeTenSeconds(benchmark::State& state)
{
    const auto& frames = pictures();
    const int quality = int(state.range(0));
    FlvVideoEncoder::Settings settings;
    settings.quality = quality;
    QTemporaryDir dir;
    const QString raw = writeRawPictures(dir);
    const QString flv = dir.filePath(QStringLiteral("out.flv"));
    Pairs pairs;
    qint64 bytes = 0;
    for (auto _ : state) {
        const double before = TimedChild::processorSeconds(RUSAGE_SELF);
        FlvVideoEncoder encoder;
        encoder.open(settings);
        bytes = 0;
        for (int i = 0; i < kFrames; ++i)
            for (const FlvPacket& p : encoder.encode(frames[i], i * 1000 / 12))
                bytes += p.payload.size();
        const double ours = TimedChild::processorSeconds(RUSAGE_SELF) - before;
        const ToolTime tool = toolSecondsWithoutStart(raw, quality, false, [&] { return flv; });
        if (tool.steady <= 0) {
            state.SkipWithError("ffmpeg did not code the pictures");
            return;
        }
        pairs.add(state, ours, tool);
    }
    pairs.report(state);
    state.counters["ours_kbit/s"] = double(bytes) * 8 / 10 / 1000;
}

// Our client publishing the replayed camera to nginx for 10 s, from the first picture on; the
// processor time of this process, or a negative value with `error` set.
double publishOursForTenSeconds(DesktopScheduler& scheduler, int quality, const QString& name, QString* error)
{
    SimSoundOutput sound;
    DesktopMedia media(&scheduler, &sound);
    auto connection = media.createConnection();
    QStringList codes;
    connection->status.connect([&](const MediaStatus& s) { codes << s.code; });
    connection->setClientHandler([](const QString&, const QVariantList&) { return MediaValue(); });
    connection->connect(nginx().url(QStringLiteral("live")), {QStringLiteral("devkey")});
    if (!waitUntil([&] { return !codes.isEmpty(); }, 5000) || codes.first() != "NetConnection.Connect.Success") {
        *error = QStringLiteral("no connection to nginx");
        return -1;
    }
    auto stream = media.createStream(*connection);
    QStringList streamCodes;
    stream->status.connect([&](const MediaStatus& s) { streamCodes << s.code; });
    auto camera = std::make_shared<ReplayCamera>(scheduler);
    camera->setQuality(0, quality);
    stream->setBufferTime(0);
    stream->attachCamera(camera);
    stream->publish(name, PublishMode::Live);
    if (!waitUntil([&] { return streamCodes.contains("NetStream.Publish.Start"); }, 5000)) {
        *error = QStringLiteral("nginx did not take the publish");
        return -1;
    }
    const double before = TimedChild::processorSeconds(RUSAGE_SELF);
    camera->start();
    runEventLoop(10000);
    const double seconds = TimedChild::processorSeconds(RUSAGE_SELF) - before;
    stream->close();
    connection->close();
    return seconds;
}

void PublishTenSecondsToNginx(benchmark::State& state)
{
    pictures();
    const int quality = int(state.range(0));
    QTemporaryDir dir;
    const QString raw = writeRawPictures(dir);
    DesktopScheduler scheduler;
    int run = 0;
    Pairs pairs;
    for (auto _ : state) {
        QString error;
        const double ours = publishOursForTenSeconds(scheduler, quality, QStringLiteral("ours%1").arg(++run), &error);
        if (ours < 0) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        const ToolTime tool = toolSecondsWithoutStart(raw, quality, true, [&] {
            return nginx().url(QStringLiteral("live"), QStringLiteral("tool%1").arg(++run));
        });
        if (tool.steady <= 0) {
            state.SkipWithError("ffmpeg did not publish");
            return;
        }
        pairs.add(state, ours, tool);
    }
    pairs.report(state);
}

void DecodePicture(benchmark::State& state)
{
    FlvVideoEncoder encoder;
    encoder.open({});
    QList<QByteArray> payloads;
    for (int i = 0; i < 24; ++i)
        for (const FlvPacket& p : encoder.encode(pictures()[i], i * 1000 / 12))
            payloads.append(p.payload);
    FlvVideoDecoder decoder;
    QImage picture;
    int i = 0;
    for (auto _ : state) {
        decoder.decode(payloads[i], &picture);
        i = (i + 1) % payloads.size();
        benchmark::DoNotOptimize(picture);
    }
}

} // namespace

// Time is our processor time for the 10 s, not wall time.
BENCHMARK(EncodeTenSeconds)->Arg(75)->Arg(95)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(PublishTenSecondsToNginx)->Arg(75)->Arg(95)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodePicture)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return runBenchmarksWithServers<NginxRtmpFixture>(argc, argv, g_nginx, [](NginxRtmpFixture& nginx) {
        return nginx.start() ? QString() : QStringLiteral("nginx: ") + nginx.error();
    });
}
