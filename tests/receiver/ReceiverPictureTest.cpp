// The receiver's picture: its turn by kind, side and orientation, the user's correction, its
// scale and place in the video area, and the zoom steps the home station mirrors.
#include "ReceiverFixture.h"
#include <QVector>
#include <algorithm>

namespace {

class ReceiverPicture : public ReceiverFixture {
protected:
    enum Kind { AndroidPhone, AndroidTablet, ApplePhone, AppleTablet, Desktop, None };
    enum Side { Front, Back, NoSide };
    static void setKind(ReceiverStation* v, Kind k, Side s)
    {
        v->androidHomestationPhone = k == AndroidPhone;
        v->androidHomestationTablet = k == AndroidTablet;
        v->appleHomestationPhone = k == ApplePhone;
        v->appleHomestationTablet = k == AppleTablet;
        v->desktopHomestation = k == Desktop;
        v->androidHomestationFrontCam = s == Front;
        v->androidHomestationBackCam = s == Back;
    }
    // The peer as a home station: resets the zoom slot it has read.
    void peerReadsZoom()
    {
        peer->onSync = [this](const platform::SlotMap& all) {
            if (platform::holdsValue(all.value(RED5::ZOOMEND_NUMBER)))
                peer->reset(RED5::ZOOMEND_NUMBER);
        };
    }
};

TEST_F(ReceiverPicture, TheTurnFollowsKindSideAndOrientation)
{
    struct Case {
        const char* name;
        Kind kind;
        Side side;
        double turns[4]; // default, upsideDown, rotatedLeft, rotatedRight
    };
    const Case cases[] = {
        {"Android phone, front", AndroidPhone, Front, {90, -90, 180, 0}},
        {"Android phone, back", AndroidPhone, Back, {90, -90, 0, 180}},
        {"Android phone, no side", AndroidPhone, NoSide, {90, 90, 0, 0}},
        {"Android tablet, front", AndroidTablet, Front, {-90, -90, 0, 0}},
        {"Android tablet, back", AndroidTablet, Back, {90, 90, 0, 0}},
        {"Apple phone", ApplePhone, NoSide, {90, -90, 0, 180}},
        {"Apple tablet", AppleTablet, Front, {90, 90, 0, 0}},
        {"desktop", Desktop, NoSide, {0, 0, 0, 0}},
        {"no kind known", None, NoSide, {0, 90, 0, 0}},
    };
    const QString orientations[] = {QStringLiteral("default"), QStringLiteral("upsideDown"),
                                    QStringLiteral("rotatedLeft"), QStringLiteral("rotatedRight")};
    ReceiverStation* v = open();
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(orientations[i].toStdString());
            setKind(v, c.kind, c.side);
            v->rot3 = 0;
            v->centerVideoDisplay(); // decides whether a kind is known
            v->changerotation(orientations[i]);
            EXPECT_EQ(v->vdisplay->rotation(), c.turns[i]);
        }
    }
}

TEST_F(ReceiverPicture, WhileNoKindIsKnownTheFirstPlacementStillTurnsDefaultTo90)
{
    ReceiverStation* v = open();
    setKind(v, AndroidPhone, Back);
    v->centerVideoDisplay();
    setKind(v, None, NoSide); // forgotten while the home station was away
    v->changerotation(QStringLiteral("default"));
    EXPECT_EQ(v->vdisplay->rotation(), 90);
    EXPECT_TRUE(v->noDeviceDetected);
    v->changerotation(QStringLiteral("default"));
    EXPECT_EQ(v->vdisplay->rotation(), 0);
}

