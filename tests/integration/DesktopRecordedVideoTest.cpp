// The desktop recorded-video player against a local HTTPS server that serves an FLV file made
// with our own encoder.
#include "TestHttpsServer.h"
#include "support/WaitUntil.h"
#include "platform/desktop/DesktopRuntime.h"
#include "platform/rtmp/FlvVideoEncoder.h"
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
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
QByteArray recording()
{
    QByteArray file("FLV\x01\x01\x00\x00\x00\x09", 9);
    file.append(QByteArray(4, '\0'));
    platform::FlvVideoEncoder encoder;
    platform::FlvVideoEncoder::Settings settings;
    settings.width = 160;
    settings.height = 120;
    if (!encoder.open(settings))
        return {};
    for (int i = 0; i < 6; ++i) {
        QImage picture(160, 120, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(i * 50, 200, 200));
        for (const auto& packet : encoder.encode(picture, i * 83))
            file.append(flvTag(9, quint32(packet.timestampMs), packet.payload));
    }
    return file;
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

} // namespace
