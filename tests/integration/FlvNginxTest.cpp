// Our FLV media against independent peers: nginx relays and records it, the FFmpeg command-line
// tools read it, and what they write our decoders read back.
#include "FlvChecks.h"
#include "FlvFile.h"
#include "NginxRtmpFixture.h"
#include "platform/rtmp/FlvAudioDecoder.h"
#include "platform/rtmp/FlvAudioEncoder.h"
#include "platform/rtmp/FlvTestPatternCamera.h"
#include "platform/rtmp/FlvVideoDecoder.h"
#include "platform/rtmp/FlvVideoEncoder.h"
#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <cmath>

using namespace platform;
using flvchecks::expectBars;
using flvchecks::rms;

namespace {

// exitCode stays -1 for a program that did not start, crashed or was killed at its time-out, so
// comparing it with 0 covers those cases as well.
struct ToolRun {
    int exitCode = -1;
    QString output;
};

ToolRun run(const QString& program, const QStringList& args, int timeoutMs = 30000)
{
    QProcess p;
    // Error messages land in the same output, where the tests print them on failure or demand that
    // there are none.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    ToolRun r;
    if (!p.waitForStarted(5000))
        return r;
    if (!p.waitForFinished(timeoutMs)) {
        // A killed process counts as crashed, which yields -1 below; the second wait collects it
        // and what it had written.
        p.kill();
        p.waitForFinished(2000);
    }
    r.output = QString::fromUtf8(p.readAll());
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

// Seconds of the test pattern and a 440 Hz tone, through our encoders, as FLV tags in time order.
QList<FlvTag> synthetic(double seconds, MicCodec codec)
{
    FlvVideoEncoder video;
    EXPECT_TRUE(video.open({}));
    FlvAudioEncoder audio;
    FlvAudioEncoder::Settings a;
    a.codec = codec;
    EXPECT_TRUE(audio.open(a));
    QList<FlvTag> tags;
    QList<FlvPacket> sound;
    // Twelve pictures a second: 3 s make 36, and picture 5 is due at 5 * 1000 / 12 = 416 ms.
    const int frames = int(seconds * 12);
    int sample = 0;
    for (int i = 0; i < frames; ++i) {
        const qint64 ms = i * 1000 / 12;
        // The sound of this frame's interval, as a microphone would deliver it.
        const int until = int((i + 1) * 44100LL / 12);
        QVector<float> block;
        for (; sample < until; ++sample)
            block.append(0.5f * float(std::sin(2 * M_PI * 440 * sample / 44100.0)));
        // The encoder packs sound in units of its own, so a block may give no packet or several.
        // Packets later than this picture wait in the list, and the others go out ahead of it,
        // which keeps the time order that FlvFile::write() requires. What is still waiting after
        // the last picture is left out.
        sound += audio.encode(block);
        while (!sound.isEmpty() && sound.first().timestampMs <= ms) {
            const FlvPacket p = sound.takeFirst();
            tags.append({FlvFile::kAudio, quint32(p.timestampMs), p.payload});
        }
        for (const FlvPacket& p : video.encode(FlvTestPatternCamera::render(640, 480, i), ms))
            tags.append({FlvFile::kVideo, quint32(p.timestampMs), p.payload});
    }
    return tags;
}

// What came out of a list of tags: refused counts the tags that either decoder turned down, and
// last is the most recent picture.
struct Decoded {
    int pictures = 0;
    QImage last;
    QVector<float> pcm;
    int refused = 0;
};

// One decoder of each kind serves the whole list, because later tags build on earlier ones: a
// predicted picture needs the one before it, and AVC and AAC need their configuration first.
Decoded decodeAll(const QList<FlvTag>& tags)
{
    FlvVideoDecoder video;
    FlvAudioDecoder audio;
    Decoded d;
    for (const FlvTag& t : tags) {
        if (t.type == FlvFile::kVideo) {
            // Fresh for every tag, so that it is null unless this very tag gave a picture. A tag
            // can be accepted without one, such as the AVC configuration.
            QImage picture;
            if (!video.decode(t.payload, &picture))
                ++d.refused;
            if (!picture.isNull()) {
                ++d.pictures;
                d.last = picture;
            }
        } else if (t.type == FlvFile::kAudio) {
            if (!audio.decode(t.payload, &d.pcm))
                ++d.refused;
        }
    }
    return d;
}

class FlvNginx : public ::testing::Test {
protected:
    void SetUp() override
    {
        const bool ffmpeg = !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty();
        // A missing ffmpeg skips the test on a developer's machine, but with CI set it gets past
        // this line and fails on the next assertion, so it cannot go unnoticed there.
        if ((!ffmpeg && !qEnvironmentVariableIsSet("CI")) || NginxRtmpFixture::mayBeSkipped())
            GTEST_SKIP() << "ffmpeg or nginx with its RTMP module is not installed";
        ASSERT_TRUE(ffmpeg) << "ffmpeg is not installed";
        ASSERT_TRUE(nginx.start()) << nginx.error().toStdString();
    }
    QString file(const QString& name) const { return nginx.prefix() + QLatin1Char('/') + name; }

    NginxRtmpFixture nginx;
};

} // namespace

TEST_F(FlvNginx, OurStreamIsPublishedAndRecorded)
{
    for (MicCodec codec : {MicCodec::Nellymoser, MicCodec::Speex}) {
        const char* const audioName = codec == MicCodec::Speex ? "speex" : "nellymoser";
        SCOPED_TRACE(audioName);
        const QString stream = QString::fromLatin1(audioName);
        const QString source = file(stream + QStringLiteral("-source.flv"));
        ASSERT_TRUE(FlvFile::write(source, synthetic(3, codec)));

        // "-re" sends at the pace of the timestamps, like a live publisher, so 3 s of media take
        // about 3 s. "-c copy" leaves our payloads as they are, so that the recording holds what
        // our encoders made.
        const ToolRun published = run("ffmpeg", {"-v", "error", "-re", "-i", source, "-c", "copy", "-f", "flv",
                                                 nginx.url("rec", stream)});
        ASSERT_EQ(published.exitCode, 0) << published.output.toStdString();
        const QString recording = nginx.recordPath(stream);

        // The tools see our codecs and size in what the server recorded.
        const ToolRun probe = run("ffprobe", {"-v", "error", "-show_entries", "stream=codec_name,width,height",
                                              "-of", "compact=p=0:nk=1", recording});
        EXPECT_EQ(probe.exitCode, 0) << probe.output.toStdString();
        EXPECT_TRUE(probe.output.contains("flv1|640|480")) << probe.output.toStdString();
        EXPECT_TRUE(probe.output.contains(audioName)) << probe.output.toStdString();
        // Decodes everything and throws the result away. At this log level only errors are
        // printed, which is why the output has to be empty.
        const ToolRun decoded = run("ffmpeg", {"-v", "error", "-i", recording, "-f", "null", "-"});
        EXPECT_EQ(decoded.exitCode, 0) << decoded.output.toStdString();
        EXPECT_TRUE(decoded.output.trimmed().isEmpty()) << decoded.output.toStdString();

        const Decoded d = decodeAll(FlvFile::read(recording));
        EXPECT_EQ(d.refused, 0);
        // 3 s at 12 pictures a second are 36; the lower bound leaves room for a few lost at either
        // end.
        EXPECT_GE(d.pictures, 30);
        EXPECT_EQ(d.last.size(), QSize(640, 480));
        expectBars(d.last);
        // A sine with a peak of 0.5 has an RMS of about 0.35, so 0.15 allows for codec loss but
        // not for silence.
        EXPECT_GT(rms(d.pcm), 0.15);
        // The samples are interleaved stereo, two floats a frame: 264,600 / 2 / 44,100 = 3.0 s.
        EXPECT_NEAR(d.pcm.size() / 2.0 / FlvAudioDecoder::kOutputRate, 3.0, 0.15);
    }
}

TEST_F(FlvNginx, RecordingsOfOtherCodecsDecode)
{
    struct Case {
        const char* name;
        QStringList codecArgs;
        QSize size;
    };
    // The second case asks for B-frames, so its pictures are stored in another order than they are
    // shown; the first is tuned to have none. The third brings sound at 16 kHz. Each has its own
    // picture size, which would expose one that is assumed.
    const Case cases[] = {
        {"avc-aac", {"-c:v", "libx264", "-preset", "ultrafast", "-tune", "zerolatency", "-pix_fmt", "yuv420p", "-c:a", "aac"},
         {320, 240}},
        {"avc-mp3", {"-c:v", "libx264", "-preset", "ultrafast", "-bf", "2", "-pix_fmt", "yuv420p", "-c:a", "libmp3lame", "-ar", "44100"},
         {352, 288}},
        {"h263-nelly16k", {"-c:v", "flv1", "-c:a", "nellymoser", "-ar", "16000"}, {176, 144}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString size = QStringLiteral("%1x%2").arg(c.size.width()).arg(c.size.height());
        QStringList args = {"-v", "error", "-f", "lavfi", "-i", "smptebars=size=" + size + ":rate=12",
                            "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100", "-t", "2", "-ac", "1"};
        args += c.codecArgs;
        // The case's name is also the stream's name, by which recordPath() finds the recording
        // afterwards.
        args += {"-f", "flv", nginx.url("rec", c.name)};
        const ToolRun r = run("ffmpeg", args);
        ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
        const QList<FlvTag> tags = FlvFile::read(nginx.recordPath(c.name));
        ASSERT_FALSE(tags.isEmpty()) << nginx.errorLog().toStdString();
        const Decoded d = decodeAll(tags);
        EXPECT_EQ(d.refused, 0);
        // 2 s at 12 pictures a second are 24, again with a few to spare.
        EXPECT_GE(d.pictures, 20);
        EXPECT_EQ(d.last.size(), c.size);
        // 2 s of a tone at 44,100 stereo frames a second, give or take the codecs' padding.
        EXPECT_NEAR(d.pcm.size() / 2.0 / FlvAudioDecoder::kOutputRate, 2.0, 0.15);
        // FFmpeg's sine source has a peak of only 1/8, an RMS of about 0.088, hence a lower bound
        // than for our own tone.
        EXPECT_GT(rms(d.pcm), 0.05);
    }
}
