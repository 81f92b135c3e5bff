/*
 * Runs the receiver view from its start to its logout. start prepares texts and settings, and
 * laterConnect then connects, hooks up the callbacks and adds the frame listener. From there
 * listenRedstatus drives the view: on each frame it fits the controls to the home station's
 * presence and checks the open waits, which hold steps until a stream flag changes. A connection
 * fault or a failed logout leads back to start through one shared timer. The logout's last steps
 * are static, because the view may be gone by the time the web service answers.
 */
#include "ReceiverStation.h"
#include "ReceiverAppState.h"
#include "ReceiverConnect.h"
#include "core/FirebaseStats.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "core/RequestFailedNotice.h"
#include "core/ServiceReply.h"
#include "platform/Runtime.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/VideoDisplay.h"
#include "station/RED5.h"
#include "station/SoundsController.h"
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using platform::text;

namespace {

const QString kReceiverState = QStringLiteral("receiver");
// The one notice code that logs the receiver out; other codes only keep the app running in the
// background.
const QString kHomeKey = QStringLiteral("deactivate:home");

// Matches the whole language code, so de_DE gives the German word while de_AT, like any code not
// listed, gets the English one.
QString activityPrefix(const QString& language)
{
    if (language == QLatin1String("de_DE"))
        return QStringLiteral("Aktivitäten: ");
    if (language == QLatin1String("pt_BR"))
        return QStringLiteral("Atividades: ");
    if (language == QLatin1String("fr_FR"))
        return QStringLiteral("Activités: ");
    if (language == QLatin1String("es_ES"))
        return QStringLiteral("Actividades: ");
    return QStringLiteral("Activities: ");
}

} // namespace

ReceiverStation::ReceiverStation(QWidget* parent)
    : ui::View(parent)
{
    setObjectName(QStringLiteral("ReceiverStation"));
    setWindowTitle(QStringLiteral("Receiver sync"));
    addState(kReceiverState);
    autonoise = GLOB::autonoise();
    buildControls();
    // vdisplay is null until the controls are built, so the filter comes after buildControls.
    vdisplay->installEventFilter(this);
}

ReceiverStation::~ReceiverStation()
{
    // A view can outlive the platform runtime at shutdown; then there is no scheduler left to
    // remove the listener from.
    if (!platform::installed())
        return;
    if (m_frameListener)
        platform::rt().scheduler().removeFrameListener(m_frameListener);
    // Away on the activities screen, the role's home-key watch stays for this view's logout.
    if (!m_leftForActivities)
        ReceiverAppState::forget(this);
}

std::function<void()> ReceiverStation::guarded(void (ReceiverStation::*fn)())
{
    // The callback holds a weak pointer, so a timer or network answer that arrives after the
    // view's deletion does nothing.
    QPointer<ReceiverStation> self(this);
    return [self, fn] {
        if (self)
            (self.data()->*fn)();
    };
}

double ReceiverStation::opacity(const QWidget* control)
{
    // Read back from the property that setOpacity writes; a control never set has no such property
    // and counts as fully opaque.
    const QVariant v = control->property("opacity");
    return v.isValid() ? v.toDouble() : 1.0;
}

void ReceiverStation::setOpacity(QWidget* control, double value)
{
    control->setProperty("opacity", value);
    // The effect is made once and reused. The control owns it, so it goes away together with the
    // control.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(control->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(control);
        control->setGraphicsEffect(effect);
    }
    effect->setOpacity(value);
}

// ---------------------------------------------------------------------------------------------
// start

void ReceiverStation::creationComplete()
{
    sizeGroups();
    start();
}

void ReceiverStation::start()
{
    // Runs at creation and again on every restart, so each step here has to bear repeating.
    auto& r = platform::rt();
    r.appState().ensureNativeCoreInitialised();
    GLOB::remoteLogoutAlert = true;

    QString* texts[] = {&ReceiverConnect::connectText01, &ReceiverConnect::connectText02, &ReceiverConnect::connectText03,
                        &ReceiverConnect::connectText04, &ReceiverConnect::connectText05, &ReceiverConnect::connectText06,
                        &ReceiverConnect::connectText07, &ReceiverConnect::connectText08, &ReceiverConnect::connectText09,
                        &ReceiverConnect::connectText10, &ReceiverConnect::connectText11};
    // The number is padded to two digits: i = 0 reads connect_text01 and i = 9 reads
    // connect_text10.
    for (int i = 0; i < 11; ++i)
        *texts[i] = text(QStringLiteral("connect_text%1").arg(i + 1, 2, 10, QLatin1Char('0')));

    FirebaseStats::setCurrentScreen(QStringLiteral("ReceiverFullScreen"));
    FirebaseStats::traceReceiverOnlineTime();
    setOpacity(zoomoutbtn, 0.3);

    GLOB::takeDeviceLanguage();

    r.scheduler().singleShot(startDelayMs, guarded(&ReceiverStation::laterConnect));
}

