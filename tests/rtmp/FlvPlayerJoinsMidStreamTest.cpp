// A player that comes in while a live stream is between key pictures (it joined late, or it
// switched to another stream): what it shows starts at the next key picture, never with
// pictures decoded against nothing.
#include "support/SimFixture.h"
#include "platform/rtmp/FlvStreamMedia.h"
#include "platform/rtmp/FlvTestPatternCamera.h"
#include "platform/rtmp/FlvVideoEncoder.h"
#include "platform/rtmp/RtmpStream.h"
#include "platform/sim/SimSoundOutput.h"

using namespace platform;

namespace {

// Frame type in the payload's first four bits.
int frameType(const QByteArray& payload) { return quint8(payload.at(0)) >> 4; }

class FlvPlayerJoinsMidStreamTest : public SimFixture {
protected:
    FlvPlayerJoinsMidStreamTest()
        : stream(std::make_shared<rtmp::RtmpStream>(std::weak_ptr<rtmp::RtmpConnection>())),
          media(*stream, sim().scheduler(), sound)
    {
        stream->frameChanged.connect([this] { ++pictures; });
        // What tells the receiver that the picture can be shown.
        stream->status.connect([this](const MediaStatus& s) {
            if (s.code == QLatin1String("NetStream.Video.DimensionChange"))
                ++shownReported;
        });
    }

    // Three seconds of a camera at 12 pictures a second: key pictures at 0 and 24.
    static QList<FlvPacket> seconds(int shift)
    {
        FlvVideoEncoder encoder;
        FlvVideoEncoder::Settings s;
        s.width = 320;
        s.height = 240;
        s.keyframeIntervalMs = 2000;
        EXPECT_TRUE(encoder.open(s)) << encoder.error().toStdString();
        QList<FlvPacket> out;
        for (int i = 0; i < 36; ++i)
            out += encoder.encode(FlvTestPatternCamera::render(s.width, s.height, i + shift), i * 1000 / 12);
        return out;
    }
    void deliver(const FlvPacket& p) { stream->mediaReceived.fire(quint8(rtmp::Video), quint32(p.timestampMs), p.payload); }

    SimSoundOutput sound;
    std::shared_ptr<rtmp::RtmpStream> stream;
    FlvStreamMedia media;
    int pictures = 0;
    int shownReported = 0;
};

TEST_F(FlvPlayerJoinsMidStreamTest, PicturesBeforeTheFirstKeyPictureAreSkipped)
{
    const QList<FlvPacket> packets = seconds(0);
    ASSERT_EQ(packets.size(), 36);
    ASSERT_EQ(frameType(packets[0].payload), 1);
    ASSERT_EQ(frameType(packets[5].payload), 2);
    ASSERT_EQ(frameType(packets[24].payload), 1);

    stream->play(QStringLiteral("42"));
    ASSERT_TRUE(media.isPlaying());
    for (int i = 5; i < 24; ++i)
        deliver(packets[i]);
    EXPECT_EQ(pictures, 0);
    EXPECT_EQ(shownReported, 0);
    EXPECT_TRUE(stream->currentFrame().isNull());
    EXPECT_EQ(media.refusedPayloads(), 0);

    for (int i = 24; i < 36; ++i)
        deliver(packets[i]);
    EXPECT_EQ(pictures, 12);
    EXPECT_EQ(shownReported, 1);
    EXPECT_EQ(stream->currentFrame().size(), QSize(320, 240));
    EXPECT_EQ(media.refusedPayloads(), 0);
}

TEST_F(FlvPlayerJoinsMidStreamTest, AnotherStreamWaitsForItsOwnKeyPicture)
{
    stream->play(QStringLiteral("42"));
    for (const FlvPacket& p : seconds(0).mid(0, 10))
        deliver(p);
    ASSERT_EQ(pictures, 10);
    ASSERT_EQ(shownReported, 1);

    // The home station's other camera, joined between its key pictures.
    const QList<FlvPacket> other = seconds(100);
    stream->play(QStringLiteral("42_cam2"));
    for (int i = 7; i < 24; ++i)
        deliver(other[i]);
    EXPECT_EQ(pictures, 10);
    EXPECT_EQ(shownReported, 1);
    deliver(other[24]);
    EXPECT_EQ(pictures, 11);
    EXPECT_EQ(shownReported, 2) << "the new stream's first picture can be shown";
}

} // namespace
