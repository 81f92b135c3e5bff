/*
 * Tests the widget that shows a camera picture turned, scaled, positioned and masked. Geometry is
 * checked by numbers against a 640 by 480 picture, and drawing by rendering to an image and
 * sampling single pixels. The display listens to its camera through frameChanged, so several tests
 * also follow that link: new frames arrive by themselves, and detaching or destroying the display
 * must remove the listener.
 */
#include "support/SimFixture.h"
#include "platform/sim/SimCamera.h"
#include "platform/ui/VideoDisplay.h"
#include <QColor>
#include <QPainter>
#include <cmath>

namespace {

class VideoDisplayTest : public SimFixture {
protected:
    // Larger than the 640 by 480 picture, so that renderAll() also has an area outside it where
    // the background fill can be sampled.
    VideoDisplayTest() { display.resize(800, 600); }

    std::shared_ptr<platform::SimCamera> camera(int index) { return sim().cameras().simCamera(index); }

    // A camera picture whose four quadrants have their own colours, so turns and crops show.
    static QImage quadrants()
    {
        QImage image(640, 480, QImage::Format_RGB32);
        QPainter p(&image);
        p.fillRect(0, 0, 320, 240, Qt::red);
        p.fillRect(320, 0, 320, 240, Qt::green);
        p.fillRect(0, 240, 320, 240, Qt::blue);
        p.fillRect(320, 240, 320, 240, Qt::yellow);
        return image;
    }

    // The identity transform makes image coordinates equal to display coordinates, which is why
    // the tests can name pixels directly.
    QImage renderAll() const { return display.renderToImage(display.size(), QTransform()); }

