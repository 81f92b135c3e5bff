/*
 * Drives the setup view through simulated taps, microphone levels and clock steps, and checks what
 * it shows, stores, plays and logs. SetupViewTest pushes a view onto the window's navigator and
 * waits out the transition; LiveTest adds a fine frame rate for the countdown, and SaveTest a
 * finished recording. Settings live in GLOB and sound state in SoundsController, both reached
 * without an instance, so tests set them before opening the view that reads them. Microphone
 * samples and reports arrive as events, so a test advances the clock, if only by zero, before it
 * looks at the result.
 */
#include "support/WindowFixture.h"
#include "core/GLOB.h"
#include "platform/sim/SimMicrophone.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/PopUpManager.h"
#include "popups/AlertPopup.h"
#include "skins/HSlide.h"
#include "skins/SkinPicture.h"
#include "station/ReactionSound.h"
#include "station/SetupHomeStatOrSingleNormal.h"
#include "station/SoundsController.h"
#include "station/SystemActivePublisherNormal.h"
#include <QLabel>
#include <QPushButton>

namespace {

using SetupView = SetupHomeStatOrSingleNormal;

class SetupViewTest : public WindowFixture {
protected:
    // The global navigator has to be this fixture's own, so that code going through GLOB::navig
    // moves the same window the helpers below wait on.
    SetupViewTest()
    {
        GLOB::navig = window().navigator();
        // Input is scaled by gain / 50, so 50 is a factor of 1, while the 70 used for recordings
        // gives 1.4.
        GLOB::setMicGain(50); // the input level reaches the shared microphone unscaled
    }

    // Returns only when the push transition is over, so a test can tap at once. Settings the view
    // starts from, such as gain or detection time, have to be in place before this call.
    SetupView* open()
    {
        view = new SetupView();
        window().navigator()->pushView(view);
        settle();
        return view;
    }
    // Waits as many frames as the navigator says a transition takes, plus two to spare, so the
    // helper follows a changed transition length by itself.
    void settle()
    {
        layoutPass();
        frames(window().navigator()->transitionFrames() + 2);
    }
    // Keeps the destination of each SelectContent event in the order logged and skips other
    // events. The list reaches back to the last clear(), so a test that expects an exact list
    // clears first.
    QStringList buttonEvents()
    {
        QStringList names;
        for (const auto& e : sim().analytics().events())
            if (e.name == QLatin1String(platform::IAnalytics::SelectContent))
                names << e.param(QLatin1String(platform::IAnalytics::ParamDestination));
        return names;
    }
    // The default is 400 bytes, that is 100 samples of four bytes. A failed ASSERT_TRUE leaves
    // only this helper: the test is marked as failed, but the caller runs on.
    void writeOwnSound(const QByteArray& bytes = QByteArray(400, '\0'))
    {
        ASSERT_TRUE(sim().privateStorage().write(SoundsController::SOUND_ME, bytes));
    }
    // The cast gives null when the top pop-up is of another type, so tests assert the pointer
    // before they read its texts.
    AlertPopup* topAlert() { return qobject_cast<AlertPopup*>(ui::PopUpManager::topPopUp()); }
    platform::SimMicrophones& mics() { return sim().microphones(); }

    // Null until open() or a test's own loop sets it.
    SetupView* view = nullptr;
};

// ---- states, menu and tabs ----

TEST_F(SetupViewTest, OpensOnTheMenuWhichNoSubStateLeadsBackTo)
{
    open();
    EXPECT_EQ(view->currentState(), QStringLiteral("State1"));
    EXPECT_TRUE(view->menuPanel->isVisible());
    EXPECT_FALSE(view->bottomBar->isVisible());
    const auto& reports = sim().analytics().reports();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().name, QStringLiteral("SetupFullScreen"));

    tap(view->micSetupButton);
    EXPECT_EQ(view->currentState(), QStringLiteral("mic"));
    EXPECT_FALSE(view->menuPanel->isVisible());
    // The first tap hits the tab of the state the view is already in, so the loop covers a tap
    // that changes nothing as well as two real changes.
    for (QPushButton* tab : {view->micTab, view->soundTab, view->ownSoundTab}) {
        tap(tab);
        EXPECT_NE(view->currentState(), QStringLiteral("State1"));
    }
}

