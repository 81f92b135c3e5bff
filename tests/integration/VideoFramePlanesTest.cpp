/*
 * Checks when framePlanes() can hand out a captured frame's own memory and when it returns null
 * planes. Synthetic frames carry their column number in the luma, so the first byte of a result
 * shows where the crop began, and the letters u and v show which chroma plane is which. The tests
 * also follow the frame's mapping, which has to last exactly as long as some planes are held.
 */
#include "platform/desktop/VideoFramePlanes.h"
#include <gtest/gtest.h>
#include <QVideoFrameFormat>

using namespace platform;

namespace {

// A captured frame whose luma holds its column (mod 256) and whose chroma says which it is.
struct Capture {
    QVideoFrameFormat::ColorRange range = QVideoFrameFormat::ColorRange_Video;
    bool mirrored = false;
    QVideoFrame::RotationAngle rotation = QVideoFrame::Rotation0;
};

// The frame is unmapped again before it is returned, so a mapping seen later in a test comes from
// framePlanes().
QVideoFrame capture(QVideoFrameFormat::PixelFormat pixelFormat, QSize size, const Capture& how = {})
{
    QVideoFrameFormat format(size, pixelFormat);
    format.setColorRange(how.range);
    format.setMirrored(how.mirrored);
    QVideoFrame frame(format);
    frame.setRotationAngle(how.rotation);
    EXPECT_TRUE(frame.map(QVideoFrame::WriteOnly));
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            frame.bits(0)[y * frame.bytesPerLine(0) + x] = uchar(x);
    // Chroma has half the luma's rows, rounded up: 480 rows give 240, and 5 would give 3.
    const int chromaRows = (size.height() + 1) / 2;
    if (pixelFormat == QVideoFrameFormat::Format_NV12) {
        // NV12 interleaves its chroma in one plane, so even offsets hold u and odd ones v.
        for (int i = 0; i < chromaRows * frame.bytesPerLine(1); ++i)
            frame.bits(1)[i] = i % 2 ? 'v' : 'u';
    } else if (frame.planeCount() == 3) {
        // YV12 stores V before U. Filling the planes in that order lets the test see that the
        // result always has U first.
        const bool yv12 = pixelFormat == QVideoFrameFormat::Format_YV12;
        memset(frame.bits(1), yv12 ? 'v' : 'u', size_t(chromaRows * frame.bytesPerLine(1)));
        memset(frame.bits(2), yv12 ? 'u' : 'v', size_t(chromaRows * frame.bytesPerLine(2)));
    }
    frame.unmap();
    return frame;
}

} // namespace

TEST(VideoFramePlanes, TakesTheFramesOwnPlanesCroppedToTheModesShape)
{
    using F = QVideoFrameFormat;
    struct Case {
        const char* what;
        F::PixelFormat format;
        QSize captured;
        QSize mode;
        QSize size;  // of the planes
        int firstColumn; // where the crop starts
    };
    // The crop keeps the captured resolution and takes only the mode's shape. For 1280x720 at 4:3
    // the width becomes 720 * 4 / 3 = 960 and the crop starts at (1280 - 960) / 2 = 160; for
    // 1920x1080 it is 1440 and 240. The taller frame loses rows, so its first column stays 0.
    const Case cases[] = {
        {"NV12 at the mode", F::Format_NV12, {640, 480}, {640, 480}, {640, 480}, 0},
        {"I420 wider than the mode's shape", F::Format_YUV420P, {1280, 720}, {640, 480}, {960, 720}, 160},
        {"YV12 taller than the mode's shape", F::Format_YV12, {640, 480}, {640, 360}, {640, 360}, 0},
        {"NV12 wide, small mode", F::Format_NV12, {1920, 1080}, {320, 240}, {1440, 1080}, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QVideoFrame frame = capture(c.format, c.captured);
        const VideoPlanes planes = framePlanes(frame, c.mode);
        ASSERT_FALSE(planes.isNull());
        EXPECT_EQ(planes.size, c.size);
        EXPECT_EQ(planes.data[0][0], uchar(c.firstColumn));
        // Reading the eighth pixel of the last row checks the stride as well as the start: a crop
        // from column 160 must show 167 there.
        EXPECT_EQ(planes.data[0][planes.stride[0] * (planes.size.height() - 1) + 7], uchar(c.firstColumn + 7));
        EXPECT_EQ(planes.data[1][0], 'u');
        if (planes.layout == VideoPlanes::Layout::Nv12)
            EXPECT_EQ(planes.data[1][1], 'v');
        else
            EXPECT_EQ(planes.data[2][0], 'v');
        // The memory stays the frame's, mapped while the planes are held.
        EXPECT_TRUE(frame.isMapped());
        // Dropping one copy must not unmap the frame while the other copy still holds it.
        VideoPlanes released = planes;
        released = {};
        EXPECT_TRUE(frame.isMapped());
    }
    const QVideoFrame frame = capture(F::Format_NV12, {640, 480});
    {
        const VideoPlanes planes = framePlanes(frame, {640, 480});
        EXPECT_TRUE(frame.isMapped());
    }
    // The last planes went with the inner scope, and the mapping with them.
    EXPECT_FALSE(frame.isMapped());
}

TEST(VideoFramePlanes, LeavesToThePictureWhatTheCodecCannotTakeAsItIs)
{
    using F = QVideoFrameFormat;
    struct Case {
        const char* what;
        F::PixelFormat format;
        Capture how;
    };
    // The first two are refused for their packed format. The others have layouts the test above
    // accepts, so each is refused for its one differing property.
    const Case cases[] = {
        {"packed RGB", F::Format_BGRA8888, {}},
        {"packed 4:2:2", F::Format_YUYV, {}},
        {"full range", F::Format_NV12, {F::ColorRange_Full}},
        {"mirrored", F::Format_YUV420P, {F::ColorRange_Video, true}},
        {"turned", F::Format_NV12, {F::ColorRange_Video, false, QVideoFrame::Rotation90}},
    };
    for (const Case& c : cases) {
        const QVideoFrame frame = capture(c.format, {640, 480}, c.how);
        EXPECT_TRUE(framePlanes(frame, {640, 480}).isNull()) << c.what;
        // A refusal must not leave the frame mapped behind it.
        EXPECT_FALSE(frame.isMapped()) << c.what;
    }
    EXPECT_TRUE(framePlanes(QVideoFrame(), {640, 480}).isNull());
}