void ReceiverStation::laterConnect()
{
    // The logout cancels the restart timer but not the short delay that leads here, so a logout
    // within those 100 ms is caught at this point.
    if (m_loggingOut)
        return;
    auto& r = platform::rt();
    QPointer<ReceiverStation> self(this);
    GLOB::SER()->myActivities([self](const QString& reply) {
        if (self)
            self->myactivities(reply);
    });
    SoundsController::mic();

    RED5::init(guarded(&ReceiverStation::ready));
    RED5::soSyncCallback = [self](const platform::SlotMap& all) {
        if (self)
            self->sosync(all);
    };
    RED5::faultNetwork = guarded(&ReceiverStation::connectionError);

    // After a restart the listener is still there and is not added twice, or each frame would be
    // handled two times. Off the stage none is added, since removedFromStage has already run and
    // would not remove it.
    if (!m_frameListener && isOnStage())
        m_frameListener = r.scheduler().addFrameListener(guarded(&ReceiverStation::listenRedstatus));

    sendAlive(1);
    r.appState().keepRunningInBackground();
    ReceiverAppState::listen(this);

    // Size and turn are set on the first connection only; a reconnection keeps the placement the
    // user has by then.
    if (!hasPlayer) {
        vdisplay->setPictureSize(QSizeF(640, 480));
        vdisplay->setRotation(90);
        hasPlayer = true;
        centerVideoDisplay();
    }
    showAutosound();
}

void ReceiverStation::sendAlive(double status)
{
    GLOB::aliveStatus = status;
    GLOB::SER()->alive(GLOB::aliveStatus);
}

void ReceiverStation::myactivities(const QString& reply)
{
    // A negative count means the reply gave no usable number; the label then keeps its last text.
    // A count of 5 under fr_FR shows "Activités: 5".
    const int count = ServiceReply::activityCount(reply.toUtf8());
    if (count < 0)
        return;
    activitieslbl->setText(activityPrefix(GLOB::getLanguage()) + QString::number(count));
}

// ---------------------------------------------------------------------------------------------
// every frame

void ReceiverStation::listenRedstatus()
{
    ReceiverAppState::watchScreenRestore();
    GLOB::homeStationRunning = false;
    GLOB::receiverRunning = true;
    GLOB::lostConnectionHandled = false;

    // The request is cleared before anything else happens, so the following frames do not repeat
    // it. Live video is turned off first, and the activities screen follows two seconds later.
    if (GLOB::goToActivities) {
        RED5::streamReady = false;
        RED5::streamStopped = false;
        GLOB::goToActivities = false;
        liveVideoOff01_clickHandler();
        platform::rt().scheduler().singleShot(2000, guarded(&ReceiverStation::activitiesBtn_clickHandler));
    }

    // A fault in the presence branch leaves the controls as they were; the frame goes on.
    try {
        if (!RED5::isPublisherOnline)
            presenceOffline();
        else
            presenceOnline();
    } catch (...) {
    }
    // Stands outside the try block, so a fault in the presence branch cannot hold up a wait such
    // as the one for the logout.
    checkWaits();
}

void ReceiverStation::presenceOffline()
{
    // Cleared before the dialog call, or a count that starts now could take the old value for a
    // new connection and report the station as available.
    ReceiverConnect::connectedToHomestation = false;
    ReceiverConnect::displayConnectingProcess();

    // What was known of the home station's device ends with its presence; another device may
    // answer next.
    androidHomestationTablet = androidHomestationPhone = appleHomestationTablet = appleHomestationPhone =
        desktopHomestation = false;
    androidHomestationFrontCam = androidHomestationBackCam = false;
    noDeviceDetected = false;

    for (QWidget* w : {static_cast<QWidget*>(topmenue), static_cast<QWidget*>(liveVideoOnBtn),
                       static_cast<QWidget*>(liveVideoOffBtn), static_cast<QWidget*>(stoptalktopetbtn),
                       static_cast<QWidget*>(recordVideoOff), static_cast<QWidget*>(activityReport),
                       static_cast<QWidget*>(autosoundgroup)})
        w->setVisible(false);
    if (!liveStreaming) {
        talktopetbtn->setVisible(false);
        takesnapshotbtn->setVisible(false);
    }
    if (liveStreaming || recordstream)
        liveVideoOff_clickHandler();
    RED5::synchronizeWebspeed(synchro);
}

