/*
 * Runs the home station as a cycle of starts. view2_creationCompleteHandler() sets up the
 * microphone, the frame listener, the alive report and the RED5 callbacks; a lost or missing
 * connection closes everything and schedules the same handler again two seconds later. While the
 * view is on the stage, listenRedstatus() runs at each frame, publishes the device kind to an
 * online receiver and drives the noise detector. Logging out sets m_loggingOut, which blocks
 * reconnecting until the service answers: success leads to the login view, failure back into the
 * cycle.
 */
#include "SystemActivePublisherNormal.h"
#include "ErrorReport.h"
#include "HomeStationAppState.h"
#include "HomeStationCameraKind.h"
#include "HomeStationHandOver.h"
#include "HomeStationKind.h"
#include "RED5.h"
#include "SetupHomeStatOrSingleNormal.h"
#include "SoundsController.h"
#include "core/FirebaseStats.h"
#include "core/GLOB.h"
#include "core/PermissionAndroid.h"
#include "core/QUEMBOService.h"
#include "core/RequestFailedNotice.h"
#include "core/ServiceReply.h"
#include "platform/Runtime.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/Style.h"
#include "platform/ui/VideoDisplay.h"
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <cmath>
#include <exception>
#include <utility>

using platform::MediaValue;

namespace {

// The count is appended directly, hence the trailing space: "de_DE" with 12 activities shows
// "AKTIVITÄTEN | 12". Unlisted languages get the English prefix.
QString countPrefix(const QString& language)
{
    if (language == QLatin1String("de_DE"))
        return QStringLiteral("AKTIVITÄTEN | ");
    if (language == QLatin1String("pt_BR"))
        return QStringLiteral("ATIVIDADES | ");
    if (language == QLatin1String("fr_FR"))
        return QStringLiteral("ACTIVITÉS | ");
    if (language == QLatin1String("es_ES"))
        return QStringLiteral("ACTIVIDADES | ");
    return QStringLiteral("ACTIVITIES | ");
}

} // namespace

SystemActivePublisherNormal::Shared SystemActivePublisherNormal::s;


// The detector's callback holds a bare `this`, which is fine because the detector is a member and
// ends with the view. Callbacks given to outside objects go through a QPointer instead.
SystemActivePublisherNormal::SystemActivePublisherNormal(QWidget* parent)
    : ui::View(parent)
    , detector([this] { activity(); })
    , autonoise(GLOB::autonoise())
{
    setObjectName(QStringLiteral("SystemActivePublisherNormal"));
    setWindowTitle(QStringLiteral("SystemActive"));
    ui::Style::setStyleName(this, QStringLiteral("homestation"));
    addState(QStringLiteral("State1"));
    buildControls();
}

// With the platform already gone there is nothing left to disconnect from, and platform::rt() must
// not be called. Otherwise each registration is taken back, including a held process end, which
// would else wait for a logout answer that this view can no longer receive.
SystemActivePublisherNormal::~SystemActivePublisherNormal()
{
    if (!platform::installed())
        return;
    auto& r = platform::rt();
    if (m_frameListener)
        r.scheduler().removeFrameListener(m_frameListener);
    if (m_orientationListener)
        r.stage().orientationChanged.disconnect(m_orientationListener);
    cancelRestart();
    HomeStationAppState::stopListening(this);
    releaseEnd();
}

void SystemActivePublisherNormal::resetStatics()
{
    s.firstUseHint.reset();
    HomeStationHandOver::reset();
}

// Wraps a method for timers, replies and signals that may outlive the view: the QPointer turns
// null when the view is destroyed, and the call is then skipped. Use it, or the same check, for
// each callback handed out.
std::function<void()> SystemActivePublisherNormal::guarded(void (SystemActivePublisherNormal::*fn)())
{
    QPointer<SystemActivePublisherNormal> self(this);
    return [self, fn] {
        if (self)
            (self.data()->*fn)();
    };
}

