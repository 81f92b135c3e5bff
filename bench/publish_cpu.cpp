// Processor time of publishing the camera: 10 s of 640 by 480 at 12 frames a second through
// our encoder, against the FFmpeg command-line tool coding the same pictures with the same
// codec and rate. Also the decoding side, per picture.
#include "platform/rtmp/FlvTestPatternCamera.h"
#include "platform/rtmp/FlvVideoDecoder.h"
#include "platform/rtmp/FlvVideoEncoder.h"
#include <benchmark/benchmark.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <sys/resource.h>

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

double childCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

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
    const QString raw = dir.filePath(QStringLiteral("frames.bgra"));
    {
        QFile out(raw);
        out.open(QIODevice::WriteOnly);
        for (const QImage& f : pictures())
            out.write(reinterpret_cast<const char*>(f.constBits()), f.sizeInBytes());
    }
    FlvVideoEncoder::Settings settings;
    settings.quality = int(state.range(0));
    const QString bitRate = QString::number(FlvVideoEncoder::bitRateFor(settings));
    const QString flv = dir.filePath(QStringLiteral("out.flv"));
    double cpuPerRun = 0;
    for (auto _ : state) {
        const double before = childCpuSeconds();
        QProcess tool;
        tool.start(QStringLiteral("ffmpeg"),
                   {"-v", "error", "-y", "-f", "rawvideo", "-pix_fmt", "bgra", "-s", "640x480", "-r", "12", "-i", raw,
                    "-c:v", "flv1", "-b:v", bitRate, "-maxrate", bitRate, "-bufsize", QString::number(bitRate.toLongLong() / 2),
                    "-g", "24", "-bf", "0", "-threads", "1", "-f", "flv", flv});
        tool.waitForFinished(120000);
        cpuPerRun = childCpuSeconds() - before;
        state.SetIterationTime(cpuPerRun);
    }
    setCounters(state, QFileInfo(flv).size(), cpuPerRun);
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
BENCHMARK(DecodePicture)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
