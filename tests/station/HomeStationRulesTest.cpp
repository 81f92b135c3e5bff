#include "station/ActivityDetector.h"
#include "station/HomeStationPicture.h"
#include <gtest/gtest.h>

namespace {

TEST(HomeStationRules, NoiseIsDueOnceLessThanASeventhOfASecondIsLeft)
{
    const struct {
        double now, since, detection;
        bool due;
    } cases[] = {
        {119849, 0.5, 120, false}, // 119.8485 s: 0.15 s left reads 0.2
        {119851.5, 0.5, 120, true},
        {200000, 0.5, 120, true},
        {1000, 1000, 0, true},     // detection time 0: the first frame
        {1000, 1000, 0.1, true},   // 0.1 s left reads 0.1
        {5000, -1, 0, false},      // quiet
        {5000, -2, 0, false},      // already registered
        {5000, 0.05, 0, false},    // below 0.1 counts as quiet
    };
    for (const auto& c : cases)
        EXPECT_EQ(ActivityDetector::due(c.now, c.since, c.detection), c.due)
            << c.now << " " << c.since << " " << c.detection;
}

TEST(HomeStationRules, BaseAngleByCameraDeviceMakerAndOrientation)
{
    const struct {
        const char* camera;
        bool tablet;
        const char* maker;
        const char* orientation;
        double angle;
    } cases[] = {
        {"1", false, "SAMSUNG", "default", -90}, {"1", false, "Pixel", "default", 90},
        {"1", true, "x", "default", -90},        {"1", true, "x", "upsideDown", -90},
        {"1", true, "x", "rotatedLeft", 0},      {"0", false, "samsung", "rotatedRight", 90},
        {"0", true, "x", "rotatedRight", 0},     {"0", true, "x", "default", 90},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HomeStationPicture::baseAngle(c.camera, c.tablet, c.maker, c.orientation), c.angle)
            << c.camera << " " << c.tablet << " " << c.maker << " " << c.orientation;
}

TEST(HomeStationRules, RotationValueOfAnActivity)
{
    EXPECT_EQ(HomeStationPicture::rotationValue(true, "default", "0", 0), 270);
    EXPECT_EQ(HomeStationPicture::rotationValue(true, "default", "0", 90), 360);
    EXPECT_EQ(HomeStationPicture::rotationValue(true, "rotatedRight", "1", 270), 810);
    EXPECT_EQ(HomeStationPicture::rotationValue(true, "upsideDown", "", 0), 450);
    EXPECT_EQ(HomeStationPicture::rotationValue(true, "rotatedLeft", "", 0), 0);
    EXPECT_EQ(HomeStationPicture::rotationValue(false, "default", "1", 180), 180);
}

TEST(HomeStationRules, OrientationCheckAndUpdate)
{
    // a phone lying flat reports "unknown" with an upright stage that does not turn: the check
    // keeps seeing "unknown" while the update stores and reports "default"
    EXPECT_EQ(HomeStationPicture::checkOrientation("unknown", true, false, 1080, 2220), "unknown");
    EXPECT_EQ(HomeStationPicture::updatedOrientation("unknown", false, 1080, 2220), "default");
    EXPECT_EQ(HomeStationPicture::checkOrientation("unknown", true, true, 2220, 1080), "rotatedLeft");
    EXPECT_EQ(HomeStationPicture::checkOrientation("rotatedRight", true, true, 1080, 2220), "default");
    EXPECT_EQ(HomeStationPicture::updatedOrientation("rotatedRight", false, 1080, 2220), "rotatedRight");
    EXPECT_EQ(HomeStationPicture::checkOrientation("default", false, true, 10, 20), "");
    EXPECT_FALSE(HomeStationPicture::reported("unknown"));
    EXPECT_TRUE(HomeStationPicture::reported("upsideDown"));
}

TEST(HomeStationRules, ZoomedSnapshotMovesItsBoxByTheCropTable)
{
    const double W = 600, H = 400, z = 3;
    const struct {
        double rotation, ret2;
        QPointF shift;
    } cases[] = {
        {90, 0, {480 * H / 10000 * z, 0}},  {90, 90, {480 * H / 10000 * z, 0}},
        {90, 180, {640 * W / 10000 * z, 0}}, {90, 270, {0, 0}},
        {180, 90, {640 * W / 10000 * z, 480 * H / 10000 * z}}, {180, 0, {0, 0}},
        {-90, 270, {0, 480 * H / 10000 * z}}, {-90, 90, {0, 0}}, {0, 0, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HomeStationPicture::cropShift(c.rotation, c.ret2, z, W, H), c.shift) << c.rotation << " " << c.ret2;
}

TEST(HomeStationRules, SnapshotIsFourFifthsAndTurnsWithADeviceWhoseScreenStaysPut)
{
    const QRectF b(10, 20, 500, 300);
    auto plain = HomeStationPicture::snapshot(b, false, "rotatedLeft");
    EXPECT_EQ(plain.size, QSize(400, 240));
    EXPECT_EQ(plain.transform.map(QPointF(10, 20)), QPointF(0, 0));
    EXPECT_EQ(plain.transform.map(QPointF(510, 320)), QPointF(400, 240));

    auto left = HomeStationPicture::snapshot(b, true, "rotatedLeft");
    EXPECT_EQ(left.size, QSize(240, 400)) << "the width is 0.8 of the picture's height";
    EXPECT_EQ(left.transform.map(QPointF(10, 20)), QPointF(0, 400));
    EXPECT_EQ(left.transform.map(QPointF(510, 20)), QPointF(0, 0));

    auto right = HomeStationPicture::snapshot(b, true, "rotatedRight");
    EXPECT_EQ(right.size, QSize(240, 400));
    EXPECT_EQ(right.transform.map(QPointF(10, 20)), QPointF(240, 0));

    EXPECT_TRUE(HomeStationPicture::snapshot(QRectF(0, 0, qQNaN(), 10), false, "default").size.isEmpty());
}

} // namespace
