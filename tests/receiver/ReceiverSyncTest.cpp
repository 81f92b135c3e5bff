// What the receiver does with the home station's notifications in the shared object.
#include "ReceiverFixture.h"
#include "platform/sim/SimSoundOutput.h"
#include "platform/ui/PopUpManager.h"
#include "receiver/AlertFotoPopup.h"

namespace {

// The two counters differ in what they look at: fotoPopUps() counts the pop-ups open at the
// moment, barks() the sounds started so far. The first can fall again when a pop-up closes.
class ReceiverSync : public ReceiverFixture {
protected:
    int fotoPopUps()
    {
        int n = 0;
        // The list holds pop-ups of every kind. The cast gives null for those that are not an
        // AlertFotoPopup, so they are not counted.
        for (auto* p : ui::PopUpManager::openPopUps())
            if (qobject_cast<AlertFotoPopup*>(p))
                ++n;
        return n;
    }
    int barks()
    {
        int n = 0;
        for (const auto& s : sim().sound().started())
            if (s.resource.contains(QLatin1String("bark")))
                ++n;
        return n;
    }
};

TEST_F(ReceiverSync, ASnapshotOpensItsPopUpAndTheNewActivityBarksAndReloads)
{
    // The seconds are set to 30 to show that the label drops them: 21:07:30 reads as 21:07.
    sim().wallClock().set(QDateTime(QDate(2024, 5, 1), QTime(21, 7, 30)));
    ReceiverStation* v = openOnline();
    goLive(v);
    v->button1_clickHandler();
    EXPECT_EQ(slotValue(RED5::SNAPSHOT_COMMAND), QVariant(true));
    EXPECT_TRUE(GLOB::run.busy != nullptr);
    // Opening the view has already requested the list, so the reload is measured against this
    // count.
    const int lists = requests("/interfaces/myActivities.xml");

    // both in one change: the pop-up first, then the label, the bark and the reload
    const auto handler = RED5::soSyncCallback;
    RED5::soSyncCallback = [](const platform::SlotMap&) {}; // held until both have arrived
    peer->write(RED5::NEW_ACTIVITY_COMMAND, QStringLiteral(" - 17"));
    peer->write(RED5::LAST_SNAPSHOT_COMMAND, QStringLiteral("https://media.test/storage/17.jpg"));
    // Delivers both writes to the callback above without letting time pass. The real handler must
    // be put back only after this, or it would see them separately.
    sim().advance(0);
    RED5::soSyncCallback = handler;
    // Taken after the peer's writes and before the handler runs, so the search below covers only
    // what the handling itself added.
    const int historyBefore = int(server().history(kObject).size());
    handler(server().slotsOf(kObject));
    run(50);
    EXPECT_EQ(fotoPopUps(), 1);
    EXPECT_EQ(barks(), 1);
    // The first check ties the label to the bundle text, the second pins the English sentence, so
    // a changed bundle text cannot go unnoticed.
    EXPECT_EQ(v->statuslbl->text(), sim().strings().get(QStringLiteral("last_activity")) + QStringLiteral("21:07"));
    EXPECT_EQ(v->statuslbl->text(), QStringLiteral("Last activity: 21:07"));
    EXPECT_EQ(requests("/interfaces/myActivities.xml"), lists + 1);
    EXPECT_FALSE(slotValue(RED5::NEW_ACTIVITY_COMMAND).isValid());
    EXPECT_FALSE(slotValue(RED5::LAST_SNAPSHOT_COMMAND).isValid());
    // the snapshot is reset before the new activity, whose reload then covers the screen until
    // its list comes
    QStringList resets;
    const auto& history = server().history(kObject);
    // Keeps the entries that did not come from the peer, hold no value and belong to one of the
    // two slots. What else the view writes meanwhile, such as the sync slot of each frame, would
    // otherwise mix into the order.
    for (int i = historyBefore; i < history.size(); ++i)
        if (history[i].connection != peerConnection && !platform::holdsValue(history[i].value)
            && (history[i].slot == RED5::NEW_ACTIVITY_COMMAND || history[i].slot == RED5::LAST_SNAPSHOT_COMMAND))
            resets << history[i].slot;
    EXPECT_EQ(resets, (QStringList{RED5::LAST_SNAPSHOT_COMMAND, RED5::NEW_ACTIVITY_COMMAND}));
    EXPECT_TRUE(GLOB::run.busy != nullptr);
    // The screen stays covered until this answer. It holds two activities, so the label must end
    // in ": 2" whatever prefix the language gives it.
    sim().web().answerNext(QStringLiteral("/interfaces/myActivities.xml"),
                           "<r><data><activity/><activity/></data></r>");
    EXPECT_FALSE(GLOB::run.busy);
    EXPECT_TRUE(v->activitieslbl->text().endsWith(QStringLiteral(": 2")));
}

// Hour and minute are both below ten here, so a label without padding would read 9:5 instead of
// 09:05.
TEST_F(ReceiverSync, TheLastActivityTimeHasTwoDigitsEach)
{
    sim().wallClock().set(QDateTime(QDate(2024, 5, 1), QTime(9, 5, 0)));
    ReceiverStation* v = openOnline();
    peer->write(RED5::NEW_ACTIVITY_COMMAND, QStringLiteral(" - 3"));
    run(50);
    EXPECT_EQ(v->statuslbl->text(), sim().strings().get(QStringLiteral("last_activity")) + QStringLiteral("09:05"));
}

// The three desktop values share one flag and differ only in the screen they report. An unknown
// value sets no flag, yet its slot is reset like the others.
TEST_F(ReceiverSync, TheHomeStationKindSetsOneFlagAndItsScreenName)
{
    struct Case {
        const char* value;
        // A pointer to member, so one loop can compare each flag of the view with the one the case
        // expects.
        bool ReceiverStation::*flag; // null: no flag
        const char* screen;
    };
    const Case cases[] = {
        {"isAndroidTablet", &ReceiverStation::androidHomestationTablet, "VerUzor_AndroidTablet"},
        {"isAndroidPhone", &ReceiverStation::androidHomestationPhone, "VerUzor_AndroidPhone"},
        {"isAppleTablet", &ReceiverStation::appleHomestationTablet, "VerUzor_iPad"},
        {"isApplePhone", &ReceiverStation::appleHomestationPhone, "VerUzor_iPhone"},
        {"isDesktopHomeStation", &ReceiverStation::desktopHomestation, "VerUzor_Desktop"},
        {"isDesktopHomeStationMac", &ReceiverStation::desktopHomestation, "VerUzor_Mac"},
        {"isDesktopHomeStationWin", &ReceiverStation::desktopHomestation, "VerUzor_Win"},
        {"isToaster", nullptr, nullptr},
    };
    ReceiverStation* v = openOnline();
    bool ReceiverStation::*all[] = {&ReceiverStation::androidHomestationTablet, &ReceiverStation::androidHomestationPhone,
                                    &ReceiverStation::appleHomestationTablet, &ReceiverStation::appleHomestationPhone,
                                    &ReceiverStation::desktopHomestation};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // One view serves all the cases, so the flags of the case before are cleared here.
        // Otherwise a flag left over would look like a second one being set.
        for (auto f : all)
            v->*f = false;
        // Drops the earlier reports, so a screen name can only come from the write below.
        sim().analytics().clear();
        peer->write(RED5::HOMESTATION_ANDROID, QLatin1String(c.value));
        run(20);
        // Checks the flags that must stay false as well as the one that must be set. With a null
        // flag the comparison is false for each of the five, so none may be set.
        for (auto f : all)
            EXPECT_EQ(v->*f, f == c.flag);
        bool screenSet = false;
        for (const auto& r : sim().analytics().reports())
            if (r.kind == platform::SimAnalytics::Kind::Screen && c.screen && r.name == QLatin1String(c.screen))
                screenSet = true;
        EXPECT_EQ(screenSet, c.screen != nullptr);
        EXPECT_FALSE(slotValue(RED5::HOMESTATION_ANDROID).isValid()) << "reset whatever it said";
    }
}

