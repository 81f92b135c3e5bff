// Which controls of the receiver view show in which state: every frame decides again from
// the home station's presence and what the picture is doing.
#include "ReceiverFixture.h"
#include "receiver/ReceiverConnect.h"
#include <functional>

namespace {

// Each test walks a table of cases on one fixture, so the simulated runtime, the peer and the
// static RED5 state carry over from one case to the next. That is why the loops wind a view down
// before the next one opens.
class ReceiverControlsByState : public ReceiverFixture {
protected:
    // Names come out in table order, and the comparison is between lists, so the expected lists
    // must keep that order too: "liveOff" before "talk". Since shown() reads only a control's own
    // hidden flag, a control inside a hidden parent still counts.
    QStringList shownControls(ReceiverStation* v)
    {
        const QList<QPair<const char*, QWidget*>> controls{
            {"menu", v->topmenue},          {"liveOn", v->liveVideoOnBtn},      {"autosound", v->autosoundgroup},
            {"activities", v->activityReport}, {"liveOff", v->liveVideoOffBtn}, {"talk", v->talktopetbtn},
            {"stopTalk", v->stoptalktopetbtn}, {"snapshot", v->takesnapshotbtn}, {"recordOn", v->recordVideoOn},
            {"recordOff", v->recordVideoOff},
        };
        QStringList names;
        for (const auto& [name, w] : controls)
            if (shown(w))
                names << QLatin1String(name);
        return names;
    }
    // Recording starts once the request for a file name is answered, so the click has to come
    // first. A failed ASSERT leaves only this helper, and the calling test runs on.
    void startRecording(ReceiverStation* v)
    {
        v->recordOn_clickHandler();
        ASSERT_TRUE(sim().web().answerNext(QStringLiteral("/interfaces/getNewNameForFile.xml"),
                                           "<r><data><path>rec77</path></data></r>"));
        run(20);
        frames(1);
    }
};

TEST_F(ReceiverControlsByState, EachStateShowsItsControls)
{
    struct Case {
        const char* name;
        std::function<void(ReceiverStation*)> reach;
        QStringList shown;
    };
    const Case cases[] = {
        {"home station online", [](ReceiverStation*) {},
         {"menu", "liveOn", "autosound", "activities"}},
        {"live video", [this](ReceiverStation* v) { goLive(v); frames(1); },
         {"menu", "liveOff", "talk", "snapshot", "recordOn"}},
        {"talking to the pet",
         [this](ReceiverStation* v) {
             goLive(v);
             v->talkToPet_clickHandler();
             run(1100);
             frames(1);
         },
         {"menu", "liveOff", "stopTalk"}},
        {"recording, its first second", [this](ReceiverStation* v) { startRecording(v); },
         {"menu"}},
        {"recording",
         [this](ReceiverStation* v) {
             // startRecording() ends about 20 ms in, when only the menu shows; another 1100 ms
             // passes the first second, after which the stop control appears.
             startRecording(v);
             run(1100);
             frames(1);
         },
         {"menu", "recordOff"}},
        {"home station gone",
         [this](ReceiverStation*) {
             // The peer now leaves presence questions unanswered. The wait is bounded at 100 steps
             // of 50 ms, so a flag that never falls fails the comparison instead of hanging.
             homeOnline = false;
             for (int i = 0; i < 100 && RED5::isPublisherOnline; ++i)
                 run(50);
             frames(1);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The "gone" case clears this flag; without setting it again, a case placed after that one
        // would wait in vain for its home station.
        homeOnline = true;
        ReceiverStation* v = openOnline();
        c.reach(v);
        EXPECT_EQ(shownControls(v), c.shown);
        v->liveVideoOff_clickHandler();
        run(2500);
        ReceiverConnect::reset();
    }
}

TEST_F(ReceiverControlsByState, TheRotationControlShowsForTheKindsWhosePictureMayNeedIt)
{
    struct Case {
        const char* kind; // null: none named
        bool live, recording;
    };
    // With no kind named, the control shows in live video but goes when recording starts; the
    // Android kinds keep it in both.
    const Case cases[] = {
        {"isAndroidPhone", true, true},          {"isAndroidTablet", true, true},
        {"isDesktopHomeStation", false, false}, {"isApplePhone", false, false},
        {nullptr, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind ? c.kind : "no kind");
        ReceiverStation* v = openOnline();
        // A home station reports its orientation as it starts, so every change places the picture.
        peer->write(RED5::ORIENTATION_COMMAND, QStringLiteral("default"));
        if (c.kind)
            peer->write(RED5::HOMESTATION_ANDROID, QLatin1String(c.kind));
        run(20);
        goLive(v);
        ASSERT_TRUE(v->liveStreaming);
        EXPECT_EQ(shown(v->changerotationbtn), c.live);
        startRecording(v);
        EXPECT_EQ(shown(v->changerotationbtn), c.recording);
        run(1100);
        v->liveVideoOff_clickHandler();
        run(2500);
        ReceiverConnect::reset();
    }
}

} // namespace
