// The receiver's commands: live video, recording, snapshot, talking to the pet, camera switch,
// picture quality, the automatic reaction sound and the way to the activities screen.
#include "ActivitiesView.h"
#include "ReceiverAppState.h"
#include "ReceiverStation.h"
#include "core/FirebaseStats.h"
#include "core/GLOB.h"
#include "core/PermissionAndroid.h"
#include "core/QUEMBOService.h"
#include "platform/Runtime.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/VideoDisplay.h"
#include "station/RED5.h"
#include "station/SoundsController.h"
#include <QLabel>
#include <QPushButton>

using platform::text;

namespace {

// Recording control is spoken only by the media server that listens on that port.
bool recordingServer()
{
    return QUEMBOService::RED5_PATH.contains(QLatin1String("1935"));
}

void sendRecordingControl(const QString& action, const QString& streamName)
{
    GLOB::videoFileName = QStringLiteral("format=1!action=") + action + QStringLiteral("!streamname=") + streamName;
    GLOB::SER()->recordVideoWowza();
}

void setMicrophone(double gain, double silenceLevel)
{
    if (auto mic = SoundsController::mic()) {
        mic->setGain(gain);
        mic->setSilenceLevel(silenceLevel);
    }
}

void setShown(std::initializer_list<QWidget*> controls, bool visible)
{
    for (QWidget* w : controls)
        w->setVisible(visible);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// live video

void ReceiverStation::liveVideoOn_clickHandler()
{
    GLOB::showBusy();
    hqWrites();
    // Computed again when it runs: by then the first quality write may have come back.
    platform::rt().scheduler().singleShot(200, guarded(&ReceiverStation::hqWrites));
    RED5::sendStreamingCommand(true);
    vdisplay->attachStream(RED5::playStream(GLOB::licenseID));
    vdisplay->setVisible(true);
    liveStreaming = true;
    QPointer<ReceiverStation> self(this);
    openWait(Wait::Ready, [] { return RED5::streamReady; },
             [self] {
                 if (self)
                     self->liveReady();
             });
}

void ReceiverStation::hqWrites()
{
    RED5::ReceiverDesktop(desktoptrue);
    RED5::setQuality(!HQ);
}

void ReceiverStation::liveReady()
{
    GLOB::hideBusy();
    setShown({liveVideoOffBtn, zoominbtn, zoomoutbtn, zoomTextNeu}, true);
    if (camnumber != 1)
        switchcamerabtn->setVisible(true);
    liveVideoOnBtn->setVisible(false);
    setOpacity(liveVideoOnBtn, 0);
    setShown({takesnapshotbtn, recordVideoOn, talktopetbtn}, true);
    setOpacity(talktopetbtn, 1);
    zoomEnd = 0;
    setOpacity(zoomoutbtn, 0.3);
    setOpacity(zoominbtn, 1);
    zoomEndText->setVisible(false);
    RED5::zoomEndNumber(0);
    if (androidHomestationTablet || androidHomestationPhone || noDeviceDetected)
        changerotationbtn->setVisible(true);
    recordVideoOff->setVisible(false);
    RED5::streamReady = false;
    FirebaseStats::buttonEvents(QStringLiteral("LiveVideoOn"));
    FirebaseStats::traceStreamingTime();
}

void ReceiverStation::liveVideoOff01_clickHandler()
{
    GLOB::showBusy();
    if (recordingServer() && recordstream)
        sendRecordingControl(QStringLiteral("stopRecording"), recordedStreamName);
    RED5::sendStreamingCommand(false);
    RED5::closeAllStream(false, true);
    setShown({liveVideoOffBtn, talktopetbtn, stoptalktopetbtn, takesnapshotbtn, changerotationbtn, switchcamerabtn,
          recordVideoOn, recordVideoOff},
         false);
    QPointer<ReceiverStation> self(this);
    openWait(Wait::Stop, [] { return RED5::streamStopped; },
             [self] {
                 if (!self)
                     return;
                 GLOB::hideBusy();
                 self->vdisplay->setVisible(false);
                 RED5::streamStopped = true;
                 RED5::streamReady = false;
                 self->liveVideoOff_clickHandler();
             });
}

void ReceiverStation::liveVideoOff_clickHandler()
{
    // A recording asked for and not running yet has raised the overlay; it ends here too.
    const bool recordingStarting = recordVideoStart && !recordstream;
    FirebaseStats::stopTraceStreamingTime();
    vdisplay->attachStream(nullptr);
    RED5::sendStreamingCommand(false);
    RED5::closeAllStream();
    liveStreaming = false;
    recordstream = false;
    // Every way a recording ends comes through here; left set, it would keep live video off.
    recordVideoStart = false;
    vdisplay->setVisible(false);
    RED5::streamStopped = true;
    RED5::streamReady = false;
    // A picture or a recording that was still starting had raised the overlay; nothing else
    // would lower it.
    if (m_waits.erase(Wait::Ready) || recordingStarting || m_recordingStarting)
        GLOB::hideBusy();
    m_recordingStarting = false;
    if (talking)
        endTalkNow();
    setShown({talktopetbtn, stoptalktopetbtn, takesnapshotbtn, changerotationbtn, recordVideoOn, recordVideoOff}, false);
    zoomResetQuiet();
    setShown({liveVideoOffBtn, zoominbtn, zoomoutbtn, zoomTextNeu, switchcamerabtn}, false);
    liveVideoOnBtn->setVisible(true);
    setOpacity(liveVideoOnBtn, 1);
}

void ReceiverStation::endTalkNow()
{
    talking = false;
    RED5::setAudioStream(false);
    FirebaseStats::stopTraceTalkToPetTime();
    platform::rt().sound().setGlobalVolume(1);
    setMicrophone(GLOB::micGain(), 2);
    zoomButtons->setVisible(true);
    setOpacity(liveVideoOffBtn, 1);
}

void ReceiverStation::zoomResetQuiet()
{
    resetZoom(false);
    setOpacity(zoominbtn, 1);
}

// ---------------------------------------------------------------------------------------------
// recording

void ReceiverStation::recordOn_clickHandler()
{
    liveVideoOff_clickHandler();
    // After the stop, which clears it.
    recordVideoStart = true;
    setShown({liveVideoOffBtn, zoominbtn, zoomoutbtn, zoomTextNeu, switchcamerabtn, liveVideoOnBtn, recordVideoOn}, false);
    showVideoRecordPopUp = true;
    zoomEnd = 0;
    RED5::zoomEndNumber(0);
    QPointer<ReceiverStation> self(this);
    // A reply that brings no name at all ends the recording as an empty name does, or the
    // receiver would wait for it with its controls hidden until a logout.
    GLOB::SER()->newStreamName(
        [self](const QString& name) {
            if (self)
                self->streamNameArrived(name);
        },
        [self] {
            if (self)
                self->streamNameArrived(QString());
        });
    FirebaseStats::buttonEvents(QStringLiteral("RecordVideo"));
    FirebaseStats::traceRecordingVideoTime();
}

void ReceiverStation::streamNameArrived(const QString& name)
{
    // Without a name there is nothing to record: back to where live video can start.
    if (name.isEmpty()) {
        recordVideoStart = false;
        return;
    }
    // The request was given up meanwhile (the immediate stop ended it, or the receiver is logging
    // out): nothing to play, and no recording that nobody would stop.
    if (!recordVideoStart || m_loggingOut)
        return;
    // With the home station out of sight the recording could not run, and its command would wait
    // in the shared object: the home station would start recording when it is back, with nobody
    // to stop it. Back to where live video can start.
    if (!RED5::isPublisherOnline) {
        recordVideoStart = false;
        return;
    }
    GLOB::showBusy();
    m_recordingStarting = true;
    if (androidHomestationTablet || androidHomestationPhone)
        changerotationbtn->setVisible(true);
    liveVideoOnBtn->setVisible(false);
    RED5::sendRecordStreamingCommand(name);
    vdisplay->attachStream(RED5::playStream(name));
    if (recordingServer()) {
        recordedStreamName = name;
        sendRecordingControl(QStringLiteral("startRecording"), name);
    }
    vdisplay->setVisible(true);
    QPointer<ReceiverStation> self(this);
    platform::rt().scheduler().singleShot(1000, [self] {
        // A recording that ended within the second stays ended; marked as running it would show
        // a stop control for a stream that no longer plays.
        if (!self || !self->recordVideoStart)
            return;
        self->recordstream = true;
        self->liveStreaming = true;
        RED5::streamReady = true;
        RED5::streamStopped = false;
    });
}

void ReceiverStation::recordOff_clickHandler()
{
    recordVideoStart = false;
    setShown({recordVideoOff, recordVideoOn, switchcamerabtn}, false);
    liveVideoOff01_clickHandler();
    FirebaseStats::stopTraceRecordingVideoTime();
}

// ---------------------------------------------------------------------------------------------
// snapshot and talk

void ReceiverStation::button1_clickHandler()
{
    GLOB::showBusy();
    RED5::sendSnapshotCommand(true);
    FirebaseStats::buttonEvents(QStringLiteral("Snapshot"));
}

void ReceiverStation::talkToPet_clickHandler()
{
    auto& r = platform::rt();
    QPointer<ReceiverStation> self(this);
    if (!talking) {
        GLOB::showBusy();
        setShown({takesnapshotbtn, switchcamerabtn, recordVideoOn}, false);
        RED5::sendSoundStream(SoundsController::mic());
        RED5::setAudioStream(true);
        FirebaseStats::buttonEvents(QStringLiteral("Talk2Pet"));
        setShown({zoomButtons, talktopetbtn}, false);
        setOpacity(liveVideoOffBtn, 0.3);
        // The owner's own voice must not come back out of the loudspeaker.
        r.sound().setGlobalVolume(0);
        talking = true;
        r.scheduler().singleShot(1000, [self] {
            GLOB::hideBusy();
            // A talk that ended within the second keeps its end.
            if (!self || !self->talking)
                return;
            self->stoptalktopetbtn->setVisible(true);
            setMicrophone(75, 0);
            FirebaseStats::traceTalkToPetTime();
        });
        return;
    }
    GLOB::showBusy();
    RED5::setAudioStream(false);
    RED5::closeAllStream(true, false);
    RED5::streamStopped = false;
    r.sound().setGlobalVolume(0);
    setMicrophone(0, 10);
    FirebaseStats::stopTraceTalkToPetTime();
    talking = false;
    r.scheduler().singleShot(2000, [self] {
        // The view may be gone by now (home key, logout): the application's sound comes back all
        // the same, or every later picture would stay silent.
        if (!self) {
            platform::rt().sound().setGlobalVolume(1);
            return;
        }
        // A new talk begun meanwhile keeps its silence.
        if (self->talking)
            return;
        GLOB::hideBusy();
        // Live video that ended meanwhile keeps its commands hidden; only the sound comes back.
        if (self->liveStreaming) {
            if (self->camnumber != 1)
                self->switchcamerabtn->setVisible(true);
            setShown({self->takesnapshotbtn, self->recordVideoOn, self->talktopetbtn}, true);
        }
        self->stoptalktopetbtn->setVisible(false);
        self->zoomButtons->setVisible(true);
        setOpacity(self->liveVideoOffBtn, 1);
        platform::rt().sound().setGlobalVolume(1);
        setMicrophone(GLOB::micGain(), 2);
    });
}

// ---------------------------------------------------------------------------------------------
// camera switch

void ReceiverStation::switchcamera01_clickHandler()
{
    GLOB::showBusy();
    RED5::sendStreamingCommand(false);
    RED5::closeAllStream(false, true);
    liveVideoOffBtn->setVisible(false);
    QPointer<ReceiverStation> self(this);
    openWait(Wait::CamSwitch, [] { return RED5::streamStopped; },
             [self] {
                 if (!self)
                     return;
                 GLOB::hideBusy();
                 self->switchCamAction = true;
                 self->liveVideoOff_clickHandler();
                 self->zoomResetQuiet();
                 GLOB::showBusy();
                 self->liveVideoOnBtn->setVisible(false);
                 platform::rt().scheduler().singleShot(1500, self->guarded(&ReceiverStation::showCamSwitchDialog));
                 // The home station takes every such write as a switch to its other camera.
                 RED5::setCamsList({QStringLiteral("1")});
                 FirebaseStats::buttonEvents(QStringLiteral("ReceiverCamSwitch"));
                 RED5::streamStopped = false;
             });
}

void ReceiverStation::showCamSwitchDialog()
{
    // The receiver is on its way out: no live video to come back to, and the overlay is the
    // logout's now.
    if (m_loggingOut) {
        switchCamAction = false;
        return;
    }
    GLOB::hideBusy();
    platform::AlertRequest request;
    request.title = text("live_video05");
    request.message = text("live_video06");
    request.options = {{text("live_video04"), platform::OptionStyle::Positive, 1}};
    m_camSwitchDialog = platform::rt().dialogs().createAlert(request);
    // Without a dialog to close, the switch ends at once rather than never.
    if (!m_camSwitchDialog) {
        camSwitchDialogClosed();
        return;
    }
    m_camSwitchDialog->closed.connect([this](int, const QString&) {
        platform::rt().scheduler().callLater(guarded(&ReceiverStation::camSwitchDialogClosed));
    });
    m_camSwitchDialog->show();
}

void ReceiverStation::camSwitchDialogClosed()
{
    m_camSwitchDialog.reset();
    switchCamAction = false;
    // Closed after the logout began (the home key leaves the dialog open): turned on now, live
    // video would have the home station's camera publish for a receiver that is gone.
    if (m_loggingOut)
        return;
    liveVideoOn_clickHandler();
}

// ---------------------------------------------------------------------------------------------
// quality, desktop quality, automatic sound

void ReceiverStation::hqbtn_clickHandler()
{
    RED5::setQuality(!HQ);
    FirebaseStats::buttonEvents(QStringLiteral("VideoQuality"));
}

void ReceiverStation::desktophqOn_clickHandler()
{
    desktophqclick += 1;
    if (desktophqclick == 1)
        GLOB::alert(QStringLiteral("INFO"), text("alert_desktophq01"));
    desktoptrue = 1;
    RED5::ReceiverDesktop(1);
    desktophqon->setVisible(true);
    desktophqoff->setVisible(false);
}

void ReceiverStation::desktophqOff_clickHandler()
{
    desktoptrue = 0;
    RED5::ReceiverDesktop(0);
    desktophqoff->setVisible(true);
    desktophqon->setVisible(false);
}

void ReceiverStation::autosoundbtn_clickHandler()
{
    autonoise = !autonoise;
    RED5::autonoise(autonoise);
    showAutosound();
}

// ---------------------------------------------------------------------------------------------
// activities

void ReceiverStation::activitiesBtn_clickHandler()
{
    zoomInStatus = false;
    zoomOutStatus = false;
    zoomEnd = 0;
    RED5::zoomEndNumber(0);
    if (!PermissionAndroid::imageAuthorised())
        ReceiverAppState::drop();
    pushActivities();
    FirebaseStats::buttonEvents(QStringLiteral("gotoActivityReceiver"));
}

void ReceiverStation::pushActivities()
{
    m_leftForActivities = true;
    if (GLOB::navig)
        GLOB::navig->pushView(new ActivitiesView());
}