// Frees the place for the next hint at once; the dialog itself goes after the notice that may
// still be running from it.
void SystemActivePublisherNormal::releaseFirstUseHint()
{
    // Moving out of the unique_ptr empties s.firstUseHint at once. The shared_ptr then lets a
    // copyable lambda own the dialog, which is destroyed when that lambda is.
    std::shared_ptr<platform::INativeDialog> released(std::move(s.firstUseHint));
    if (released)
        platform::rt().scheduler().callLater([released] {});
}

// ---- start, run and stop ----

void SystemActivePublisherNormal::creationComplete()
{
    layoutParts();
    view2_creationCompleteHandler();
}

// Runs at creation and again at each restart, so one-time registrations are guarded by their ids;
// a second one would call the view twice and lose the first id. Off the stage no connection is
// opened: the station's slots are reset and the steps after that branch still run.
void SystemActivePublisherNormal::view2_creationCompleteHandler()
{
    auto& r = platform::rt();
    r.appState().ensureNativeCoreInitialised();
    FirebaseStats::traceVerUzorionOnlineTime();
    FirebaseStats::setCurrentScreen(QStringLiteral("VerUzorFullScreen"));

    GLOB::takeDeviceLanguage();

    try {
        if (isOnStage()) {
            GLOB::setHomestationActivated(true);
            if (!m_orientationListener) {
                QPointer<SystemActivePublisherNormal> self(this);
                m_orientationListener = r.stage().orientationChanged.connect([self] {
                    if (self)
                        self->orientChanged();
                });
            }
            QPointer<SystemActivePublisherNormal> self(this);
            GLOB::SER()->myActivities([self](const QString& reply) {
                if (self)
                    self->myactivities(reply);
            });
            // mic() hands back a held microphone unchanged, so it is dropped first; this start
            // then picks up the codec and gain chosen since the last one.
            SoundsController::resetMic();
            SoundsController::mic();
            if (!m_frameListener)
                m_frameListener = r.scheduler().addFrameListener(guarded(&SystemActivePublisherNormal::listenRedstatus));
            // Tells removedFromStage() that this start has something to undo; onRemoved() clears
            // it again.
            m_removalArmed = true;
            GLOB::aliveStatus = 1;
            GLOB::SER()->alive(GLOB::aliveStatus);
            if (r.appState().appStateNoticeSupported())
                HomeStationAppState::listen(this);
            detector.activated = true;

            HomeStationHandOver::takeOver(this);
            RED5::init(guarded(&SystemActivePublisherNormal::ready));
            RED5::soSyncCallback = [self](const platform::SlotMap& all) {
                if (self)
                    self->sosync(all);
            };
            RED5::faultNetwork = guarded(&SystemActivePublisherNormal::connectionError);
            // Each start's test speaks for that start alone: one left over from an earlier
            // start would otherwise cut short the attempt of a later one, mid-handshake.
            const int start = ++m_starts;
            // If start 1 fails and start 2 follows after 7 seconds, the test of start 1 fires at
            // 10 seconds, finds m_starts at 2 and does nothing. The test of start 2 fires at 17
            // seconds.
            r.scheduler().singleShot(10000, [self, start] {
                if (self && self->m_starts == start)
                    self->testConnection();
            });
            GLOB::homeStationRunning = true;
            GLOB::receiverRunning = false;
            GLOB::lostConnectionHandled = false;
            if (r.cameras().names().size() <= 1) {
                cam2btn->setEnabled(false);
                cam2btn->hide();
            }
        } else {
            onRemoved();
        }
        QPointer<SystemActivePublisherNormal> self(this);
        r.scheduler().callLater([self] {
            if (self)
                self->connectsCam();
        });
        if (GLOB::firstUseVerUzorion())
            r.scheduler().callLater(guarded(&SystemActivePublisherNormal::showFirstUseHint));
    } catch (const std::exception& e) {
        // Nothing may escape from here into the event loop that called the handler. An exception
        // skips the rest of the start, and its report goes to the clipboard.
        ErrorReport::of(e).putOnClipboard();
    } catch (...) {
        ErrorReport::withMessage(QStringLiteral("unknown error")).putOnClipboard();
    }
}