TEST_F(ReceiverSync, CameraSideCameraCountQualityAndBadStreamName)
{
    ReceiverStation* v = openOnline();
    peer->write(RED5::HOMESTATION_ANDROID_CAMERA, QStringLiteral("frontCam"));
    run(20);
    EXPECT_TRUE(v->androidHomestationFrontCam);
    peer->write(RED5::HOMESTATION_ANDROID_CAMERA, QStringLiteral("somethingElse"));
    run(20);
    EXPECT_TRUE(v->androidHomestationFrontCam) << "an unknown side changes nothing";
    // This value is not treated like an unknown side: it clears the front camera flag without
    // setting the back one.
    peer->write(RED5::HOMESTATION_ANDROID_CAMERA, QStringLiteral("undefined"));
    run(20);
    EXPECT_FALSE(v->androidHomestationFrontCam);
    EXPECT_FALSE(v->androidHomestationBackCam);

    // two cameras stay in the slot; one hides the switch for good
    peer->write(RED5::CAM_NUMBER, 2.0);
    run(20);
    EXPECT_EQ(slotValue(RED5::CAM_NUMBER), QVariant(2.0));
    EXPECT_EQ(v->camnumber, 0);
    peer->write(RED5::CAM_NUMBER, 1.0);
    run(20);
    // Only a count of one is taken over and its slot reset. The count of two before it left
    // camnumber at 0 and stayed in the slot.
    EXPECT_EQ(v->camnumber, 1);
    EXPECT_FALSE(slotValue(RED5::CAM_NUMBER).isValid());
    goLive(v);
    EXPECT_FALSE(shown(v->switchcamerabtn));
    // Starting the live picture and using the talk control twice both update the controls. The
    // camera switch must stay hidden through all of it.
    v->talkToPet_clickHandler();
    run(1000);
    v->talkToPet_clickHandler();
    run(2000);
    EXPECT_FALSE(shown(v->switchcamerabtn));

    // high quality disables its control and from then on the frames write 1
    peer->write(RED5::HQ_COMMAND, true);
    // Leaves time for several frames after the notice, since synchro is the value that the frames
    // write.
    run(200);
    EXPECT_FALSE(v->hqbtn->isEnabled());
    EXPECT_EQ(v->synchro, 1.0);

    peer->write(RED5::BAD_STREAMNAME, false);
    run(20);
    EXPECT_TRUE(v->liveStreaming) << "false stops nothing";
    EXPECT_FALSE(slotValue(RED5::BAD_STREAMNAME).isValid());
    peer->write(RED5::BAD_STREAMNAME, true);
    run(20);
    EXPECT_FALSE(v->liveStreaming);
}

