// Processor time of publishing the camera: 10 s of 640 by 480 at 12 frames a second through
// our encoder, against the FFmpeg command-line tool coding the same pictures with the same
// codec and rate; then the same through our client to nginx, against the tool publishing to the
// same nginx. Also the decoding side, per picture.
#include "NginxRtmpFixture.h"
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
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

using namespace platform;

namespace {

constexpr int kFrames = 120; // 10 s at 12 a second

const QList<QImage>& pictures()
{
    static const QList<QImage> frames = [] {
        QList<QImage> out;
        for (int i = 0; i < kFrames; ++i)
            out.append(FlvTestPatternCamera::render(640, 480, i));
        return out;
    }();
    return frames;
}

// The pictures as raw BGRA in one file, for the command-line tool to read.
QString writeRawPictures(const QTemporaryDir& dir)
{
    const QString raw = dir.filePath(QStringLiteral("frames.bgra"));
    QFile out(raw);
    out.open(QIODevice::WriteOnly);
    for (const QImage& f : pictures())
        out.write(reinterpret_cast<const char*>(f.constBits()), f.sizeInBytes());
    return raw;
}

// The tool's arguments that read those pictures (`realTime`: at their rate, as a camera gives
// them) and code them as our encoder does at `quality`, into `output` as FLV.
QStringList toolArguments(const QString& raw, int quality, bool realTime, const QString& output)
{
    FlvVideoEncoder::Settings settings;
    settings.quality = quality;
    const QString bitRate = QString::number(FlvVideoEncoder::bitRateFor(settings));
    QStringList args{"-v", "error"};
    if (realTime)
        args << "-re";
    else
        args << "-y";
    args << QStringList{"-f", "rawvideo", "-pix_fmt", "bgra", "-s", "640x480", "-r", "12", "-i", raw,
                        "-c:v", "flv1", "-b:v", bitRate, "-maxrate", bitRate, "-bufsize", QString::number(bitRate.toLongLong() / 2),
                        "-g", "24", "-bf", "0", "-threads", "1", "-f", "flv", output};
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
    QImage currentFrame() const override { return m_current; }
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
    QImage m_current;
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

void setCounters(benchmark::State& state, qint64 bytes, double cpuSecondsPerRun)
{
    state.counters["kbit/s"] = double(bytes) * 8 / 10 / 1000;
    state.counters["cpu_ms_per_frame"] = cpuSecondsPerRun * 1000 / kFrames;
    state.counters["cpu_share_of_one_core_%"] = cpuSecondsPerRun / 10 * 100;
}

void EncodeTenSecondsOurs(benchmark::State& state)
{
    const auto& frames = pictures();
    FlvVideoEncoder::Settings settings;
    settings.quality = int(state.range(0));
    qint64 bytes = 0;
    for (auto _ : state) {
        FlvVideoEncoder encoder;
        encoder.open(settings);
        bytes = 0;
        for (int i = 0; i < kFrames; ++i)
            for (const FlvPacket& p : encoder.encode(frames[i], i * 1000 / 12))
                bytes += p.payload.size();
    }
    // The processor time of one run is the framework's CPU column.
    state.counters["kbit/s"] = double(bytes) * 8 / 10 / 1000;
}

void EncodeTenSecondsFfmpegTool(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString raw = writeRawPictures(dir);
    const QString flv = dir.filePath(QStringLiteral("out.flv"));
    double cpuPerRun = 0;
    for (auto _ : state) {
        TimedChild tool;
        tool.start(QStringLiteral("ffmpeg"), toolArguments(raw, int(state.range(0)), false, flv));
        tool.finish(120000);
        cpuPerRun = tool.cpuSeconds();
        state.SetIterationTime(cpuPerRun);
    }
    setCounters(state, QFileInfo(flv).size(), cpuPerRun);
}

void PublishTenSecondsOursToNginx(benchmark::State& state)
{
    pictures();
    DesktopScheduler scheduler;
    SimSoundOutput sound;
    int run = 0;
    double cpuPerRun = 0;
    for (auto _ : state) {
        DesktopMedia media(&scheduler, &sound);
        auto connection = media.createConnection();
        QStringList codes;
        connection->status.connect([&](const MediaStatus& s) { codes << s.code; });
        connection->setClientHandler([](const QString&, const QVariantList&) { return MediaValue(); });
        connection->connect(nginx().url(QStringLiteral("live")), {QStringLiteral("devkey")});
        if (!waitUntil([&] { return !codes.isEmpty(); }, 5000) || codes.first() != "NetConnection.Connect.Success") {
            state.SkipWithError("no connection to nginx");
            return;
        }
        auto stream = media.createStream(*connection);
        QStringList streamCodes;
        stream->status.connect([&](const MediaStatus& s) { streamCodes << s.code; });
        auto camera = std::make_shared<ReplayCamera>(scheduler);
        camera->setQuality(0, int(state.range(0)));
        stream->setBufferTime(0);
        stream->attachCamera(camera);
        stream->publish(QStringLiteral("ours%1").arg(++run), PublishMode::Live);
        if (!waitUntil([&] { return streamCodes.contains("NetStream.Publish.Start"); }, 5000)) {
            state.SkipWithError("nginx did not take the publish");
            return;
        }
        const double before = TimedChild::processorSeconds(RUSAGE_SELF);
        camera->start();
        runEventLoop(10000);
        cpuPerRun = TimedChild::processorSeconds(RUSAGE_SELF) - before;
        stream->close();
        connection->close();
        state.SetIterationTime(cpuPerRun);
    }
    state.counters["cpu_ms_per_frame"] = cpuPerRun * 1000 / kFrames;
    state.counters["cpu_share_of_one_core_%"] = cpuPerRun / 10 * 100;
}

void PublishTenSecondsFfmpegToolToNginx(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString raw = writeRawPictures(dir);
    int run = 0;
    double cpuPerRun = 0;
    for (auto _ : state) {
        TimedChild tool;
        tool.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        tool.start(QStringLiteral("ffmpeg"),
                   toolArguments(raw, int(state.range(0)), true,
                                 nginx().url(QStringLiteral("live"), QStringLiteral("tool%1").arg(++run))));
        if (!tool.finish(60000) || tool.process.exitCode() != 0) {
            state.SkipWithError("ffmpeg did not publish");
            return;
        }
        cpuPerRun = tool.cpuSeconds();
        state.SetIterationTime(cpuPerRun);
    }
    state.counters["cpu_ms_per_frame"] = cpuPerRun * 1000 / kFrames;
    state.counters["cpu_share_of_one_core_%"] = cpuPerRun / 10 * 100;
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

BENCHMARK(EncodeTenSecondsOurs)->Arg(75)->Arg(95)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeTenSecondsFfmpegTool)->Arg(75)->Arg(95)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
// Time is processor time of one 10 s publish, not wall time.
BENCHMARK(PublishTenSecondsOursToNginx)->Arg(75)->Arg(95)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(PublishTenSecondsFfmpegToolToNginx)->Arg(75)->Arg(95)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodePicture)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    NginxRtmpFixture server;
    if (!server.start()) {
        fprintf(stderr, "nginx: %s\n", qPrintable(server.error()));
        return 1;
    }
    g_nginx = &server;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_nginx = nullptr;
    return 0;
}