void SystemActivePublisherNormal::showFirstUseHint()
{
    auto& dialogs = platform::rt().dialogs();
    if (!dialogs.isSupported() || s.firstUseHint)
        return;
    auto& strings = platform::rt().strings();
    platform::AlertRequest request;
    request.title = QStringLiteral("INFO");
    request.message = strings.get(QStringLiteral("micro_setup01"));
    request.theme = platform::DialogTheme::DeviceLight;
    request.cancelable = false;
    request.options.append({strings.get(QStringLiteral("micro_setup02")), platform::OptionStyle::Cancel, std::nullopt});
    request.options.append({strings.get(QStringLiteral("micro_setup04")), platform::OptionStyle::Positive, std::nullopt});
    auto hint = dialogs.createAlert(request);
    if (!hint)
        return;
    QPointer<SystemActivePublisherNormal> self(this);
    // The hint's place is freed first, so that if opening the setup view takes this view off the
    // stage, removedFromStage() finds no hint to dismiss. Index 1 opens the setup, index 2 just
    // clears the flag; any other index leaves the flag set, and the hint returns at a later start.
    hint->closed.connect([self](int index, const QString&) {
        releaseFirstUseHint();
        if (index == 1) {
            GLOB::setFirstUseVerUzorion(false);
            if (self)
                self->pushSetupView();
        } else if (index == 2) {
            GLOB::setFirstUseVerUzorion(false);
        }
    });
    hint->show();
    s.firstUseHint = std::move(hint);
}

// A negative count means the reply held no usable number; the label then keeps its last text
// instead of showing a wrong count.
void SystemActivePublisherNormal::myactivities(const QString& reply)
{
    const int count = ServiceReply::activityCount(reply.toUtf8());
    if (count < 0)
        return;
    activitieslbl->setText(countPrefix(GLOB::getLanguage()) + QString::number(count));
    fitActivitiesButton();
}

void SystemActivePublisherNormal::fitActivitiesButton()
{
    // The skin gives the button a minimum size of its own, so its layout cannot widen it for
    // a longer count: it is widened here.
    const QMargins m = activitiesBtn->layout()->contentsMargins();
    activitiesBtn->setMinimumWidth(activitieslbl->sizeHint().width() + m.left() + m.right());
}

// The frame listener's method. When it finds the view off the stage it takes its own listener away
// through onRemoved(), so the detector gets no further ticks until a start on the stage adds it
// again.
void SystemActivePublisherNormal::listenRedstatus()
{
    if (!isOnStage()) {
        onRemoved();
        return;
    }
    orientChanged();
    if (RED5::isReceiverOnline) {
        // A device that is neither tablet nor phone publishes no kind, and then no camera either.
        // The camera also waits until connectingCamtype is "0" or "1"; it starts out empty.
        bool known = true;
        if (GLOB::getIstablet())
            RED5::setHomestationAndroid(HomeStationKind::isAndroidTablet);
        else if (GLOB::getIsPhone())
            RED5::setHomestationAndroid(HomeStationKind::isAndroidPhone);
        else
            known = false;
        if (known && (connectingCamtype == QLatin1String("1") || connectingCamtype == QLatin1String("0")))
            RED5::setHomestationAndroidCamera(HomeStationCameraKind::forCamera(connectingCamtype));
    }
    detector.tick();
}

// May be called repeatedly: the listener id is set to 0 once removed, which also lets the next
// start add a new one. The connection, the microphone and the orientation listener are left alone,
// since a kept view still needs to answer the receiver.
void SystemActivePublisherNormal::onRemoved()
{
    RED5::resetCommand(RED5::HOMESTATION_ANDROID);
    RED5::resetCommand(RED5::HOMESTATION_ANDROID_CAMERA);
    if (m_frameListener) {
        platform::rt().scheduler().removeFrameListener(m_frameListener);
        m_frameListener = 0;
    }
    m_removalArmed = false;
}