// Each row gets a fresh view, so no state carries over from the row before. The start state is set
// directly and not by a tap, and the log is cleared after that, which leaves the tap under test as
// the source of the single expected event.
TEST_F(SetupViewTest, MenuButtonsAndTabsGoWhereTheySayAndLogTheirEvents)
{
    struct Case {
        // Null means the row starts from State1, where the view opens.
        const char* from;
        // A pointer to member lets the table exist before any view does; v->*(c.control) picks the
        // button of the current row's view.
        QPushButton* SetupView::*control;
        const char* to;
        const char* event;
    };
    const Case cases[] = {
        {nullptr, &SetupView::chooseSoundButton, "choosesound", "ChooseSound"},
        {nullptr, &SetupView::micSetupButton, "mic", "MicSetup"},
        {nullptr, &SetupView::recordsoundbtn, "recording", "RecOwnSound"},
        {"choosesound", &SetupView::micTab, "mic", "gotoMicSetup"},
        {"recording", &SetupView::micTab, "mic", "gotoMicSetup"},
        {"mic", &SetupView::soundTab, "choosesound", "gotoChooseSound"},
        {"recording", &SetupView::soundTab, "choosesound", "gotoChooseSound"},
        {"choosesound", &SetupView::ownSoundTab, "recording", "gotoRecOwnSound"},
        {"mic", &SetupView::ownSoundTab, "recording", "gotoRecOwnSound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from ? c.from : "State1") + " -> " + c.to);
        auto* v = new SetupView();
        window().navigator()->pushView(v);
        settle();
        view = v;
        if (c.from)
            v->setCurrentState(QLatin1String(c.from));
        // Setting the start state "recording" may already have filled this in. Emptied here, it
        // can hold "me.ws" below only because of the tap.
        SoundsController::recordingSound = QString();
        sim().analytics().clear();
        // Counted after the start state is set, so that only stops caused by the tap raise it. The
        // check further down applies to the tabs alone; rows from the menu make no claim about
        // stopping.
        const int stops = sim().sound().stopAllCount();
        tap(v->*(c.control));
        EXPECT_EQ(v->currentState(), QLatin1String(c.to));
        EXPECT_EQ(buttonEvents(), QStringList{QLatin1String(c.event)});
        if (c.from)
            EXPECT_GT(sim().sound().stopAllCount(), stops);
        if (QLatin1String(c.to) == QLatin1String("recording"))
            EXPECT_EQ(SoundsController::recordingSound, QStringLiteral("me.ws"));
    }
}

TEST_F(SetupViewTest, TheTabOfTheCurrentStateIsMarkedAndDoesNothing)
{
    open();
    tap(view->micSetupButton);
    // The tap on the menu button logs an event of its own, which would otherwise spoil the empty
    // list expected at the end.
    sim().analytics().clear();
    EXPECT_TRUE(view->micTab->property("marked").toBool());
    EXPECT_FALSE(view->soundTab->property("marked").toBool());
    tap(view->micTab);
    EXPECT_EQ(view->currentState(), QStringLiteral("mic"));
    EXPECT_TRUE(buttonEvents().isEmpty());
}

// ---- reaction sound ----

TEST_F(SetupViewTest, AStoredOwnSoundWithoutItsFileIsMarkedButCannotBeChosen)
{
    // 7 stands for the own sound, and the boxes count from 0, so its box is cb[6]. No file is
    // written in this test: the stored choice still shows, but there is nothing to play and the
    // row stays disabled.
    GLOB::setSelDetectionSound(7);
    open();
    tap(view->chooseSoundButton);
    EXPECT_FALSE(view->customnoise->isEnabled());
    EXPECT_EQ(SetupView::pictureOf(view->cb[6]), QStringLiteral("setup_cb_on.png"));
    EXPECT_TRUE(sim().sound().started().isEmpty()); // marking plays nothing

    tap(view->customnoise);
    EXPECT_TRUE(sim().sound().started().isEmpty());
}

// Row index and stored number differ by one: soundRows[2] stores 3, marks cb[2] and plays
// resource(3). The own sound has to be written before the view opens, since its row is enabled
// only when the file is there.
TEST_F(SetupViewTest, TappingARowStoresItMarksOnlyItAndPlaysIt)
{
    writeOwnSound();
    open();
    tap(view->chooseSoundButton);
    ASSERT_TRUE(view->customnoise->isEnabled());

    tap(view->soundRows[2]);
    EXPECT_EQ(GLOB::selDetectionSound(), 3);
    for (int n = 0; n < 7; ++n)
        EXPECT_EQ(SetupView::pictureOf(view->cb[n]), n == 2 ? QStringLiteral("setup_cb_on.png") : QStringLiteral("setup_cb_off.png"));
    ASSERT_EQ(sim().sound().started().size(), 1);
    EXPECT_EQ(sim().sound().started().last().resource, ReactionSound::resource(3));

    tap(view->customnoise);
    EXPECT_EQ(GLOB::selDetectionSound(), 7);
    // The own sound is generated from samples and has no resource name, so it is found through its
    // channel; 0 would mean there is none.
    const auto channel = sim().sound().generatedChannel();
    ASSERT_NE(channel, 0u);
    EXPECT_EQ(sim().sound().playing(), QList<platform::SoundChannelId>{channel}); // the row-3 sound stopped
}

// ---- gain and detection time ----

TEST_F(SetupViewTest, SlidersStartFromTheSettingsAndWriteThemBack)
{
    // 35 differs from the 50 of the fixture, so a slider showing it must have read the setting
    // when the view opened.
    GLOB::setMicGain(35);
    GLOB::setMicDetectionTime(90);
    open();
    tap(view->micSetupButton);
    EXPECT_EQ(view->hs->value(), 35);
    EXPECT_EQ(view->detectionTimeSlider->value(), 90);

    view->hs->setValue(64);
    EXPECT_EQ(GLOB::micGain(), 64);
    // A moved slider takes effect at once in two places, the stored setting and the gain of the
    // shared microphone, with no confirming step between.
    ASSERT_TRUE(SoundsController::mic());
    EXPECT_EQ(SoundsController::mic()->gain(), 64);
    view->detectionTimeSlider->setValue(150);
    EXPECT_EQ(GLOB::micDetectionTime(), 150);
}

// ---- live activity test ----

class LiveTest : public SetupViewTest {
protected:
    // The countdown checks lie one millisecond apart, 119950 against 119951, so the view has to
    // redraw in every millisecond for them to tell the two apart.
    LiveTest() { sim().scheduler().setFrameRate(1000); } // a frame every millisecond
    // The extra frame is needed because the text and the bar are brought up to date by frames, not
    // by the tap itself.
    void openOnMic()
    {
        open();
        tap(view->micSetupButton);
        frames(1);
    }
};

// The time left is rounded to the nearest tenth, halves going up. 1100 ms into 120 s leaves 118.9.
// At 119950 ms the remaining 0.05 s shows as 0.1, but at 119951 ms the remaining 0.049 s would
// show as 0, and that is when the activity registers, 49 ms before the full time.
TEST_F(LiveTest, CountsDownByTenthsAndRegistersWhenZeroWouldShow)
{
    GLOB::setMicDetectionTime(120);
    openOnMic();
    EXPECT_EQ(view->micstat->text(), QStringLiteral("No activity"));
    EXPECT_EQ(view->micstatusColor(), QColor(0xFF0000));

    mics().setLevel(40);
    sim().advance(0); // the report arrives as an event
    // The scheduler time at which the activity began. Negative values are states, -1 for quiet and
    // -2 for registered, so the assertion makes sure a real time is used as the base of the steps
    // below.
    const double start = SoundsController::micActTime;
    ASSERT_GE(start, 0);
    frames(1);
    EXPECT_EQ(view->micstat->text(), QStringLiteral("Time until autom. reaction: 120"));
    EXPECT_EQ(view->micstatusColor(), QColor(0x00FF00));

    // advance() takes a distance, while the checks count from the start of the activity. After
    // advanceTo(1000), advanceTo(1100) moves the clock by 100 ms. The times passed in must
    // therefore rise.
    auto advanceTo = [&](double t) { sim().advance(std::int64_t(start + t) - sim().scheduler().nowMs()); };
    advanceTo(1000);
    EXPECT_EQ(view->micstat->text(), QStringLiteral("Time until autom. reaction: 119"));
    advanceTo(1100);
    EXPECT_EQ(view->micstat->text(), QStringLiteral("Time until autom. reaction: 118.9"));
    advanceTo(119950); // 0.05 s left still rounds up to 0.1
    EXPECT_EQ(view->micstat->text(), QStringLiteral("Time until autom. reaction: 0.1"));
    advanceTo(119951);
    EXPECT_EQ(view->micstat->text(), QStringLiteral("Activity registered"));
    EXPECT_EQ(view->micstatusColor(), QColor(0x00FFFF));
    EXPECT_EQ(SoundsController::micActTime, -2);

    // Registered for as long as the microphone stays active; quiet turns it red.
    sim().advance(5000);
    EXPECT_EQ(view->micstat->text(), QStringLiteral("Activity registered"));
    mics().setLevel(0);
    // Quiet is reported only after the microphone's silence time-out of 2000 ms, so a shorter step
    // would still find the activity registered.
    sim().advance(2100);
    EXPECT_EQ(view->micstat->text(), QStringLiteral("No activity"));
    EXPECT_EQ(view->micstatusColor(), QColor(0xFF0000));
}

// The device language has to be set before the view opens. One frame is a single millisecond here,
// so the 30 s have lost too little to show anything but 30.
TEST_F(LiveTest, TextsFollowTheLanguage)
{
    sim().device().values().preferredLanguages = {QStringLiteral("fr-FR")};
    GLOB::setMicDetectionTime(30);
    openOnMic();
    EXPECT_EQ(view->micstat->text(), QStringLiteral("Pas d\u2019activité"));
    mics().setLevel(40);
    frames(1);
    EXPECT_EQ(view->micstat->text(), QStringLiteral("Temps d\u2019attente: 30"));
}

// With the fixture's gain of 50 a level of 30 gives 60 percent and a level of 10 gives 20. The
// percentage is kept exact, whereas the width of the bar is rounded to whole pixels.
TEST_F(LiveTest, BarIsTwiceTheLevelAndFreezesInTheBackground)
{
    openOnMic();
    mics().setLevel(30);
    frames(1);
    EXPECT_DOUBLE_EQ(view->micstatusWidthPercent(), 60);
    EXPECT_EQ(view->micstatuscont->width(), qRound(view->micstatusrow->width() * 0.6));

    const QString text = view->micstat->text();
    sim().appState().deactivate();
    mics().setLevel(10);
    // Level 10 is still above the silence level of 2, so a running countdown would have moved on
    // by three seconds. The unchanged text therefore shows that updates pause in the background.
    sim().advance(3000);
    EXPECT_DOUBLE_EQ(view->micstatusWidthPercent(), 60);
    EXPECT_EQ(view->micstat->text(), text);
    sim().appState().activate();
    frames(1);
    EXPECT_DOUBLE_EQ(view->micstatusWidthPercent(), 20);
}

// The microphone is taken away before the view opens, so the live test starts with none and has to
// show the same as for a quiet one.
TEST_F(LiveTest, NoMicrophoneShowsNoActivityWithAnEmptyBar)
{
    mics().setPresent(false);
    openOnMic();
    EXPECT_EQ(view->micstat->text(), QStringLiteral("No activity"));
    EXPECT_EQ(view->micstatusWidthPercent(), 0);
}

TEST_F(LiveTest, LeavingTheStateStopsTheTest)
{
    openOnMic();
    tap(view->soundTab);
    mics().setLevel(40);
    // These are 500 frames with a level that would start the countdown in the "mic" state. The
    // text must stay as it was last drawn there.
    sim().advance(500);
    EXPECT_EQ(view->micstat->text(), QStringLiteral("No activity"));
}

// ---- own sound ----

TEST_F(SetupViewTest, RecordingShowsItsSecondsAndItsLevel)
{
    open();
    tap(view->recordsoundbtn);
    EXPECT_EQ(SetupView::pictureOf(view->recordbtn), QStringLiteral("setup_record.png"));
    EXPECT_TRUE(view->rectime->text().isEmpty());

    const std::int64_t start = sim().scheduler().nowMs();
    tap(view->recordbtn);
    EXPECT_TRUE(view->recording);
    EXPECT_TRUE(GLOB::recordingCodec);
    EXPECT_EQ(SetupView::pictureOf(view->recordbtn), QStringLiteral("setup_stop.png"));
    EXPECT_EQ(buttonEvents().last(), QStringLiteral("RecordingSound"));
    EXPECT_TRUE(view->rectime->text().isEmpty()); // from the next frame on

    // Turns a time since the start of the recording into a step from the current clock; like
    // advance() itself it only goes forward.
    auto at = [&](std::int64_t ms) { sim().advance(start + ms - sim().scheduler().nowMs()); };
    // Seconds are rounded to the nearest whole number: 450 ms shows 0, 520 ms shows 1, 1450 ms
    // still 1 and 1550 ms shows 2. The checks keep some distance from the exact halves because the
    // text changes only on a frame.
    at(450);
    EXPECT_EQ(view->rectime->text(), QStringLiteral("0 Seconds"));
    at(520);
    EXPECT_EQ(view->rectime->text(), QStringLiteral("1 Seconds"));
    at(1450);
    EXPECT_EQ(view->rectime->text(), QStringLiteral("1 Seconds"));
    at(1550);
    EXPECT_EQ(view->rectime->text(), QStringLiteral("2 Seconds"));

    mics().setLevel(15);
    sim().advance(60);
    // Compared with the recorder's own reading and not with 15, because the recorder runs at its
    // own gain. The assertion that it is above 0 keeps the later width checks from passing on an
    // empty bar.
    const double level = SoundsController::recorderLevel();
    ASSERT_GT(level, 0);
    EXPECT_DOUBLE_EQ(view->micActivityWidthPercent(), level);
    EXPECT_TRUE(view->micActivityWave->isVisible());

    tap(view->recordbtn);
    EXPECT_FALSE(view->recording);
    EXPECT_FALSE(GLOB::recordingCodec);
    const QString shown = view->rectime->text();
    sim().advance(2000);
    EXPECT_EQ(view->rectime->text(), shown);
    EXPECT_FALSE(view->micActivityWave->isVisible());
    EXPECT_DOUBLE_EQ(view->micActivityWidthPercent(), level); // keeps its last width
}

// A start that fails must leave nothing half done: the codec flag is down again, the button still
// offers to record, no event is logged, and the stored 4000 bytes are untouched.
TEST_F(SetupViewTest, WithoutAMicrophoneNoRecordingStartsTheViewSaysWhyAndTheSoundStays)
{
    writeOwnSound(QByteArray(4000, '\x22'));
    mics().setPresent(false);
    open();
    tap(view->recordsoundbtn);
    tap(view->recordbtn);

    EXPECT_FALSE(view->recording);
    EXPECT_FALSE(GLOB::recordingCodec);
    EXPECT_EQ(SetupView::pictureOf(view->recordbtn), QStringLiteral("setup_record.png"));
    EXPECT_FALSE(buttonEvents().contains(QStringLiteral("RecordingSound")));
    AlertPopup* alert = topAlert();
    ASSERT_NE(alert, nullptr);
    // Looked up by key, so the check holds for whatever language the texts are in.
    EXPECT_EQ(alert->ttle_text, sim().strings().get(QStringLiteral("setup_no_mic_title")));
    EXPECT_EQ(alert->msg_text, sim().strings().get(QStringLiteral("setup_no_mic")));
    sim().advance(1000);
    EXPECT_TRUE(view->rectime->text().isEmpty());
    EXPECT_FALSE(view->savesoundbtn->isVisible()); // nothing to save
    EXPECT_FALSE(view->listenActive());
    EXPECT_EQ(sim().privateStorage().read(QStringLiteral("me.ws")).value(), QByteArray(4000, '\x22'));
}

TEST_F(SetupViewTest, ListenIsCountedWhenDimmedButPlaysOnlyARecording)
{
    open();
    tap(view->recordsoundbtn);
    EXPECT_FALSE(view->listenActive());
    tap(view->listenbtn);
    EXPECT_EQ(buttonEvents().last(), QStringLiteral("ListenSound"));
    EXPECT_TRUE(sim().sound().started().isEmpty());

    tap(view->recordbtn);
    // advance(0) delivers the samples without moving the clock, so the clip already holds them
    // when the next tap ends the recording.
    mics().feed(QVector<float>(441, 0.25f));
    sim().advance(0);
    tap(view->recordbtn);
    EXPECT_TRUE(view->listenActive());
    EXPECT_TRUE(view->savesoundbtn->isVisible());
    EXPECT_FALSE(view->savesoundbtnInactive->isVisible());
    tap(view->listenbtn);
    const auto channel = sim().sound().generatedChannel();
    ASSERT_NE(channel, 0u);
    // 0.25 recorded at gain 70 comes back as 0.25 * 1.4 = 0.35. value(0) gives 0 instead of
    // failing if nothing was pulled, which the comparison then reports.
    EXPECT_FLOAT_EQ(sim().sound().pull(channel, 4).value(0), 0.25f * 70 / 50); // at the recording's gain
}

// Going through "mic" first takes up the shared microphone, so the recorder's handle is the second
// one, and leaving has to let go of both.
TEST_F(SetupViewTest, LeavingDuringARecordingStopsItSavesNothingAndRestartsTheHomeStation)
{
    open();
    tap(view->micSetupButton);
    ASSERT_TRUE(SoundsController::mic());
    tap(view->ownSoundTab);
    tap(view->recordbtn);
    ASSERT_EQ(mics().handles().size(), 2);

    tap(view->backBtn);
    EXPECT_FALSE(view->recording);
    EXPECT_FALSE(view->activated);
    EXPECT_TRUE(mics().handles().isEmpty()); // the recording's and the shared microphone
    EXPECT_EQ(sim().privateStorage().writeCount(), 0);
    EXPECT_NE(qobject_cast<SystemActivePublisherNormal*>(window().navigator()->activeView()), nullptr);
}

class SaveTest : public SetupViewTest {
protected:
    // Leaves an unsaved clip of 10 samples, that is 40 bytes. A test that needs an older sound in
    // storage writes it before this call.
    void recordAndStop()
    {
        open();
        tap(view->recordsoundbtn);
        tap(view->recordbtn);
        mics().feed(QVector<float>(10, 0.5f));
        sim().advance(0);
        tap(view->recordbtn);
    }
    // Null while no dialog with this title is open, which tests also use to show that it has not
    // come up.
    platform::SimNativeDialogs::AlertRef saveDialog() { return sim().dialogs().withTitle(QStringLiteral("INFO")); }
};

// The tap itself only shows the busy state and logs the event. The write waits for the next layout
// pass, so the old bytes can still be read right after the tap.
TEST_F(SaveTest, SavesAtTheNextLayoutPassAndAsksWhatNext)
{
    writeOwnSound("old");
    recordAndStop();
    tap(view->savesoundbtn);
    EXPECT_NE(GLOB::run.busy, nullptr);
    EXPECT_EQ(buttonEvents().last(), QStringLiteral("SaveSound"));
    EXPECT_EQ(sim().privateStorage().read(QStringLiteral("me.ws")).value(), QByteArray("old"));
    layoutPass();
    // 10 samples of four bytes each replace the three old bytes.
    EXPECT_EQ(sim().privateStorage().read(QStringLiteral("me.ws")).value().size(), 40);

    // The question must not be there after 1400 ms but must be by 1500 ms, when the busy state has
    // ended too.
    sim().advance(1400);
    EXPECT_EQ(saveDialog(), nullptr);
    sim().advance(100);
    EXPECT_EQ(GLOB::run.busy, nullptr);
    const auto dialog = saveDialog();
    ASSERT_NE(dialog, nullptr);
    // It cannot be dismissed, so the user has to pick one of the two answers: index 0 goes on to
    // the sound rows, index 1 stays in "recording" with the clip still there to play or save
    // again.
    EXPECT_FALSE(dialog->request.cancelable);
    ASSERT_EQ(dialog->request.options.size(), 2);
    EXPECT_EQ(dialog->request.options[0].index, 0);
    EXPECT_EQ(dialog->request.options[0].style, platform::OptionStyle::Positive);
    EXPECT_EQ(dialog->request.options[1].index, 1);
    EXPECT_EQ(dialog->request.options[1].style, platform::OptionStyle::Neutral);

    ASSERT_TRUE(sim().dialogs().choose(dialog, 1));
    layoutPass();
    EXPECT_TRUE(dialog->released);
    EXPECT_EQ(view->currentState(), QStringLiteral("recording"));
    EXPECT_TRUE(view->listenActive());
    EXPECT_TRUE(view->savesoundbtn->isVisible());
}

// No own sound exists beforehand, so its row can be enabled only because the rows take the new
// file into account. The move logs the same event as a tap on the sound tab.
TEST_F(SaveTest, UsingTheNewSoundGoesToTheRowsWithItsRowEnabled)
{
    recordAndStop();
    tap(view->savesoundbtn);
    layoutPass();
    sim().advance(1500);
    ASSERT_TRUE(sim().dialogs().choose(saveDialog(), 0));
    EXPECT_EQ(view->currentState(), QStringLiteral("choosesound"));
    EXPECT_TRUE(view->customnoise->isEnabled());
    EXPECT_EQ(buttonEvents().last(), QStringLiteral("gotoChooseSound"));
}

TEST_F(SaveTest, AFailedWriteKeepsTheOldSoundAndShowsAnErrorNotTheConfirmation)
{
    writeOwnSound("old");
    recordAndStop();
    // Writes begin to fail only here, as the old sound had to be stored first.
    sim().privateStorage().failWrites();
    tap(view->savesoundbtn);
    layoutPass();
    sim().advance(1500);
    EXPECT_EQ(GLOB::run.busy, nullptr);
    EXPECT_EQ(saveDialog(), nullptr);
    AlertPopup* alert = topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->ttle_text, sim().strings().get(QStringLiteral("setup_save_failed_title")));
    EXPECT_EQ(sim().privateStorage().read(QStringLiteral("me.ws")).value(), QByteArray("old"));
}

