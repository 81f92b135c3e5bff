/*
 * Drives the setup page as a state machine: click handlers pick a state, and stateApplied() starts
 * or ends what that state needs, such as the live microphone test or fresh recording controls.
 * Choices are written to GLOB as they are made, with no confirming step. Work that runs outside a
 * click sits in listeners, a timer and frame callbacks, whose ids are kept in members so that the
 * destructor can end them. Leaving goes through the back handler, which silences sounds and ends
 * the test before the next view is pushed.
 */
#include "SetupHomeStatOrSingleNormal.h"
#include "SoundsController.h"
#include "SystemActivePublisherNormal.h"
#include "core/FirebaseStats.h"
#include "core/GLOB.h"
#include "platform/Runtime.h"
#include "platform/ui/Assets.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/Style.h"
#include "skins/HSlide.h"
#include <QLabel>
#include <QPointer>
#include <QPushButton>

SetupHomeStatOrSingleNormal::SetupHomeStatOrSingleNormal(QWidget* parent)
    : ui::View(parent)
{
    setObjectName(QStringLiteral("SetupHomeStatOrSingleNormal"));
    setWindowTitle(QStringLiteral("Basic Setup"));
    ui::Style::setStyleName(this, QStringLiteral("setup"));
    // The states are registered before buildControls(), whose includeIn() and excludeFrom() calls
    // name them.
    for (const QString& state : {kMenu, kSound, kMic, kRecording})
        addState(state);
    buildControls();
    applyTexts();

    // The live test pauses while the application is in the background.
    auto& app = platform::rt().appState();
    // The listeners belong to the application state, not to this view, so they hold a guarded
    // pointer that turns null once the view is gone.
    QPointer<SetupHomeStatOrSingleNormal> self(this);
    m_deactivatedListener = app.deactivated.connect([self] {
        if (self)
            self->activated = false;
    });
    m_activatedListener = app.activated.connect([self] {
        if (self)
            self->activated = true;
    });
}

SetupHomeStatOrSingleNormal::~SetupHomeStatOrSingleNormal()
{
    // Without an installed runtime there is nothing to unregister from.
    if (!platform::installed())
        return;
    auto& r = platform::rt();
    r.appState().deactivated.disconnect(m_deactivatedListener);
    r.appState().activated.disconnect(m_activatedListener);
    // For the frame listeners and the timer, 0 stands for not registered.
    if (m_liveTest)
        r.scheduler().removeFrameListener(m_liveTest);
    if (m_counter)
        r.scheduler().removeFrameListener(m_counter);
    if (m_levelTimer)
        r.scheduler().cancel(m_levelTimer);
    // Ends a running recording without touching the buttons, unlike stopRecording(), since the
    // view is being torn down.
    if (recording) {
        SoundsController::stopRecording();
        GLOB::recordingCodec = false;
    }
}

void SetupHomeStatOrSingleNormal::creationComplete()
{
    auto& r = platform::rt();
    r.appState().ensureNativeCoreInitialised();
    GLOB::takeDeviceLanguage();
    // The constructor set the texts before the device language was taken, so they are set again.
    applyTexts();
    activated = true;
    FirebaseStats::setCurrentScreen(QStringLiteral("SetupFullScreen"));
    sizePanels();
}

void SetupHomeStatOrSingleNormal::addedToStage()
{
    if (isCreated() && !m_sized)
        sizePanels();
}

void SetupHomeStatOrSingleNormal::stageResized()
{
    layoutPanels();
}

void SetupHomeStatOrSingleNormal::stateApplied(const QString& state)
{
    // Entering a page other than the microphone page ends the live test; this does nothing if none
    // is running.
    if (state != kMic)
        leaveMicState();
    applyTexts();
    if (state == kSound)
        setupSoundsselection();
    else if (state == kMic)
        enterMicState();
    else if (state == kRecording)
        resetRecordingControls();
}

void SetupHomeStatOrSingleNormal::goToState(const QString& state, const char* event)
{
    setCurrentState(state);
    FirebaseStats::buttonEvents(QLatin1String(event));
}