void SystemActivePublisherNormal::removedFromStage()
{
    // The hint's options act on this view: over the next screen they would lead nowhere. It
    // comes again at the next start while its flag is set.
    if (s.firstUseHint) {
        s.firstUseHint->dismiss();
        // Has no effect if dismissing already brought the closed notice, whose handler empties the
        // place itself.
        releaseFirstUseHint();
    }
    if (m_removalArmed)
        onRemoved();
}

// The parts are laid out at once, while the picture is centred 1.5 seconds later, against the size
// the view has by then.
void SystemActivePublisherNormal::stageResized()
{
    HomeStationAppState::watchScreenRestore();
    layoutParts();
    platform::rt().scheduler().singleShot(1500, guarded(&SystemActivePublisherNormal::centerVideoDisplay));
}

void SystemActivePublisherNormal::cancelRestart()
{
    if (!reconnTmout)
        return;
    platform::rt().scheduler().cancel(reconnTmout);
    reconnTmout = 0;
}

// Keeps at most one restart waiting: a loss reported twice within two seconds moves the restart
// back instead of starting the station twice.
void SystemActivePublisherNormal::scheduleRestart()
{
    cancelRestart();
    auto& scheduler = platform::rt().scheduler();
    QPointer<SystemActivePublisherNormal> self(this);
    reconnTmout = scheduler.singleShot(2000, [self] {
        if (!self)
            return;
        // The timer has fired, so its id is cleared before the start; cancelRestart() would
        // otherwise cancel an id that is no longer its own.
        self->reconnTmout = 0;
        self->view2_creationCompleteHandler();
    });
}

void SystemActivePublisherNormal::connectionError()
{
    // A loss on the way out is the end the logout asked for.
    if (m_loggingOut)
        return;
    cancelRestart();
    // Once set, the flag survives further losses: if live video ran at the first loss and the next
    // attempt fails with videoOnOff false, it stays true. It is taken before the streams are
    // closed.
    m_resumeLive = m_resumeLive || videoOnOff;
    RED5::closeAllStream(true, false);
    RED5::closeRed5();
    scheduleRestart();
}

// Catches an attempt that neither connected nor reported an error. With 10 seconds until the test
// and 2 until the restart, a silent server is tried again about every 12 seconds, without a limit.
void SystemActivePublisherNormal::testConnection()
{
    // The logout closed the connection on purpose; its reply may still be on the way.
    if (RED5::redConnected || m_loggingOut)
        return;
    cancelRestart();
    m_resumeLive = m_resumeLive || videoOnOff;
    RED5::closeAllStream();
    RED5::closeRed5();
    scheduleRestart();
}

// Being minimised merely keeps the station running in the background; the code for the home key
// alone reports the station as not alive and logs it out.
void SystemActivePublisherNormal::onMinimized_Native(const QString& code)
{
    platform::rt().appState().keepRunningInBackground();
    if (code != QLatin1String("deactivate:home"))
        return;
    // Where the home key is the window's close, the process waits for the logout's answer.
    if (!m_endHeld) {
        // Held once however often the key is pressed, and given back by releaseEnd() from either
        // logout answer or from the destructor.
        platform::rt().appState().holdEnd();
        m_endHeld = true;
    }
    GLOB::aliveStatus = 0;
    GLOB::SER()->alive(GLOB::aliveStatus);
    logOutVerUzorion_clickHandler();
}

void SystemActivePublisherNormal::releaseEnd()
{
    if (!m_endHeld)
        return;
    // Cleared before the call, so a second call, or one that comes in through releaseEnd() itself,
    // does not release twice.
    m_endHeld = false;
    platform::rt().appState().releaseEnd();
}

// Reached from the setup button and from the first-use hint. The connection and a waiting restart
// are not touched here, unlike on the way to the activities screen.
void SystemActivePublisherNormal::pushSetupView()
{
    ui::View* next = new SetupHomeStatOrSingleNormal();
    // it still answers the receiver while the setup view is open
    setKeptWhenLeft(true);
    (GLOB::navig ? GLOB::navig : navigator())->pushView(next);
}

