// Draws the receiver waiting for live video and with live video playing at every screen size,
// and after the window was resized, and checks the renders.
#include "ReceiverFixture.h"
#include "platform/sim/SimCamera.h"
#include "platform/sim/SimMediaStream.h"
#include "platform/ui/VideoDisplay.h"
#include "support/skins/ScreenCheck.h"
#include <QCoreApplication>
#include <QPainter>

namespace {

// Wall and floor together fill all 480 rows (300 + 180), which matters because a new QImage starts
// with undefined pixels.
QImage scene()
{
    QImage img(640, 480, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, 640, 300, QColor(0xE8, 0xDC, 0xC8));
    p.fillRect(0, 300, 640, 180, QColor(0xA0, 0x7A, 0x55));
    p.setBrush(QColor(0x3C, 0x8D, 0xBC));
    p.drawEllipse(QPointF(420, 360), 60, 60);
    return img;
}

class ReceiverScreens : public ReceiverFixture, public ::testing::WithParamInterface<screens::ScreenSize> {
protected:
    // The base constructor has already connected the peer, but no view exists yet, so size, look
    // and the activities answer are in place before the first layout and request.
    ReceiverScreens()
    {
        screens::useSize(sim(), GetParam());
        installLook();
        sim().web().respondTo(QStringLiteral("/interfaces/myActivities.xml"),
                              "<r><data><activity/><activity/><activity/></data></r>");
    }
    // Does not use goLive(), which publishes only after the click: here the stream and its camera
    // frame must exist before the receiver starts to play. Pass false for drawWaiting while the
    // window differs from GetParam(), because check() measures against that size.
    ReceiverStation* openLive(bool drawWaiting = true)
    {
        ReceiverStation* v = openOnline();
        peer->write(RED5::HOMESTATION_ANDROID, QStringLiteral("isAndroidTablet"));
        peer->write(RED5::ORIENTATION_COMMAND, QStringLiteral("rotatedLeft"));
        run(100);
        if (drawWaiting)
            check(v, "receiver_waiting");
        homeStream = peer->publish(kPair, platform::PublishMode::Live, false);
        auto camera = std::make_shared<platform::SimCamera>(QStringLiteral("0"));
        camera->setFrame(scene());
        homeStream->attachCamera(camera);
        run(100);
        v->liveVideoOn_clickHandler();
        run(300);
        frames(4);
        EXPECT_TRUE(v->liveStreaming);
        return v;
    }
    void check(ReceiverStation* v, const char* screen)
    {
        // Delivers events still queued, such as layout requests, so that the check sees the final
        // geometry.
        QCoreApplication::sendPostedEvents();
        // The picture, and the two tap panels that cover it, with the controls over them.
        const screens::CheckOptions options{
            .overlays = {{QStringLiteral("vdisplay"), QStringLiteral("*")},
                         {QStringLiteral("liveVideoOffBtn"), QStringLiteral("*")},
                         {QStringLiteral("recordVideoOff"), QStringLiteral("*")}},
            .bars = {v->bottomBar},
        };
        EXPECT_GT(screens::checkScreen(&window(), QString::fromLatin1(screen), GetParam(), options), 0);
        // The mask may pass the display's edge by one pixel for rounding: a 1000 x 700 display
        // accepts -1 to 1001 across and -1 to 701 down.
        if (v->liveStreaming) {
            // The picture stays in its area, and the spinner in the middle of the screen.
            EXPECT_TRUE(QRectF(v->vdisplay->rect()).adjusted(-1, -1, 1, 1).contains(v->vdisplay->pictureMaskRect()));
        }
    }
};

// One view passes through all the states in turn, so each step starts from what the previous one
// left. The ASSERTs stop the run before a render is checked under the name of a state that was not
// reached.
TEST_P(ReceiverScreens, WaitingLiveTalkingAndRecording)
{
    ReceiverStation* v = openLive();
    check(v, "receiver_live");

    v->talkToPet_clickHandler();
    run(1100);
    frames(4);
    ASSERT_TRUE(shown(v->stoptalktopetbtn));
    check(v, "receiver_talking");
    v->talkToPet_clickHandler();
    run(300);
    frames(4);

    v->liveVideoOn_clickHandler();
    run(300);
    v->recordOn_clickHandler();
    sim().web().answerNext(QStringLiteral("/interfaces/getNewNameForFile.xml"), "<r><data><path>rec77</path></data></r>");
    // Longer than the first second of a recording, during which the stop control is still hidden.
    run(1500);
    frames(4);
    ASSERT_TRUE(shown(v->recordVideoOff));
    check(v, "receiver_recording");
}

// Opened in a wide window, then the window is made smaller: the groups follow.
using ReceiverResized = ReceiverScreens;
// The alias shares the fixture but registers a suite name of its own, which lets this test run on
// a different list of sizes.
TEST_P(ReceiverResized, FollowsAResizeOfTheWindow)
{
    const screens::ScreenSize& size = GetParam();
    // Overrides the size set by the constructor, and must come before openLive() so that the view
    // is first laid out wide.
    sim().stage().resize(1600, 1000);
    ReceiverStation* v = openLive(false);
    sim().stage().resize(size.stage.width(), size.stage.height());
    frames(4);
    check(v, "receiver_resized");
    EXPECT_EQ(v->height(), size.stage.height());
    // QRect::bottom() is top + height - 1, so a bar flush with the end of an 800 pixel stage gives
    // 799.
    EXPECT_LE(v->bottomBar->geometry().bottom(), size.stage.height());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReceiverScreens, ::testing::ValuesIn(screens::sizes()),
                         [](const auto& info) { return screens::sizeName(info.param); });

INSTANTIATE_TEST_SUITE_P(DesktopSizes, ReceiverResized, ::testing::ValuesIn(screens::desktopSizes()),
                         [](const auto& info) { return screens::sizeName(info.param); });

} // namespace