void ReceiverStation::presenceOnline()
{
    // Live picture, recording and camera switch share one rule: while one of them is under way,
    // the buttons that would start something else are hidden.
    const bool busyWithPicture = liveStreaming || recordstream || recordVideoStart || switchCamAction;
    liveVideoOnBtn->setVisible(!busyWithPicture);
    autosoundgroup->setVisible(!busyWithPicture);
    activityReport->setVisible(!busyWithPicture);
    if (busyWithPicture)
        videoZoomMask();

    // Recording counts as running only once the stream plays too; until then the stop button stays
    // hidden and the busy overlay stays up.
    const bool recording = recordstream && RED5::streamReady;
    recordVideoOff->setVisible(recording);
    if (recording) {
        GLOB::hideBusy();
        m_recordingStarting = false;
    }

    topmenue->setVisible(true);
    ReceiverConnect::connectedToHomestation = true;
    if (!liveStreaming) {
        talktopetbtn->setVisible(false);
        takesnapshotbtn->setVisible(false);
    }
    RED5::synchronizeWebspeed(synchro);
}

// ---------------------------------------------------------------------------------------------
// waits

void ReceiverStation::openWait(Wait kind, std::function<bool()> condition, std::function<void()> steps)
{
    // A second request of the same kind is dropped: the first keeps its condition and its steps.
    if (m_waits.count(kind))
        return;
    m_waits.emplace(kind, PendingWait{std::move(condition), std::move(steps)});
}

void ReceiverStation::checkWaits()
{
    QPointer<ReceiverStation> self(this);
    // Waits are tried in this fixed order. If the steps of Ready open a Stop wait, it is tried in
    // the same frame; a new Ready wait has to wait for the next one.
    for (Wait kind : {Wait::Ready, Wait::Stop, Wait::CamSwitch, Wait::Logout}) {
        if (!self)
            return;
        auto it = m_waits.find(kind);
        if (it == m_waits.end() || !it->second.condition())
            continue;
        // The steps are moved out and the entry erased before they run, so they may open a wait of
        // the same kind again. They may also delete the view, hence the check at the top of each
        // round.
        std::function<void()> steps = std::move(it->second.steps);
        m_waits.erase(it);
        steps();
    }
}

void ReceiverStation::removedFromStage()
{
    if (m_frameListener) {
        platform::rt().scheduler().removeFrameListener(m_frameListener);
        m_frameListener = 0;
    }
    // Without frames no wait would be checked again, and an old one must not fire if the view
    // returns to the stage.
    m_waits.clear();
}

// ---------------------------------------------------------------------------------------------
// connection

void ReceiverStation::connectionError()
{
    // A loss on the way out is the end the logout asked for.
    if (m_loggingOut)
        return;
    // With a limit of 10, faults one to nine close the connection and plan a restart; the tenth
    // sets the count back to 0 and turns live video off instead.
    reconnectTries += 1;
    if (reconnectTries < maxReconnectTries) {
        RED5::closeAllStream();
        RED5::closeRed5();
        reconnectionDueToError = true;
        restartLater();
        return;
    }
    reconnectionDueToError = false;
    reconnectTries = 0;
    if (liveStreaming || recordstream)
        liveVideoOff_clickHandler();
}

void ReceiverStation::ready()
{
    // On a first connection there is nothing to repair; only a restart after a fault goes on from
    // here.
    if (!reconnectionDueToError)
        return;
    reconnectionDueToError = false;
    // A picture that was playing went with the old connection: live video is turned on anew.
    if (liveStreaming || recordstream)
        liveVideoOff_clickHandler();
}

// ---------------------------------------------------------------------------------------------
// home key and logout

void ReceiverStation::onMinimized_Native(const QString& code)
{
    // Asked for before the code is looked at, so it holds for every notice and not just for the
    // home key.
    platform::rt().appState().keepRunningInBackground();
    if (code != kHomeKey)
        return;
    showVideoRecordPopUp = false;
    sendAlive(0);
    liveVideoOff_clickHandler();
    QPointer<ReceiverStation> self(this);
    // The logout starts one frame after the picture is turned off, and not at all if the view is
    // gone by then.
    platform::rt().scheduler().onNextFrame([self] {
        if (self)
            self->logOutBtn_clickHandler();
    });
}