TEST_F(ReceiverPicture, TheRotationControlCyclesThroughItsCorrections)
{
    struct Case {
        const char* name;
        Kind kind;
        Side side;
        const char* orientation;
        QVector<double> turns; // before any tap, then after each tap
    };
    const Case cases[] = {
        {"Android phone, back camera", AndroidPhone, Back, "rotatedRight", {180, 0, 180}},
        {"Android tablet, front camera", AndroidTablet, Front, "default", {-90, 90, -90}},
        {"no kind known", None, NoSide, "upsideDown", {90, 180, -90, 0, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReceiverStation* v = open();
        setKind(v, c.kind, c.side);
        v->centerVideoDisplay();
        v->changerotation(QLatin1String(c.orientation));
        EXPECT_EQ(v->vdisplay->rotation(), c.turns[0]);
        for (int tap = 1; tap < c.turns.size(); ++tap) {
            SCOPED_TRACE(tap);
            v->rotation_clickHandler();
            v->changerotation(QLatin1String(c.orientation)); // the sync the tap's write brings about
            EXPECT_EQ(v->vdisplay->rotation(), c.turns[tap]);
        }
        EXPECT_TRUE(hasEvent(QStringLiteral("ReceiverVidRot")));
    }
}

TEST_F(ReceiverPicture, ThePictureIsScaledToTheAreaCentredAndZoomedFromItsOrigin)
{
    ReceiverStation* v = open();
    setKind(v, Desktop, NoSide);
    v->vdisplay->setRotation(0);
    v->vdisplay->resize(1000, 700);
    v->centerVideoDisplay();
    EXPECT_NEAR(v->vdisplay->scaleX(), 1.44375, 1e-9);
    EXPECT_NEAR(v->videoMaskWidth, 924, 1e-6);
    EXPECT_NEAR(v->videoMaskHeight, 693, 1e-6);
    const QRectF bounds = v->vdisplay->pictureBounds();
    EXPECT_NEAR(bounds.left(), 38, 1e-6);
    EXPECT_NEAR(bounds.top(), 3.5, 1e-6);

    v->zoomEnd = 4;
    v->zoomInStatus = true;
    v->centerVideoDisplay();
    EXPECT_NEAR(v->vdisplay->scaleX(), 1.44375 + 0.3696, 1e-9);
    EXPECT_NEAR(v->vdisplay->scaleY(), 1.44375 + 0.2772, 1e-9);
    v->videoZoomMask();
    EXPECT_TRUE(v->vdisplay->hasPictureMask());
    EXPECT_NEAR(v->vdisplay->pictureMaskRect().width(), 924, 1e-6);
    EXPECT_NEAR(v->vdisplay->pictureMaskRect().left(), 38, 1e-6);
}

// The area has no size of its own while it is hidden; the placement must follow it when it is
// shown and laid out, without waiting for an orientation from the home station.
TEST_F(ReceiverPicture, ThePictureFillsItsAreaOnceTheAreaIsShownAndWheneverItsSizeChanges)
{
    useScreen(false, {1080, 1776});
    ReceiverStation* v = openOnline();
    const auto fillsTheArea = [v] {
        const QSizeF area = v->vdisplay->size();
        const QRectF bounds = v->vdisplay->pictureBounds();
        EXPECT_GT(area.width(), 500);
        EXPECT_NEAR(std::max(bounds.width() / area.width(), bounds.height() / area.height()), 0.99, 1e-6);
        EXPECT_NEAR(bounds.center().x(), area.width() / 2, 1e-6);
        EXPECT_NEAR(bounds.center().y(), area.height() / 2, 1e-6);
    };
    ASSERT_FALSE(platform::holdsValue(slotValue(RED5::ORIENTATION_COMMAND)));
    goLive(v);
    frames(2);
    ASSERT_TRUE(v->vdisplay->isVisible());
    {
        SCOPED_TRACE("shown for live video");
        fillsTheArea();
    }
    v->videoGroup->setFixedHeight(v->videoGroup->height() / 2);
    layoutPass();
    {
        SCOPED_TRACE("the area made smaller");
        fillsTheArea();
    }
}

TEST_F(ReceiverPicture, ZoomStepsGoToTheHomeStationAndShowTheirText)
{
    ReceiverStation* v = openOnline();
    goLive(v);
    peerReadsZoom();
    run(100);
    const int before = writesOf(RED5::ZOOMEND_NUMBER).size();
    for (int i = 0; i < 3; ++i) {
        v->zoomIn_clickHandler();
        run(50);
    }
    EXPECT_EQ(v->zoomEndText->text(), QStringLiteral(": 3x / 8x"));
    v->zoomOut_clickHandler();
    run(50);
    EXPECT_EQ(v->zoomEndText->text(), QStringLiteral(" 2x /8x"));
    QVariantList written;
    for (const QVariant& w : writesOf(RED5::ZOOMEND_NUMBER).mid(before))
        if (w.isValid())
            written << w;
    EXPECT_EQ(written, (QVariantList{1.0, 2.0, 3.0, -2.0}));

    for (int i = 0; i < 8; ++i)
        v->zoomIn_clickHandler();
    EXPECT_EQ(v->zoomEnd, 8);
    EXPECT_FALSE(shown(v->zoominbtn));
    for (int i = 0; i < 8; ++i)
        v->zoomOut_clickHandler();
    EXPECT_EQ(ReceiverStation::opacity(v->zoomoutbtn), 0.3);
    run(50);
    const int zeros = writesOf(RED5::ZOOMEND_NUMBER).count(QVariant(0.0));
    v->zoomOut_clickHandler(); // at step 0: 0 again
    run(50);
    EXPECT_EQ(writesOf(RED5::ZOOMEND_NUMBER).count(QVariant(0.0)), zeros + 1);
    EXPECT_TRUE(shown(v->zoominbtn));
}

} // namespace

namespace {

// The frames are looked up by name at every placement: a name without its picture leaves the
// picture unframed without any other sign.
TEST_F(ReceiverPicture, EveryDeviceShapeAndLanguageFindsItsFramePictures)
{
    const char* languages[] = {"en_US", "de_DE", "fr_FR", "es_ES", "pt_BR", "it_IT"};
    ReceiverStation* v = open();
    for (bool tablet : {false, true}) {
        useDevice(tablet);
        for (const char* language : languages) {
            for (double turn : {0.0, 90.0}) {
                SCOPED_TRACE(std::string(tablet ? "tablet " : "phone ") + language + (turn ? " portrait" : " landscape"));
                GLOB::setLanguage(QLatin1String(language));
                v->videoFrame01 = v->videoFrameRec01 = QPixmap();
                v->vdisplay->setRotation(turn);
                v->centerVideoDisplay();
                EXPECT_FALSE(v->videoFrame.isNull());
                EXPECT_FALSE(v->videoFrameRec.isNull());
                EXPECT_EQ(v->videoFrame01.isNull(), tablet);
                EXPECT_EQ(v->videoFrameRec01.isNull(), tablet);
                // the frame is as the picture is: wider than high for a picture turned 0
                EXPECT_EQ(v->videoFrame.width() > v->videoFrame.height(), turn == 0);
            }
        }
    }
}

} // namespace

namespace {

// The bars and the video area take their share of the view's height by orientation, device class
// and, on a phone, the screen's height in pixels.
TEST_F(ReceiverPicture, TheBarsAndTheVideoAreaTakeTheirShareOfTheHeight)
{
    struct Case {
        const char* name;
        bool tablet;
        QSize stage;
        int screenHeight;
        int dpi;
        double bar, bottom, desktop, video, label;
    };
    const Case cases[] = {
        {"phone below 2220", false, {1080, 2000}, 2000, 480, 8, 8, 8, 84, 1},
        {"phone 2220", false, {1080, 2220}, 2220, 480, 8, 8.8, 8, 80, 1},
        {"phone 2960", false, {1440, 2960}, 2960, 560, 8, 12, 8, 80, 1.1},
        // The top bars as high as the skin's own in landscape, so that the desktop-quality group
        // fits in them and the picture starts below the skin's bar.
        {"phone turned", false, {2220, 1080}, 2220, 480, 11.2, 8.8, 11.2, 80, 1},
        {"tablet portrait", true, {1600, 2560}, 2560, 320, 8, 8, 8, 84, 1},
        {"tablet landscape", true, {2560, 1600}, 1600, 320, 11.2, 11.2, 11.2, 77.6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useScreen(c.tablet, c.stage);
        sim().device().values().displayHeightPx = c.screenHeight;
        sim().device().values().densityDpi = c.dpi;
        ASSERT_EQ(GLOB::getIstablet(), c.tablet);
        ReceiverStation* v = open();
        const double h = v->height();
        ASSERT_GT(h, 0);
        const auto share = [h](const QWidget* w) { return 100.0 * w->height() / h; };
        EXPECT_NEAR(share(v->vgroupHeight), c.bar, 0.1);
        EXPECT_NEAR(share(v->zoomButtons), c.bar, 0.1);
        EXPECT_NEAR(share(v->bottomBar), c.bottom, 0.1);
        EXPECT_NEAR(share(v->desktophqgroup), c.desktop, 0.1);
        EXPECT_NEAR(share(v->videoGroup), c.video, 0.1);
        EXPECT_NEAR(share(v->liveVideoOffBtn), c.video, 0.1);
        EXPECT_NEAR(share(v->buttonHeight), c.bottom * c.label, 0.1);
        EXPECT_NEAR(v->liveVideoOnBtn->width(), v->width() * (c.tablet ? 0.75 : 0.9), 1);
    }
}

} // namespace