    ui::VideoDisplay display;
};

TEST_F(VideoDisplayTest, RotationReadsBackNormalised)
{
    // Angles read back above -180 and up to 180 inclusive: -180 becomes 180, 270 becomes -90, and
    // 810 loses two full turns to become 90.
    const struct {
        double set;
        double read;
    } cases[] = {{0, 0}, {90, 90}, {180, 180}, {-180, 180}, {270, -90}, {360, 0}, {450, 90},
                 {-90, -90}, {-270, 90}, {540, 180}, {810, 90}};
    for (const auto& c : cases) {
        display.setRotation(c.set);
        EXPECT_DOUBLE_EQ(display.rotation(), c.read) << "set " << c.set;
        // Negative zero compares equal to 0, so the check above cannot notice it. Only the sign
        // bit shows whether a full turn such as 360 came back as -0.0.
        EXPECT_FALSE(display.rotation() == 0 && std::signbit(display.rotation())) << "set " << c.set;
    }
}

TEST_F(VideoDisplayTest, BoundsFollowTurnAboutTheOriginScaleAndPosition)
{
    // Scale is applied first, then the turn about the origin, then the position. In the fourth
    // case 640 by 480 becomes 320 by 120, the quarter turn makes it 120 wide and 320 high between
    // x = -120 and 0, and the position moves its left edge to 80.
    const struct {
        double rotation, sx, sy;
        QPointF pos;
        QRectF bounds;
    } cases[] = {
        {0, 1, 1, {0, 0}, {0, 0, 640, 480}},
        {0, 0.5, 2, {10, 20}, {10, 20, 320, 960}},
        // a quarter turn about the origin swings the picture to the left of it
        {90, 1, 1, {0, 0}, {-480, 0, 480, 640}},
        {90, 0.5, 0.25, {200, 0}, {80, 0, 120, 320}},
        {180, 1, 1, {640, 480}, {0, 0, 640, 480}},
        {-90, 1, 1, {0, 640}, {0, 0, 480, 640}},
    };
    for (const auto& c : cases) {
        display.setRotation(c.rotation);
        display.setScale(c.sx, c.sy);
        display.setPicturePos(c.pos);
        const QRectF b = display.pictureBounds();
        // The bounds of a turned picture pass through sines and cosines, so they are compared with
        // a tolerance, while the values that were merely set must read back exactly.
        EXPECT_NEAR(b.x(), c.bounds.x(), 1e-9) << c.rotation;
        EXPECT_NEAR(b.y(), c.bounds.y(), 1e-9) << c.rotation;
        EXPECT_NEAR(b.width(), c.bounds.width(), 1e-9) << c.rotation;
        EXPECT_NEAR(b.height(), c.bounds.height(), 1e-9) << c.rotation;
        EXPECT_NEAR(display.displayedWidth(), c.bounds.width(), 1e-9);
        EXPECT_NEAR(display.displayedHeight(), c.bounds.height(), 1e-9);
        EXPECT_DOUBLE_EQ(display.scaleX(), c.sx);
        EXPECT_DOUBLE_EQ(display.scaleY(), c.sy);
        EXPECT_EQ(display.picturePos(), c.pos);
    }
}

TEST_F(VideoDisplayTest, DisplayedSizeSetsTheScalesAlongTheTurnedAxes)
{
    display.setRotation(90);
    // At a quarter turn the displayed width runs along the source's height. 240 / 480 gives scaleY
    // 0.5 and 640 / 640 gives scaleX 1; without the swap the scales would be 0.375 and 1.33.
    display.setDisplayedSize(240, 640);
    EXPECT_DOUBLE_EQ(display.scaleX(), 1.0);
    EXPECT_DOUBLE_EQ(display.scaleY(), 0.5);
    EXPECT_NEAR(display.displayedWidth(), 240, 1e-9);
    EXPECT_NEAR(display.displayedHeight(), 640, 1e-9);

    display.setRotation(0);
    display.setDisplayedSize(320, 960);
    EXPECT_DOUBLE_EQ(display.scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(display.scaleY(), 2.0);
}

TEST_F(VideoDisplayTest, ShowsTheAttachedCameraAndNothingOnceDetached)
{
    auto cam = camera(0);
    cam->setFrame(quadrants());
    display.attachCamera(cam);
    QImage image = renderAll();
    // This format does not premultiply, so a pixel with alpha 0 can keep its red. The tests
    // therefore compare the raw value 0x00FF0000 through pixel() to recognise the fill.
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(630, 470), QColor(Qt::yellow));
    // outside the picture the fill shows: transparent red
    EXPECT_EQ(image.pixel(700, 550), 0x00FF0000u);

    // a new camera picture reaches the display without another attach
    QImage plain(640, 480, QImage::Format_RGB32);
    plain.fill(Qt::white);
    cam->setFrame(plain);
    EXPECT_EQ(renderAll().pixelColor(10, 10), QColor(Qt::white));

    // Attaching null detaches: the picture disappears at once and the listener goes with it, as
    // the empty frameChanged list shows at the end.
    display.attachCamera(nullptr);
    EXPECT_EQ(renderAll().pixel(10, 10), 0x00FF0000u);
    // the detached camera no longer drives the display
    cam->setFrame(quadrants());
    EXPECT_EQ(renderAll().pixel(10, 10), 0x00FF0000u);
    EXPECT_EQ(cam->frameChanged.size(), 0u);
}

TEST_F(VideoDisplayTest, StretchesASourceOfAnotherSizeOverThePicture)
{
    auto cam = camera(1); // a plain picture of 160 by 120 until its mode is set
    display.attachCamera(cam);
    const QImage image = renderAll();
    // Close to the lower right corner of the 640 by 480 area. A 160 by 120 source reaches it only
    // when stretched four times both ways, and the next sample, just outside the area, must still
    // be fill.
    EXPECT_EQ(image.pixelColor(635, 475), QColor(40, 90, 200));
    EXPECT_EQ(image.pixel(645, 485), 0x00FF0000u);
}

TEST_F(VideoDisplayTest, MaskClipsThePictureAndIsReplacedAndRemoved)
{
    auto cam = camera(0);
    cam->setFrame(quadrants());
    display.attachCamera(cam);

    // Covers x from 100 to 300 and y from 100 to 200, so (150, 150) is inside, while (50, 50) and
    // (350, 150) lie outside.
    display.setPictureMask(QRectF(100, 100, 200, 100));
    EXPECT_TRUE(display.hasPictureMask());
    QImage image = renderAll();
    EXPECT_EQ(image.pixel(50, 50), 0x00FF0000u);
    EXPECT_EQ(image.pixelColor(150, 150), QColor(Qt::red));
    EXPECT_EQ(image.pixel(350, 150), 0x00FF0000u);

    // The new area starts at (300, 200). The point (150, 150), visible a moment ago, must now be
    // clear, which fails if masks add up. (350, 250) lies in the yellow quadrant.
    display.setPictureMask(QRectF(300, 200, 100, 100));
    image = renderAll();
    EXPECT_EQ(image.pixel(150, 150), 0x00FF0000u) << "the earlier mask is gone";
    EXPECT_EQ(image.pixelColor(350, 250), QColor(Qt::yellow));

    display.clearPictureMask();
    EXPECT_FALSE(display.hasPictureMask());
    EXPECT_EQ(renderAll().pixelColor(50, 50), QColor(Qt::red));
}

TEST_F(VideoDisplayTest, RoundedMaskCutsTheCorners)
{
    display.attachCamera(camera(0));
    // The corner is an arc of radius 55 about (55, 55). The point (2, 2) is about 75 away from
    // that centre and is cut off, while (60, 2) is already past the corner on the straight top
    // edge and stays.
    display.setPictureMask(QRectF(0, 0, 400, 300), 55);
    const QImage image = renderAll();
    EXPECT_EQ(image.pixel(2, 2), 0x00FF0000u);
    EXPECT_EQ(image.pixelColor(60, 2), QColor(200, 90, 40));
    EXPECT_EQ(image.pixelColor(200, 150), QColor(200, 90, 40));
}

TEST_F(VideoDisplayTest, RendersThroughTheTransformAlsoWhileHiddenAndLeavesTheFrameOut)
{
    auto cam = camera(0);
    cam->setFrame(quadrants());
    display.attachCamera(cam);
    QPixmap frame(64, 48);
    frame.fill(Qt::black);
    display.setFramePicture(frame);
    // Rendering must not depend on the widget being visible, since it draws into an image of its
    // own.
    display.hide();

    // a quarter turn to the left and a scale of one half: the top-right (green) quadrant of the
    // picture ends in the top-left corner of the picture made
    QTransform t;
    // Qt applies these to a point in reverse order: scale, turn, then move. The picture's
    // top-right corner (640, 0) becomes (320, 0), then (0, -320), and the translation brings it to
    // (0, 0). Without the translation the whole picture would lie above the image.
    t.translate(0, 320);
    t.rotate(-90);
    t.scale(0.5, 0.5);
    const QImage image = display.renderToImage(QSize(240, 320), t);
    ASSERT_EQ(image.size(), QSize(240, 320));
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(220, 20), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(20, 300), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(220, 300), QColor(Qt::blue));
}

