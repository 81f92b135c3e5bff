// The desktop recorded-video player against a local HTTPS server that serves an FLV file made
// with our own encoder.
#include "TestHttpsServer.h"
#include "support/WaitUntil.h"
#include "platform/desktop/DesktopRuntime.h"
#include "platform/desktop/FlvTagStream.h"
#include "platform/desktop/DesktopRecordedVideo.h"
#include "platform/rtmp/FlvAudioEncoder.h"
#include "platform/rtmp/FlvVideoEncoder.h"
#include "platform/sim/SimSoundOutput.h"
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

bool waitFor(const std::function<bool()>& done, int ms = 8000)
{
    return waitUntil(done, ms);
}

QByteArray flvTag(quint8 type, quint32 timestamp, const QByteArray& payload)
{
    QByteArray t;
    t.append(char(type));
    const int size = payload.size();
    t.append(char(size >> 16)).append(char(size >> 8)).append(char(size));
    t.append(char(timestamp >> 16)).append(char(timestamp >> 8)).append(char(timestamp));
    t.append(char(timestamp >> 24));
    t.append(QByteArray(3, '\0'));
    t.append(payload);
    const int whole = 11 + size;
    t.append(char(whole >> 24)).append(char(whole >> 16)).append(char(whole >> 8)).append(char(whole));
    return t;
}

// Half a second of pictures at 12 per second.
QByteArray recording(int pictures = 6)
{
    QByteArray file("FLV\x01\x01\x00\x00\x00\x09", 9);
    file.append(QByteArray(4, '\0'));
    platform::FlvVideoEncoder encoder;
    platform::FlvVideoEncoder::Settings settings;
    settings.width = 160;
    settings.height = 120;
    if (!encoder.open(settings))
        return {};
    for (int i = 0; i < pictures; ++i) {
        QImage picture(160, 120, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv((i * 50) % 360, 200, 200));
        for (const auto& packet : encoder.encode(picture, i * 83))
            file.append(flvTag(9, quint32(packet.timestampMs), packet.payload));
    }
    return file;
}