void ReceiverStation::logOutBtn_clickHandler()
{
    // A reconnection still to come would connect the receiver again after its logout.
    m_loggingOut = true;
    if (reconnectTimer) {
        platform::rt().scheduler().cancel(reconnectTimer);
        reconnectTimer = 0;
    }
    ReceiverConnect::receiverLogoutByUser = true;
    resetZoom(false);
    RED5::resetCommand(RED5::SYNCHRONIZE_WEBSPEED);
    RED5::resetCommand(RED5::LAST_VIDEORECORD_COMMAND);
    // A recording whose stream already plays but that is not marked running yet is stopped as
    // well, or the home station would go on recording with nobody to end it.
    if (liveStreaming || talking || recordstream || m_recordingStarting) {
        // The streams must end before the logout is sent. The steps below run on the first frame
        // that finds streamStopped set; with nothing playing the logout goes out directly.
        GLOB::showBusy();
        RED5::sendStreamingCommand(false);
        RED5::closeAllStream(false, true);
        QPointer<ReceiverStation> self(this);
        openWait(Wait::Logout, [] { return RED5::streamStopped; },
                 [self] {
                     if (!self)
                         return;
                     GLOB::hideBusy();
                     self->recordstream = false;
                     self->liveStreaming = false;
                     self->liveVideoOff_clickHandler();
                     // Set back for the next wait: after a failed logout the user may try again,
                     // and a leftover true would end that wait at once.
                     RED5::streamStopped = false;
                     sendLogoutLater();
                 });
    } else {
        sendLogoutLater();
    }
    FirebaseStats::buttonEvents(QStringLiteral("LogOut_Receiver"));
}

void ReceiverStation::sendLogoutLater()
{
    // Captures no view, so the logout is sent even if the view is deleted during the delay;
    // homeKeyWithoutView relies on this too.
    platform::rt().scheduler().singleShot(logoutDelayMs, [] {
        GLOB::SER()->logOut([] { logoutReplied(); }, [] { logoutFailed(); });
    });
}

void ReceiverStation::logoutFailed()
{
    // The web service still holds the receiver role for this device, so the login view would
    // leave it held: the receiver goes on as after a lost connection, and the user may log out
    // again. Without a view (away on the activities screen) its way back starts a receiver.
    ReceiverAppState::releaseEnd();
    // The connecting dialog waits for the notice, or it would cover it.
    RequestFailedNotice::show([] { ReceiverConnect::logoutFailed(); });
    // Null when the view has gone to the activities screen and been deleted; then there is nothing
    // to restart here.
    if (ReceiverStation* view = ReceiverAppState::subscriber())
        view->goOnAfterFailedLogout();
}

void ReceiverStation::goOnAfterFailedLogout()
{
    // Must be cleared before the restart, because laterConnect turns back while it is set. The
    // pop-up flag undoes what the home key switched off.
    m_loggingOut = false;
    showVideoRecordPopUp = true;
    restartLater();
}

// One restart at a time: a newer one replaces the one still waiting.
void ReceiverStation::restartLater()
{
    auto& scheduler = platform::rt().scheduler();
    if (reconnectTimer)
        scheduler.cancel(reconnectTimer);
    QPointer<ReceiverStation> self(this);
    reconnectTimer = scheduler.singleShot(reconnectDelayMs, [self] {
        if (!self)
            return;
        // The timer has fired, so its id is forgotten before start; a later logout then does not
        // cancel a dead id. From the fault to the new connection it takes 2000 ms here plus the
        // 100 ms of start.
        self->reconnectTimer = 0;
        self->start();
    });
}

void ReceiverStation::logoutReplied()
{
    FirebaseStats::stopTraceReceiverOnlineTime();
    RED5::closeAllStream();
    // The receiver stops listening before the end is released, so a home key pressed from now on
    // does not start a second logout.
    ReceiverAppState::drop();
    ReceiverAppState::releaseEnd();
    ReceiverAppState::watchScreenRestore();
    QUEMBOService::pushNewLoginView();
}

void ReceiverStation::homeKeyWithoutView()
{
    GLOB::aliveStatus = 0;
    GLOB::SER()->alive(GLOB::aliveStatus);
    FirebaseStats::stopTraceStreamingTime();
    // Unlike the view's logout, this one does not wait for the stream to stop: waits belong to a
    // view and are checked by its frames, and there is none here.
    RED5::sendStreamingCommand(false);
    RED5::closeAllStream();
    platform::rt().scheduler().onNextFrame([] {
        ReceiverConnect::receiverLogoutByUser = true;
        RED5::resetCommand(RED5::SYNCHRONIZE_WEBSPEED);
        RED5::resetCommand(RED5::LAST_VIDEORECORD_COMMAND);
        sendLogoutLater();
        FirebaseStats::buttonEvents(QStringLiteral("LogOut_Receiver"));
    });
}