TEST_F(ReceiverSync, ARecordedVideoOffersTheActivitiesUnlessItWasCancelledOrTheHomeKeyPressed)
{
    const auto text = [this](const char* key) { return sim().strings().get(QLatin1String(key)); };
    ReceiverStation* v = openOnline();
    peer->write(RED5::LAST_VIDEORECORD_COMMAND, false);
    // Longer than the 1500 ms a true notice needs, so a dialog that was merely late would be seen.
    run(2000);
    EXPECT_FALSE(slotValue(RED5::LAST_VIDEORECORD_COMMAND).isValid());
    EXPECT_FALSE(sim().dialogs().withTitle(QStringLiteral("INFO")));

    peer->write(RED5::LAST_VIDEORECORD_COMMAND, true);
    // 1499 ms and then 1 ms pin the dialog to exactly 1500 ms after the notice. The screen stays
    // covered during the wait and is released when the dialog opens.
    run(1499);
    EXPECT_TRUE(GLOB::run.busy != nullptr);
    EXPECT_FALSE(sim().dialogs().withTitle(QStringLiteral("INFO")));
    run(1);
    EXPECT_FALSE(GLOB::run.busy);
    auto dialog = sim().dialogs().withTitle(QStringLiteral("INFO"));
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->request.cancelable);
    EXPECT_EQ(dialog->request.message, text("video_activity") + QLatin1Char(' ') + text("video_activity01")
                                        + QLatin1Char('\n') + text("snapshot_created_preview2"));
    ASSERT_EQ(dialog->request.options.size(), 2);
    EXPECT_EQ(dialog->request.options[0].label, text("petstation_dropdown_activities"));
    EXPECT_EQ(dialog->request.options[0].style, platform::OptionStyle::Positive);
    EXPECT_EQ(dialog->request.options[0].index, 0);
    EXPECT_EQ(dialog->request.options[1].label, QStringLiteral("OK"));
    EXPECT_EQ(dialog->request.options[1].style, platform::OptionStyle::Cancel);
    sim().dialogs().choose(dialog, 1);
    // Enough frames for a change of view to finish, so a wrongly started one would show in the
    // active view.
    frames(nav().transitionFrames() + 2);
    EXPECT_EQ(nav().activeView(), v) << "OK only closes it";

    // the home key: a notice that still reaches the view on its way out opens nothing
    const int dialogs = sim().dialogs().createdCount();
    // No frame runs between the key and the notice, so the notice still reaches a view whose
    // logout has not closed the connection.
    sim().appState().pressHome();
    peer->write(RED5::LAST_VIDEORECORD_COMMAND, true);
    run(20);
    ASSERT_TRUE(RED5::initialized()) << "the notice came before the logout closed the connection";
    EXPECT_FALSE(slotValue(RED5::LAST_VIDEORECORD_COMMAND).isValid());
    run(2000);
    // Compared by the number created, because this test has already opened one dialog with the
    // same title.
    EXPECT_EQ(sim().dialogs().createdCount(), dialogs);
}

TEST_F(ReceiverSync, EachRecordedVideoNoticeOpensADialogOfItsOwn)
{
    openOnline();
    for (int notice = 0; notice < 2; ++notice) {
        peer->write(RED5::LAST_VIDEORECORD_COMMAND, true);
        run(100); // handled and reset before the next one comes
    }
    // The notices came at 0 and 100 ms and their dialogs are due at 1500 and 1600 ms. With the 200
    // ms already run this reaches 1700 ms, past both.
    run(1500);
    // Collected before any is answered, because answering changes the list of open dialogs.
    std::vector<platform::SimNativeDialogs::AlertRef> open;
    for (const auto& d : sim().dialogs().open())
        if (d->request.title == QLatin1String("INFO"))
            open.push_back(d);
    ASSERT_EQ(open.size(), 2u);
    sim().dialogs().choose(open[0], 1);
    frames(2);
    EXPECT_TRUE(open[1]->isOpen()) << "answering one leaves the other";
    sim().dialogs().choose(open[1], 0);
    frames(nav().transitionFrames() + 2);
    EXPECT_EQ(nav().activeView()->objectName(), QStringLiteral("ActivitiesView"));
}

// The same count of one sets camnumber to 1 on a receiver. The view is opened as a receiver first
// and the role changed afterwards, so only the check inside sosync can stop it.
TEST_F(ReceiverSync, AHomeStationLeavesNothingToDoOnAHomeStation)
{
    ReceiverStation* v = openOnline();
    GLOB::setIsPublisher(true);
    v->sosync({{RED5::CAM_NUMBER, 1.0}});
    EXPECT_EQ(v->camnumber, 0);
}

} // namespace
