#include "platform/rtmp/FlvTestPatternCamera.h"
#include "platform/rtmp/FlvVideoDecoder.h"
#include "platform/rtmp/FlvVideoEncoder.h"
#include <gtest/gtest.h>
#include <QRandomGenerator>

using namespace platform;

namespace {

FlvVideoEncoder::Settings mode(int quality = 75, int bandwidth = 0)
{
    FlvVideoEncoder::Settings s;
    s.quality = quality;
    s.bandwidth = bandwidth;
    return s;
}

QList<FlvPacket> encodeSeconds(FlvVideoEncoder& encoder, double seconds)
{
    const auto& s = encoder.settings();
    QList<FlvPacket> out;
    const int frames = int(seconds * s.fps);
    for (int i = 0; i < frames; ++i)
        out += encoder.encode(FlvTestPatternCamera::render(s.width, s.height, i), qint64(i * 1000 / s.fps));
    return out;
}

int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The middle of each colour bar, well away from the edges where chroma is shared.
void expectBars(const QImage& picture, int tolerance)
{
    for (int bar = 0; bar < FlvTestPatternCamera::kBars; ++bar) {
        const int x = (2 * bar + 1) * picture.width() / (2 * FlvTestPatternCamera::kBars);
        const QRgb got = picture.pixel(x, picture.height() / 3);
        const QRgb want = FlvTestPatternCamera::barColour(bar).rgb();
        EXPECT_LE(channelDistance(got, want), tolerance)
            << "bar " << bar << " got " << std::hex << got << " want " << want;
    }
}

} // namespace

TEST(FlvVideoCodec, RoundTripGivesPicturesOfTheModeWithTheirColours)
{
    FlvVideoEncoder encoder;
    ASSERT_TRUE(encoder.open(mode())) << encoder.error().toStdString();
    const QList<FlvPacket> packets = encodeSeconds(encoder, 3);
    // No look-ahead: one payload per picture, carrying the picture's own time.
    ASSERT_EQ(packets.size(), 36);

    FlvVideoDecoder decoder;
    QImage last;
    for (int i = 0; i < packets.size(); ++i) {
        const FlvPacket& p = packets[i];
        EXPECT_EQ(p.timestampMs, qint64(i * 1000 / 12));
        // A key picture every 2 s, the rest inter pictures, all Sorenson H.263.
        const bool key = i % 24 == 0;
        EXPECT_EQ(p.keyframe, key) << i;
        EXPECT_EQ(quint8(p.payload[0]), key ? 0x12 : 0x22) << i;
        QImage picture;
        ASSERT_TRUE(decoder.decode(p.payload, &picture)) << i << decoder.error().toStdString();
        ASSERT_FALSE(picture.isNull()) << i;
        EXPECT_EQ(picture.size(), QSize(640, 480));
        last = picture;
    }
    expectBars(last, 40);

    // The moving square of the last frame sits where the pattern drew it.
    const QImage want = FlvTestPatternCamera::render(640, 480, 35);
    int brightMatches = 0, brightPixels = 0;
    for (int y = 330; y < 470; y += 4)
        for (int x = 0; x < 320; x += 4)
            if (qRed(want.pixel(x, y)) == 255) {
                ++brightPixels;
                brightMatches += qRed(last.pixel(x, y)) > 180;
            }
    ASSERT_GT(brightPixels, 0);
    EXPECT_GT(brightMatches, brightPixels * 9 / 10);
}

TEST(FlvVideoCodec, PicturesOfAnotherSizeAreScaledToTheMode)
{
    FlvVideoEncoder encoder;
    FlvVideoEncoder::Settings s = mode();
    s.width = 320;
    s.height = 240;
    ASSERT_TRUE(encoder.open(s));
    const QList<FlvPacket> packets = encoder.encode(FlvTestPatternCamera::render(1280, 720, 0), 0);
    ASSERT_EQ(packets.size(), 1);
    FlvVideoDecoder decoder;
    QImage picture;
    ASSERT_TRUE(decoder.decode(packets[0].payload, &picture));
    EXPECT_EQ(picture.size(), QSize(320, 240));
    expectBars(picture, 48);
}

// What the camera saw, within the codec's error: the mean channel distance over the bars and
// the moving square, where the pattern is the same from picture to picture.
double meanDistance(const QImage& got, const QImage& want)
{
    qint64 sum = 0, n = 0;
    for (int y = 0; y < want.height(); y += 2)
        for (int x = 0; x < want.width(); x += 2, ++n)
            sum += channelDistance(got.pixel(x, y), want.pixel(x, y));
    return double(sum) / n;
}

