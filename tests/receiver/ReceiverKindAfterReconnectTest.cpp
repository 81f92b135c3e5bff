// What the receiver knew of its home station's device must not outlive the home station going
// offline: a station that comes back, maybe another device of the pair, is judged afresh.
#include "ReceiverFixture.h"

namespace {

class ReceiverKindAfterReconnect : public ReceiverFixture {
protected:
    // A first visit of a station that names neither its kind nor its orientation, with the
    // picture placed again when the screen turns, and live video shown.
    ReceiverStation* visitOfNoKnownKind()
    {
        ReceiverStation* v = openOnline();
        sim().stage().turnScreen();
        frames(2);
        goLive(v);
        EXPECT_TRUE(v->liveStreaming);
        EXPECT_TRUE(shown(v->changerotationbtn)) << "a station of no known kind gets the rotation control";
        v->liveVideoOff_clickHandler();
        run(300);
        frames(1);
        return v;
    }
    void goAwayAndReturn()
    {
        homeOnline = false;
        for (int i = 0; i < 100 && RED5::isPublisherOnline; ++i)
            run(50);
        frames(1);
        homeOnline = true;
        waitOnline();
    }
};

TEST_F(ReceiverKindAfterReconnect, TheRotationControlFollowsTheKindTheStationNamesAfterItsReturn)
{
    struct Case {
        const char* kind;
        bool rotation;
    };
    const Case cases[] = {{"isDesktopHomeStation", false}, {"isApplePhone", false}, {"isAndroidPhone", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ReceiverStation* v = visitOfNoKnownKind();
        goAwayAndReturn();
        peer->write(RED5::HOMESTATION_ANDROID, QLatin1String(c.kind));
        run(20);
        goLive(v);
        ASSERT_TRUE(v->liveStreaming);
        EXPECT_EQ(shown(v->changerotationbtn), c.rotation);
        v->liveVideoOff_clickHandler();
        run(300);
    }
}

TEST_F(ReceiverKindAfterReconnect, TheFirstPlacementAfterTheReturnTurnsAsForAStationNotSeenBefore)
{
    ReceiverStation* v = visitOfNoKnownKind();
    goAwayAndReturn();
    peer->write(RED5::ORIENTATION_COMMAND, QStringLiteral("default"));
    run(20);
    EXPECT_EQ(v->vdisplay->rotation(), 90);
}

TEST_F(ReceiverKindAfterReconnect, TheEarlierStationsDeviceTurnsNoPictureOfTheReturnedOne)
{
    // An Android phone's front camera sends an upside-down picture turned the wrong way and a
    // desktop station's picture is never turned; a station that does not say it is one (a
    // device of neither class writes no kind, a camera chosen by name no side) gets the plain
    // turn of an upside-down picture.
    struct Case {
        const char* name;
        const char* kindBefore;
        const char* sideBefore; // null: not named
        const char* kindAfter;
    };
    const Case cases[] = {
        {"a phone's front camera, then nothing named", "isAndroidPhone", "frontCam", nullptr},
        {"a phone's front camera, then the kind named, the side not", "isAndroidPhone", "frontCam", "isAndroidPhone"},
        {"a desktop station, then nothing named", "isDesktopHomeStation", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReceiverStation* v = openOnline();
        peer->write(RED5::HOMESTATION_ANDROID, QLatin1String(c.kindBefore));
        if (c.sideBefore)
            peer->write(RED5::HOMESTATION_ANDROID_CAMERA, QLatin1String(c.sideBefore));
        run(20);
        goAwayAndReturn();
        if (c.kindAfter)
            peer->write(RED5::HOMESTATION_ANDROID, QLatin1String(c.kindAfter));
        peer->write(RED5::ORIENTATION_COMMAND, QStringLiteral("upsideDown"));
        run(20);
        EXPECT_EQ(v->vdisplay->rotation(), 90);
        peer->write(RED5::ORIENTATION_COMMAND, QVariant());
        run(20);
    }
}

} // namespace