void SystemActivePublisherNormal::setupBtn_clickHandler()
{
    // Noise detection stays off until the next start on the stage sets it again.
    detector.activated = false;
    FirebaseStats::buttonEvents(QStringLiteral("gotoSetup"));
    pushSetupView();
}

void SystemActivePublisherNormal::activitiesBtn_clickHandler()
{
    detector.activated = false;
    // Clears m_removalArmed, so leaving the stage afterwards does not reset the slots a second
    // time.
    onRemoved();
    stopSenderStreaming();
    cancelRestart();
    FirebaseStats::buttonEvents(QStringLiteral("gotoActivityVerUzor"));
    if (!PermissionAndroid::imageAuthorised())
        HomeStationAppState::stopListening(this);
    if (!newActivitiesView)
        return;
    ui::View* next = newActivitiesView();
    setKeptWhenLeft(true);
    (GLOB::navig ? GLOB::navig : navigator())->pushView(next);
}

void SystemActivePublisherNormal::logOutVerUzorion_clickHandler()
{
    // From here on the station neither reconnects nor starts again: a reconnection still to
    // come would put it back online, and report it alive, after its logout.
    m_loggingOut = true;
    cancelRestart();
    // The NaN test is needed because NaN != 0 is true: zoomEndHomestation starts as NaN, meaning
    // no zoom was set, and the mask would be cleared for nothing.
    if (!std::isnan(zoomEndHomestation) && zoomEndHomestation != 0) {
        zoomEndHomestation = 0;
        vdisplay->clearPictureMask();
    }
    showVideoBtn_clickHandler();
    RED5::notifyVideoRecorded(false);
    RED5::resetCommand(RED5::REMOTE_LOGOUT_STATION_COMMAND);
    RED5::resetCommand(RED5::SYNCHRONIZE_WEBSPEED);
    RED5::resetCommand(RED5::STREAMING_COMMAND);
    // Back to the start values of both fields, so no choice of the last receiver carries over.
    quality = -1;
    desktopReceiver = -1;
    FirebaseStats::buttonEvents(QStringLiteral("Logout_VerUzor"));
    // Both answers are guarded, as the view may be destroyed while the request is under way.
    // Leaving for the login view waits for the success answer.
    GLOB::SER()->logOut(guarded(&SystemActivePublisherNormal::logoutcallback),
                        guarded(&SystemActivePublisherNormal::logoutFailed));
}

void SystemActivePublisherNormal::logoutFailed()
{
    // The web service still holds the role for this device: the station goes on as it was
    // (connection, microphone, noise detection, alive), and the user may log out again.
    m_loggingOut = false;
    releaseEnd();
    RequestFailedNotice::show();
    // A start on the stage sets aliveStatus to 1 and reports it, which takes back the 0 that the
    // home key sent. m_loggingOut must be false by then, or a failure of the new connection would
    // be ignored.
    scheduleRestart();
}

void SystemActivePublisherNormal::logoutcallback()
{
    releaseEnd();
    FirebaseStats::stopTraceVerUzorionOnlineTime();
    HomeStationAppState::stopListening(this);
    HomeStationAppState::watchScreenRestore();
    for (const QString& slot : {RED5::LAST_VIDEORECORD_COMMAND, RED5::REMOTE_LOGOUT_STATION_COMMAND,
                                RED5::HOMESTATION_ANDROID, RED5::HOMESTATION_ANDROID_CAMERA, RED5::STREAMING_COMMAND})
        RED5::resetCommand(slot);
    stopSenderStreaming();
    // The display lets go of the camera before the streams are closed and the view is left.
    vdisplay->attachCamera(nullptr);
    RED5::closeAllStream();
    // Read before the login view is pushed, since the push itself may take this view off the stage
    // and hide which case it was.
    const bool offStage = !isOnStage();
    setKeptWhenLeft(false);
    QUEMBOService::pushNewLoginView(navigator());
    // A view that had already left the stage, kept alive behind another screen, removes itself
    // here. deleteLater() waits until this callback has returned, so the object is not destroyed
    // while its own method runs.
    if (offStage)
        deleteLater();
}