// No sample is fed, so the clip is empty after 500 ms of recording. Saving it must end like a
// failed write, because writing nothing would wipe the old sound.
TEST_F(SaveTest, ARecordingThatHeardNothingKeepsTheOldSoundAndSaysSo)
{
    writeOwnSound("old");
    open();
    tap(view->recordsoundbtn);
    tap(view->recordbtn);
    sim().advance(500);
    tap(view->recordbtn);
    tap(view->savesoundbtn);
    layoutPass();
    sim().advance(1500);
    EXPECT_EQ(saveDialog(), nullptr);
    AlertPopup* alert = topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->ttle_text, sim().strings().get(QStringLiteral("setup_save_failed_title")));
    EXPECT_EQ(sim().privateStorage().read(QStringLiteral("me.ws")).value(), QByteArray("old"));
}

TEST_F(SaveTest, WithoutNativeDialogsTheMessagePopUpStandsIn)
{
    sim().dialogs().setSupported(false);
    recordAndStop();
    tap(view->savesoundbtn);
    layoutPass();
    sim().advance(1500);
    AlertPopup* alert = topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->ttle_text, QStringLiteral("dialog not supported"));
    EXPECT_TRUE(alert->msg_text.isEmpty());
    // The file is written before the question is put, so a platform without dialogs loses only the
    // choice, not the recording.
    EXPECT_TRUE(sim().privateStorage().exists(QStringLiteral("me.ws")));
}

} // namespace