TEST_F(VideoDisplayTest, EmptySizeGivesNoPicture)
{
    // One zero side is enough for a null image, so callers have to test isNull() before using the
    // result.
    EXPECT_TRUE(display.renderToImage(QSize(0, 10), QTransform()).isNull());
}

TEST_F(VideoDisplayTest, HiddenDisplayKeepsItsRoomUntilTakenOutOfTheLayout)
{
    // The default keeps the space of a hidden display, so the widgets around it do not move;
    // setIncludeInLayout(false) gives that space up.
    EXPECT_TRUE(display.sizePolicy().retainSizeWhenHidden());
    display.setIncludeInLayout(false);
    EXPECT_FALSE(display.sizePolicy().retainSizeWhenHidden());
    display.setIncludeInLayout(true);
    EXPECT_TRUE(display.sizePolicy().retainSizeWhenHidden());
}

TEST_F(VideoDisplayTest, DisplayGoneBeforeItsSourceLeavesNoListener)
{
    auto cam = camera(0);
    {
        // The inner scope destroys the display while the camera lives on, the order in which a
        // listener left behind would be called on a dead object.
        ui::VideoDisplay other;
        other.attachCamera(cam);
        EXPECT_EQ(cam->frameChanged.size(), 1u);
    }
    EXPECT_EQ(cam->frameChanged.size(), 0u);
    cam->setFrame(quadrants()); // no call into the gone display
}

} // namespace