// `seconds` of a 440 Hz tone as Speex audio tags, after the FLV header.
QByteArray soundRecording(int seconds)
{
    QByteArray file("FLV\x01\x04\x00\x00\x00\x09", 9);
    file.append(QByteArray(4, '\0'));
    platform::FlvAudioEncoder encoder;
    if (!encoder.open(platform::FlvAudioEncoder::Settings{}))
        return {};
    const int rate = encoder.inputRate();
    QVector<float> tone(rate * seconds);
    for (int i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * std::sin(2 * M_PI * 440 * i / rate);
    for (const auto& packet : encoder.encode(tone) + encoder.flush())
        file.append(flvTag(8, quint32(packet.timestampMs), packet.payload));
    return file;
}

// However the file is cut into slices, the same tags come out as from the whole file.
TEST(FlvTagStreamTest, SlicesOfAnySizeGiveTheTagsOfTheWholeFile)
{
    const QByteArray file = recording() + flvTag(8, 600, QByteArray(3, 'a'));
    QList<platform::FlvTagReader::Tag> expected;
    ASSERT_TRUE(platform::FlvTagReader::read(file, &expected));
    ASSERT_EQ(expected.size(), 7);
    for (const int sliceSize : {1, 3, 11, 14, 1000, int(file.size())}) {
        SCOPED_TRACE(sliceSize);
        platform::FlvTagStream stream;
        QList<platform::FlvTagReader::Tag> tags;
        for (qsizetype at = 0; at < file.size(); at += sliceSize)
            ASSERT_TRUE(stream.feed(file.mid(at, sliceSize), &tags));
        ASSERT_EQ(tags.size(), expected.size());
        for (int i = 0; i < tags.size(); ++i) {
            EXPECT_EQ(tags[i].type, expected[i].type);
            EXPECT_EQ(tags[i].timestampMs, expected[i].timestampMs);
            EXPECT_EQ(tags[i].payload, expected[i].payload);
        }
    }
    for (const QByteArray& notFlv : {QByteArray("<html>"), QByteArray("FLV\x01\x01\x00\x00\x00\x02", 9)}) {
        platform::FlvTagStream stream;
        QList<platform::FlvTagReader::Tag> tags;
        EXPECT_FALSE(stream.feed(notFlv, &tags));
        EXPECT_FALSE(stream.feed(QByteArray(40, '\0'), &tags));
        EXPECT_TRUE(tags.isEmpty());
    }
}

class DesktopRecordedVideoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_certs = new QTemporaryDir;
        s_ready = TestHttpsServer::makeLoopbackCertificate(s_certs->path() + "/cert.pem", s_certs->path() + "/key.pem");
    }
    static void TearDownTestSuite()
    {
        delete s_certs;
        s_certs = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_ready) << "openssl could not make the test certificate";
        qputenv("TAVRIX_CA_FILE", (s_certs->path() + "/cert.pem").toUtf8());
        qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
        m_runtime = std::make_unique<platform::DesktopRuntime>(platform::DesktopRuntime::Options{24, {}, false});
        m_server = std::make_unique<TestHttpsServer>(s_certs->path() + "/cert.pem", s_certs->path() + "/key.pem");
        ASSERT_TRUE(m_server->listen());
        const QByteArray file = recording();
        ASSERT_FALSE(file.isEmpty());
        m_server->setHandler([file](const TestHttpsServer::Request& r) -> std::optional<TestHttpsServer::Response> {
            if (r.target == "/video/rec.flv")
                return TestHttpsServer::Response{200, file, {}};
            return TestHttpsServer::Response{404, "missing", {}};
        });
    }
    void TearDown() override
    {
        m_runtime.reset();
        qunsetenv("TAVRIX_CA_FILE");
        qunsetenv("XDG_DATA_HOME");
    }

    inline static QTemporaryDir* s_certs = nullptr;
    inline static bool s_ready = false;
    QTemporaryDir m_home;
    std::unique_ptr<platform::DesktopRuntime> m_runtime;
    std::unique_ptr<TestHttpsServer> m_server;
};

TEST_F(DesktopRecordedVideoTest, PlaysTheFileToItsEndShowingItsPictures)
{
    auto player = m_runtime->recordedVideos().createPlayer();
    int pictures = 0;
    bool finished = false;
    player->frameChanged.connect([&] { pictures += player->currentFrame().isNull() ? 0 : 1; });
    player->finished.connect([&] { finished = true; });
    player->setSource(m_server->origin() + "/video/rec.flv");
    player->play();
    EXPECT_EQ(player->state(), platform::IRecordedVideo::State::Playing);

    ASSERT_TRUE(waitFor([&] { return finished; }));
    EXPECT_GE(pictures, 3);
    EXPECT_EQ(player->state(), platform::IRecordedVideo::State::Idle);
    EXPECT_EQ(m_server->requests().size(), 1);

    // Played again from the start without fetching again.
    finished = false;
    pictures = 0;
    player->play();
    ASSERT_TRUE(waitFor([&] { return finished; }));
    EXPECT_GE(pictures, 3);
    EXPECT_EQ(m_server->requests().size(), 1);
}

TEST_F(DesktopRecordedVideoTest, AMissingFileFailsAndLeavesThePlayerIdle)
{
    auto player = m_runtime->recordedVideos().createPlayer();
    std::optional<QString> failure;
    player->failed.connect([&](const QString& e) { failure = e; });
    player->setSource(m_server->origin() + "/video/none.flv");
    player->play();
    ASSERT_TRUE(waitFor([&] { return failure.has_value(); }));
    EXPECT_EQ(player->state(), platform::IRecordedVideo::State::Idle);
    EXPECT_TRUE(player->currentFrame().isNull());
}