TEST(FlvVideoCodec, PicturesGivenAsTheCamerasPlanesComeOutAsTheCameraSawThem)
{
    using Layout = VideoPlanes::Layout;
    struct Case {
        const char* what;
        Layout layout;
        QSize captured;
        QRect crop; // of the captured picture, what the camera gives
        QSize mode;
    };
    // The encoder's own layout at its size is copied as it is; the rest go through the
    // scaler, which must find each plane where the strides and the crop put it.
    const Case cases[] = {
        {"I420 at the mode", Layout::I420, {640, 480}, {0, 0, 640, 480}, {640, 480}},
        {"NV12 at the mode", Layout::Nv12, {640, 480}, {0, 0, 640, 480}, {640, 480}},
        {"NV12 at a mode of chroma lines not in sixteens", Layout::Nv12, {360, 240}, {0, 0, 360, 240}, {360, 240}},
        {"I420 larger than the mode", Layout::I420, {1280, 960}, {0, 0, 1280, 960}, {640, 480}},
        {"I420 cropped from a wider capture", Layout::I420, {960, 480}, {160, 0, 640, 480}, {640, 480}},
        {"NV12 cropped from a wider capture", Layout::Nv12, {960, 480}, {160, 0, 640, 480}, {640, 480}},
        {"NV12 cropped and scaled", Layout::Nv12, {800, 720}, {80, 60, 640, 480}, {320, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlvVideoEncoder::Settings s = mode();
        s.width = c.mode.width();
        s.height = c.mode.height();
        // The same pictures given as RGB alongside: the grain keeps either from being exact.
        FlvVideoEncoder encoder, reference;
        ASSERT_TRUE(encoder.open(s));
        ASSERT_TRUE(reference.open(s));
        FlvVideoDecoder decoder, referenceDecoder;
        QImage picture, referencePicture, want;
        for (int i = 0; i < 3; ++i) {
            const QImage captured = FlvTestPatternCamera::render(c.captured.width(), c.captured.height(), i);
            const VideoPlanes planes = VideoPlanes::fromImage(captured, c.layout).cropped(c.crop);
            ASSERT_EQ(planes.size, c.crop.size());
            const QList<FlvPacket> packets = encoder.encode(planes, i * 1000 / 12);
            ASSERT_EQ(packets.size(), 1);
            ASSERT_TRUE(decoder.decode(packets[0].payload, &picture)) << decoder.error().toStdString();
            want = captured.copy(c.crop).scaled(c.mode, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            for (const FlvPacket& p : reference.encode(captured.copy(c.crop), i * 1000 / 12))
                referenceDecoder.decode(p.payload, &referencePicture);
        }
        ASSERT_EQ(picture.size(), c.mode);
        const double viaImage = meanDistance(referencePicture, want);
        EXPECT_LT(meanDistance(picture, want), viaImage + 1);
    }
}

// The codec takes planes of its own size where they are: the camera's memory is held while the
// codec needs it, never piled up, and all let go when the encoder closes.
TEST(FlvVideoCodec, ACamerasPlanesAreHeldOnlyWhileTheCodecNeedsThem)
{
    for (const auto layout : {VideoPlanes::Layout::I420, VideoPlanes::Layout::Nv12}) {
        FlvVideoEncoder encoder;
        ASSERT_TRUE(encoder.open(mode()));
        std::vector<std::weak_ptr<const void>> given;
        for (int i = 0; i < 30; ++i) {
            const VideoPlanes planes = VideoPlanes::fromImage(FlvTestPatternCamera::render(640, 480, i), layout);
            given.push_back(planes.keeper);
            EXPECT_EQ(encoder.encode(planes, i * 1000 / 12).size(), 1);
        }
        const auto held = std::count_if(given.begin(), given.end(), [](const auto& w) { return !w.expired(); });
        EXPECT_LE(held, 2) << int(layout);
        encoder.close();
        EXPECT_TRUE(std::all_of(given.begin(), given.end(), [](const auto& w) { return w.expired(); })) << int(layout);
    }
}

// The colour converter writes whole blocks of pixels: a width that is not a whole number of them
// must not write past the picture.
TEST(FlvVideoCodec, PicturesOfWidthsOutsideTheConvertersBlocksDecodeWhole)
{
    for (const QSize size : {QSize(360, 240), QSize(200, 150), QSize(178, 144)}) {
        FlvVideoEncoder encoder;
        FlvVideoEncoder::Settings s = mode();
        s.width = size.width();
        s.height = size.height();
        ASSERT_TRUE(encoder.open(s));
        FlvVideoDecoder decoder;
        QImage picture;
        for (int i = 0; i < 3; ++i)
            for (const FlvPacket& p : encoder.encode(FlvTestPatternCamera::render(size.width(), size.height(), i), i * 83))
                ASSERT_TRUE(decoder.decode(p.payload, &picture));
        ASSERT_EQ(picture.size(), size);
        expectBars(picture, 48);
    }
}

TEST(FlvVideoCodec, RateFollowsBandwidthOrQuality)
{
    struct Case {
        int quality;
        int bandwidth;
    };
    // The grain of the pattern is costly, so every target is reached or nearly so. (Far below
    // these the coarsest quantiser can no longer meet the rate at 640 by 480.)
    const Case cases[] = {{75, 0}, {95, 0}, {90, 40000}, {0, 60000}};
    qint64 bytesAt75 = 0, bytesAt95 = 0;
    for (const Case& c : cases) {
        FlvVideoEncoder encoder;
        const auto s = mode(c.quality, c.bandwidth);
        ASSERT_TRUE(encoder.open(s));
        qint64 bytes = 0;
        for (const FlvPacket& p : encodeSeconds(encoder, 10))
            bytes += p.payload.size();
        const double target = FlvVideoEncoder::bitRateFor(s) / 8.0 * 10;
        if (c.bandwidth > 0)
            EXPECT_EQ(FlvVideoEncoder::bitRateFor(s), qint64(c.bandwidth) * 8);
        EXPECT_LT(bytes, target * 1.1) << "quality " << c.quality << " bandwidth " << c.bandwidth;
        EXPECT_GT(bytes, target * 0.8) << "quality " << c.quality << " bandwidth " << c.bandwidth;
        if (c.bandwidth == 0)
            (c.quality == 75 ? bytesAt75 : bytesAt95) = bytes;
    }
    EXPECT_GT(bytesAt95, bytesAt75);
}

TEST(FlvVideoCodec, EncoderRefusesModesItCannotCode)
{
    FlvVideoEncoder encoder;
    FlvVideoEncoder::Settings s;
    s.width = 0;
    EXPECT_FALSE(encoder.open(s));
    EXPECT_FALSE(encoder.error().isEmpty());
    s = {};
    s.fps = 0;
    EXPECT_FALSE(encoder.open(s));
    EXPECT_FALSE(encoder.isOpen());
    EXPECT_TRUE(encoder.encode(FlvTestPatternCamera::render(64, 64, 0), 0).isEmpty());
}

TEST(FlvVideoCodec, DecoderRefusesMalformedPayloads)
{
    FlvVideoEncoder encoder;
    ASSERT_TRUE(encoder.open(mode()));
    const QByteArray key = encoder.encode(FlvTestPatternCamera::render(640, 480, 0), 0).value(0).payload;
    ASSERT_GT(key.size(), 100);

    struct Case {
        const char* what;
        QByteArray payload;
    };
    QByteArray screenVideo = key;
    screenVideo[0] = char(0x13);
    QByteArray vp6 = key;
    vp6[0] = char(0x14);
    QByteArray noFrameType = key;
    noFrameType[0] = char(0x02);
    const Case cases[] = {
        {"empty", {}},
        {"header only", QByteArray(1, char(0x12))},
        {"screen video codec", screenVideo},
        {"VP6 codec", vp6},
        {"frame type 0", noFrameType},
        {"frame type 7", QByteArray::fromHex("72aabbcc")},
        {"AVC data before its sequence header", QByteArray::fromHex("1701000000000000056588")},
        {"AVC packet too short", QByteArray::fromHex("1701")},
        {"AVC bad configuration record", QByteArray::fromHex("170000000002640028ffe1")},
        {"AVC unknown packet type", QByteArray::fromHex("1709000000")},
    };
    for (const Case& c : cases) {
        FlvVideoDecoder decoder;
        QImage picture(4, 4, QImage::Format_RGB32);
        EXPECT_FALSE(decoder.decode(c.payload, &picture)) << c.what;
        EXPECT_TRUE(picture.isNull()) << c.what;
        EXPECT_FALSE(decoder.error().isEmpty()) << c.what;
    }
}

TEST(FlvVideoCodec, DamagedBitstreamsNeitherCrashNorStopTheNextKeyPicture)
{
    FlvVideoEncoder encoder;
    ASSERT_TRUE(encoder.open(mode()));
    const QList<FlvPacket> packets = encodeSeconds(encoder, 2.1);
    ASSERT_EQ(packets.size(), 25);
    ASSERT_TRUE(packets[24].keyframe);

    FlvVideoDecoder decoder;
    QImage picture;
    // Truncated at every length, then random bytes behind a valid header.
    const QByteArray& key = packets[0].payload;
    for (int len : {1, 2, 3, 4, 5, 8, 13})
        decoder.decode(key.left(len), &picture);
    for (int part = 1; part < 16; ++part)
        decoder.decode(key.left(key.size() * part / 16), &picture);
    QRandomGenerator random(7);
    for (int i = 0; i < 200; ++i) {
        QByteArray junk(1 + random.bounded(400), Qt::Uninitialized);
        for (char& b : junk)
            b = char(random.bounded(256));
        junk[0] = char(i % 2 ? 0x12 : 0x22);
        decoder.decode(junk, &picture);
        junk[0] = char(0x17);
        decoder.decode(junk, &picture);
    }
    // An inter picture on top of garbage may look wrong; the key picture puts it right.
    decoder.decode(packets[23].payload, &picture);
    ASSERT_TRUE(decoder.decode(packets[24].payload, &picture)) << decoder.error().toStdString();
    ASSERT_EQ(picture.size(), QSize(640, 480));
    expectBars(picture, 40);
}

TEST(FlvVideoCodec, InformationFramesCarryNoPicture)
{
    FlvVideoDecoder decoder;
    QImage picture;
    EXPECT_TRUE(decoder.decode(QByteArray::fromHex("5200"), &picture));
    EXPECT_TRUE(picture.isNull());
}