void SetupHomeStatOrSingleNormal::stopEverySound()
{
    platform::rt().sound().stopAll();
}

// ---- the menu and the tabs ----

void SetupHomeStatOrSingleNormal::chooseSound_clickHandler()
{
    goToState(kSound, "ChooseSound");
}

void SetupHomeStatOrSingleNormal::micSetupButton_clickHandler()
{
    goToState(kMic, "MicSetup");
}

void SetupHomeStatOrSingleNormal::recordsoundbtn_clickHandler()
{
    SoundsController::recordingSound = SoundsController::SOUND_ME;
    goToState(kRecording, "RecOwnSound");
}

void SetupHomeStatOrSingleNormal::micTab_clickHandler()
{
    if (currentState() == kMic)
        return;
    // Done while the old page is still current, so the buttons, the timer and the counter are
    // settled before the switch.
    if (recording)
        stopRecording();
    stopEverySound();
    goToState(kMic, "gotoMicSetup");
}

void SetupHomeStatOrSingleNormal::soundTab_clickHandler()
{
    if (currentState() == kSound)
        return;
    if (recording)
        stopRecording();
    stopEverySound();
    goToState(kSound, "gotoChooseSound");
}

void SetupHomeStatOrSingleNormal::ownSoundTab_clickHandler()
{
    if (currentState() == kRecording)
        return;
    SoundsController::recordingSound = SoundsController::SOUND_ME;
    stopEverySound();
    goToState(kRecording, "gotoRecOwnSound");
}

// ---- the reaction sound ----

void SetupHomeStatOrSingleNormal::setupSoundsselection()
{
    // The own-sound row works only if a saved sound exists, which is checked on each entry to the
    // page.
    customnoise->setEnabled(platform::rt().privateStorage().exists(SoundsController::SOUND_ME));
    selCB(int(GLOB::selDetectionSound()), false);
}

void SetupHomeStatOrSingleNormal::selCB(int sound, bool preview)
{
    GLOB::setSelDetectionSound(sound);
    // Rows count from 1 and the list from 0: with sound 3, cb[2] gets the on mark and the rest the
    // off mark. A number outside 1 to 7 leaves no row marked.
    for (int n = 1; n <= cb.size(); ++n)
        setPicture(cb[n - 1], n == sound ? QStringLiteral("setup_cb_on.png") : QStringLiteral("setup_cb_off.png"));
    if (preview)
        listenSound(sound);
}

void SetupHomeStatOrSingleNormal::listenSound(int sound)
{
    if (sound != 7) {
        SoundsController::playSound(sound);
        return;
    }
    if (!platform::rt().privateStorage().exists(SoundsController::SOUND_ME))
        return;
    stopEverySound();
    SoundsController::playPreRecordedSound(SoundsController::SOUND_ME);
}

// ---- leaving ----

void SetupHomeStatOrSingleNormal::backToVerUzorion_clickHandler()
{
    if (recording)
        stopRecording();
    stopEverySound();
    SoundsController::stopSounds();
    SoundsController::resetMic();
    activated = false;
    leaveMicState();
    auto& app = platform::rt().appState();
    app.deactivated.disconnect(m_deactivatedListener);
    app.activated.disconnect(m_activatedListener);
    m_deactivatedListener = m_activatedListener = 0;
    if (GLOB::navig)
        GLOB::navig->pushView(new SystemActivePublisherNormal());
}

// ---- pictures ----

QString SetupHomeStatOrSingleNormal::pictureOf(const QWidget* widget)
{
    return widget ? widget->property("picture").toString() : QString();
}

void SetupHomeStatOrSingleNormal::setPicture(QWidget* widget, const QString& pictureName)
{
    // The name is kept as a property because a pixmap does not tell which picture it came from;
    // pictureOf() reads it back.
    widget->setProperty("picture", pictureName);
    const QPixmap pixmap = ui::Assets::picture(pictureName);
    if (auto* l = qobject_cast<QLabel*>(widget))
        l->setPixmap(pixmap);
    else if (auto* b = qobject_cast<QPushButton*>(widget))
        b->setIcon(QIcon(pixmap));
}