TEST_F(DesktopRecordedVideoTest, PicturesShowWhileTheFileIsStillArriving)
{
    const QByteArray whole = recording(24);
    const QByteArray start = recording(3); // the same first pictures, then the file stalls
    ASSERT_TRUE(whole.startsWith(start));
    m_server->setHandler([&](const TestHttpsServer::Request&) {
        TestHttpsServer::Response partial{200, start, {}};
        partial.declaredLength = whole.size();
        return partial;
    });
    auto player = m_runtime->recordedVideos().createPlayer();
    int pictures = 0;
    bool ended = false;
    player->frameChanged.connect([&] { pictures += player->currentFrame().isNull() ? 0 : 1; });
    player->finished.connect([&] { ended = true; });
    player->failed.connect([&](const QString&) { ended = true; });
    player->setSource(m_server->origin() + "/video/rec.flv");
    player->play();
    ASSERT_TRUE(waitFor([&] { return pictures >= 2; }));
    EXPECT_FALSE(ended);
    EXPECT_EQ(player->state(), platform::IRecordedVideo::State::Playing);
}

TEST_F(DesktopRecordedVideoTest, AVideoPastItsCapFailsAndLeavesThePlayerIdle)
{
    m_server->setHandler([](const TestHttpsServer::Request&) {
        TestHttpsServer::Response endless{200, recording(1), {}};
        endless.endless = true;
        return endless;
    });
    auto player = m_runtime->recordedVideos().createPlayer();
    std::optional<QString> failure;
    player->failed.connect([&](const QString& e) { failure = e; });
    player->setSource(m_server->origin() + "/video/rec.flv");
    player->play();
    ASSERT_TRUE(waitFor([&] { return failure.has_value(); }, 60000));
    EXPECT_EQ(*failure, "reply too large");
    EXPECT_EQ(player->state(), platform::IRecordedVideo::State::Idle);
    // Cut at the video's own cap, not at a smaller one meant for other replies.
    EXPECT_GT(m_server->endlessBytesSent(), platform::kVideoReplyCap);
    EXPECT_LT(m_server->endlessBytesSent(), platform::kVideoReplyCap + 16 * 1024 * 1024);
}

// The sound goes to a simulated output that the test pulls, as a device would.
TEST_F(DesktopRecordedVideoTest, SoundIsDecodedASecondAheadOfThePlayingNotAllAtOnce)
{
    const QByteArray file = soundRecording(3);
    ASSERT_FALSE(file.isEmpty());
    m_server->setHandler([file](const TestHttpsServer::Request&) { return TestHttpsServer::Response{200, file, {}}; });
    platform::SimSoundOutput sound;
    platform::DesktopRecordedVideo player(m_runtime->web(), m_runtime->scheduler(), sound);
    bool finished = false;
    player.finished.connect([&] { finished = true; });
    player.setSource(m_server->origin() + "/video/rec.flv");
    player.play();
    ASSERT_TRUE(waitFor([&] { return sound.generatedChannel() != 0; }));

    // Pulled at once, as fast as a device never would: what is there is about a second of it.
    const platform::SoundChannelId channel = sound.generatedChannel();
    const int rate = platform::FlvAudioDecoder::kOutputRate;
    qint64 ready = 0;
    for (;;) {
        const QVector<float> block = sound.pull(channel);
        if (block.isEmpty() || std::all_of(block.begin(), block.end(), [](float f) { return f == 0.0f; }))
            break;
        ready += block.size() / 2;
    }
    EXPECT_GT(ready, rate / 2);
    EXPECT_LT(ready, rate * 3 / 2);

    // Played on, the rest follows and the player ends after the sound.
    qint64 heard = ready * 2; // in samples of both channels
    ASSERT_TRUE(waitFor(
        [&] {
            if (sound.isPlaying(channel))
                for (float f : sound.pull(channel, 1024))
                    heard += f != 0.0f ? 1 : 0;
            return finished;
        },
        10000));
    EXPECT_GT(heard / 2, rate * 5 / 2) << "most of the three seconds were heard";
}

} // namespace
