/*
 * Converts test pictures to planar video data and back, and cuts parts out of the planes. The
 * round trip runs for both chroma layouts and allows a small colour error per channel. The crop
 * test then checks the exact offsets into the original planes, because a crop is a view onto the
 * same memory with the same stride.
 */
#include "platform/VideoPlanes.h"
#include <gtest/gtest.h>
#include <QColor>
#include <QPainter>

using namespace platform;

namespace {

// Four flat quarters, so that the chroma shared by each two by two block is exact.
QImage quarters(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, width / 2, height / 2, QColor(200, 30, 40));
    // The right and lower quarters take the rest, width - width / 2, so that an odd size would
    // leave no unpainted column or row.
    p.fillRect(width / 2, 0, width - width / 2, height / 2, QColor(20, 180, 60));
    p.fillRect(0, height / 2, width / 2, height - height / 2, QColor(30, 60, 220));
    p.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, QColor(128, 128, 128));
    return image;
}

// Gives the largest difference in any single channel, not an average, so one wrong pixel is enough
// to fail. It walks over the size of a, so b must be at least as large; the callers assert equal
// sizes first.
int worstDistance(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

} // namespace

TEST(VideoPlanes, ComeBackAsThePictureTheyWereMadeOfInEitherLayout)
{
    for (const auto layout : {VideoPlanes::Layout::I420, VideoPlanes::Layout::Nv12}) {
        const QImage image = quarters(64, 48);
        const VideoPlanes planes = VideoPlanes::fromImage(image, layout);
        ASSERT_FALSE(planes.isNull());
        EXPECT_EQ(planes.size, QSize(64, 48));
        const QImage back = planes.toImage();
        ASSERT_EQ(back.size(), image.size());
        // Studio range costs a little precision, nothing more.
        EXPECT_LE(worstDistance(back, image), 3) << int(layout);
        // The quarter below the left one, cut out, is still its own colour.
        const QImage part = planes.cropped(QRect(4, 30, 20, 10)).toImage();
        // The cut covers x 4 to 23 and y 30 to 39, wholly inside the lower left quarter of the 64
        // by 48 picture, so a wrong row offset would bring in another colour.
        ASSERT_EQ(part.size(), QSize(20, 10));
        EXPECT_LE(worstDistance(part, image.copy(4, 30, 20, 10)), 3) << int(layout);
    }
}

TEST(VideoPlanes, CropsFromEvenCornersWithinThePicture)
{
    const VideoPlanes planes = VideoPlanes::fromImage(quarters(64, 48), VideoPlanes::Layout::Nv12);
    struct Case {
        QRect asked;
        QSize size; // null: nothing left
        int lumaOffset;
        int chromaOffset;
    };
    // Chroma is shared by blocks of two by two, so a crop must start on even coordinates. (3, 5)
    // moves back to (2, 4) while the far edges stay at 13 and 15, giving 11 by 11. With a stride
    // of 64 the luma offset is 4 * 64 + 2, and the interleaved chroma, at half the rows, starts at
    // 2 * 64 + 2.
    const Case cases[] = {
        {{0, 0, 64, 48}, {64, 48}, 0, 0},
        {{3, 5, 10, 10}, {11, 11}, 4 * 64 + 2, 2 * 64 + 2},  // odd corner: one more row and column
        {{60, 40, 20, 20}, {4, 8}, 40 * 64 + 60, 20 * 64 + 60}, // beyond the picture
        {{70, 0, 10, 10}, {}, 0, 0},
        {{0, 0, 0, 0}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        const VideoPlanes part = planes.cropped(c.asked);
        EXPECT_EQ(part.isNull(), c.size.isEmpty());
        if (c.size.isEmpty())
            continue;
        EXPECT_EQ(part.size, c.size);
        // Subtracting the pointers is meaningful only because the part points into the same
        // buffers; a crop that copied its data would fail here.
        EXPECT_EQ(part.data[0] - planes.data[0], c.lumaOffset);
        EXPECT_EQ(part.data[1] - planes.data[1], c.chromaOffset);
        EXPECT_EQ(part.stride[0], planes.stride[0]);
    }
}
