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
#include "platform/ui/Style.h"
#include "platform/ui/VideoDisplay.h"
#include "skins/BtnSkin.h"
#include "skins/ViewSkinReceiver.h"
#include "station/RED5.h"
#include "station/SoundsController.h"
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using platform::text;

namespace {

const QString kReceiverState = QStringLiteral("receiver");
const QString kHomeKey = QStringLiteral("deactivate:home");

// A control drawn by its picture: the same picture in every state, the skin dims it when disabled.
void showPicture(QPushButton* button, const QString& picture)
{
    for (const char* look : {"iconOut", "iconOver", "iconDisabled"})
        ui::Style::setValue(button, look, picture);
    button->update();
}

QPushButton* control(QWidget* parent, const char* name, const char* picture = nullptr)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    ui::setStyleClass(b, QStringLiteral("receiverControl"));
    b->setFocusPolicy(Qt::NoFocus);
    if (picture)
        showPicture(b, QLatin1String(picture));
    BtnSkin::apply(b);
    return b;
}

// A flat panel over the video area: a tap on the picture is the command.
QPushButton* panel(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    ui::setStyleClass(b, QStringLiteral("receiverPanel"));
    b->setFocusPolicy(Qt::NoFocus);
    b->setFlat(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return b;
}

QLabel* label(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    ui::setStyleClass(l, QStringLiteral("headerText"));
    return l;
}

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
    vdisplay->installEventFilter(this);
}

ReceiverStation::~ReceiverStation()
{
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
    QPointer<ReceiverStation> self(this);
    return [self, fn] {
        if (self)
            (self.data()->*fn)();
    };
}

double ReceiverStation::opacity(const QWidget* control)
{
    const QVariant v = control->property("opacity");
    return v.isValid() ? v.toDouble() : 1.0;
}

void ReceiverStation::setOpacity(QWidget* control, double value)
{
    control->setProperty("opacity", value);
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(control->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(control);
        control->setGraphicsEffect(effect);
    }
    effect->setOpacity(value);
}

// ---------------------------------------------------------------------------------------------
// controls

void ReceiverStation::buildControls()
{
    // First, so that it lies behind everything the view holds.
    ViewSkinReceiver::apply(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The top menu: logout, what the home station saw last, and the switches that change what
    // it sends.
    topmenue = new QWidget(this);
    topmenue->setObjectName(QStringLiteral("topmenue"));
    auto* topColumn = new QVBoxLayout(topmenue);
    topColumn->setContentsMargins(0, 0, 0, 0);
    vgroupHeight = new QWidget(topmenue);
    vgroupHeight->setObjectName(QStringLiteral("vgroupHeight"));
    topColumn->addWidget(vgroupHeight);
    auto* top = new QHBoxLayout(vgroupHeight);
    top->setContentsMargins(8, 0, 8, 0);
    top->setSpacing(6);
    exitbtnGroup = control(vgroupHeight, "exitbtnGroup", "button_logoutStation01.png");
    auto* labels = new QWidget(vgroupHeight);
    labels->setObjectName(QStringLiteral("activityLabels"));
    auto* labelColumn = new QVBoxLayout(labels);
    labelColumn->setContentsMargins(0, 0, 0, 0);
    labelColumn->setSpacing(0);
    statuslbl = label(labels, "statuslbl");
    activitieslbl = label(labels, "activitieslbl");
    // Each takes half the bar and keeps to the middle, so that a long text has room to wrap.
    for (QLabel* l : {statuslbl, activitieslbl}) {
        l->setWordWrap(true);
        l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        labelColumn->addWidget(l);
    }
    statuslbl->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    activitieslbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hqbtn = control(vgroupHeight, "hqbtn", "button_videohigh01.png");
    lqbtn = control(vgroupHeight, "lqbtn", "button_videolow01.png");
    desktophqgroup = new QWidget(vgroupHeight);
    desktophqgroup->setObjectName(QStringLiteral("desktophqgroup"));
    auto* desktop = new QHBoxLayout(desktophqgroup);
    desktop->setContentsMargins(0, 0, 0, 0);
    desktop->setSpacing(0);
    desktophqon = control(desktophqgroup, "desktophqon", "button_desktophqon01.png");
    desktophqoff = control(desktophqgroup, "desktophqoff", "button_desktophqoff01.png");
    desktop->addWidget(desktophqon);
    desktop->addWidget(desktophqoff);
    autosoundgroup = control(vgroupHeight, "autosoundgroup");
    // Next to the count it opens; the bottom bar's width goes to the live-on control.
    activityReport = control(vgroupHeight, "activityReport", "button_activity02.png");
    top->addWidget(exitbtnGroup);
    top->addWidget(labels, 1);
    top->addWidget(activityReport);
    top->addWidget(hqbtn);
    top->addWidget(lqbtn);
    top->addWidget(desktophqgroup);
    top->addWidget(autosoundgroup);
    column->addWidget(topmenue);

    // The picture with the panels that lie over it: the zoom bar on top, the live-off and
    // record-off panels over the whole of it.
    videoGroup = new QWidget(this);
    videoGroup->setObjectName(QStringLiteral("videoGroup"));
    auto* video = new QGridLayout(videoGroup);
    video->setContentsMargins(0, 0, 0, 0);
    vdisplay = new ui::VideoDisplay(videoGroup);
    vdisplay->setObjectName(QStringLiteral("vdisplay"));
    vdisplay->setIncludeInLayout(false);
    liveVideoOffBtn = panel(videoGroup, "liveVideoOffBtn");
    recordVideoOff = panel(videoGroup, "recordVideoOff");
    zoomButtons = new QWidget(videoGroup);
    zoomButtons->setObjectName(QStringLiteral("zoomButtons"));
    auto* zoom = new QHBoxLayout(zoomButtons);
    zoom->setContentsMargins(8, 0, 8, 0);
    zoom->setSpacing(6);
    zoominbtn = control(zoomButtons, "zoominbtn", "button_zoomin.png");
    zoomoutbtn = control(zoomButtons, "zoomoutbtn", "button_zoomout.png");
    zoomTextNeu = label(zoomButtons, "zoomTextNeu");
    zoomTextNeu->setText(QStringLiteral("Zoom"));
    zoomEndText = label(zoomButtons, "zoomEndText");
    changerotationbtn = control(zoomButtons, "changerotationbtn", "button_videorotation02.png");
    switchcamerabtn = control(zoomButtons, "switchcamerabtn", "button_camswitch_receiver02.png");
    zoom->addWidget(zoominbtn);
    zoom->addWidget(zoomoutbtn);
    zoom->addSpacing(6);
    // The caption and the step read as one: "Zoom: 3x / 8x".
    zoom->addWidget(zoomTextNeu, 0, Qt::AlignVCenter);
    zoom->addSpacing(-6);
    zoom->addWidget(zoomEndText, 0, Qt::AlignVCenter);
    zoom->addStretch(1);
    zoom->addWidget(changerotationbtn);
    zoom->addWidget(switchcamerabtn);
    video->addWidget(vdisplay, 0, 0);
    video->addWidget(liveVideoOffBtn, 0, 0);
    video->addWidget(recordVideoOff, 0, 0);
    video->addWidget(zoomButtons, 0, 0, Qt::AlignTop);
    column->addWidget(videoGroup);
    // Whatever the bars and the video area leave goes above the bottom bar, which thus stays on
    // the skin's bottom bar.
    column->addStretch(1);

    // The bottom bar: the wide live-on (or stop-talk) control alone, or the commands of live
    // video spread over it.
    bottomBar = new QWidget(this);
    bottomBar->setObjectName(QStringLiteral("bottomBar"));
    auto* bottom = new QHBoxLayout(bottomBar);
    bottom->setContentsMargins(4, 0, 4, 0);
    bottom->setSpacing(4);
    liveVideoOnBtn = control(bottomBar, "liveVideoOnBtn", "button_livevideo_on02.png");
    takesnapshotbtn = control(bottomBar, "takesnapshotbtn", "button_takephoto01.png");
    talktopetbtn = control(bottomBar, "talktopetbtn", "button_talk01.png");
    stoptalktopetbtn = control(bottomBar, "stoptalktopetbtn", "button_stoptalk03.png");
    recordVideoOn = control(bottomBar, "recordVideoOn", "button_recordpet02.png");
    buttonHeight = new QLabel(bottomBar);
    buttonHeight->setObjectName(QStringLiteral("buttonHeight"));
    buttonHeight->setFixedWidth(0);
    bottom->addStretch(1);
    bottom->addWidget(liveVideoOnBtn);
    bottom->addWidget(stoptalktopetbtn);
    bottom->addWidget(takesnapshotbtn);
    bottom->addStretch(1);
    bottom->addWidget(talktopetbtn);
    bottom->addStretch(1);
    bottom->addWidget(recordVideoOn);
    bottom->addStretch(1);
    bottom->addWidget(buttonHeight);
    column->addWidget(bottomBar);

    for (QWidget* w : {static_cast<QWidget*>(topmenue), static_cast<QWidget*>(vdisplay), static_cast<QWidget*>(liveVideoOffBtn),
                       static_cast<QWidget*>(recordVideoOff), static_cast<QWidget*>(takesnapshotbtn),
                       static_cast<QWidget*>(talktopetbtn), static_cast<QWidget*>(stoptalktopetbtn),
                       static_cast<QWidget*>(switchcamerabtn), static_cast<QWidget*>(changerotationbtn),
                       static_cast<QWidget*>(zoominbtn), static_cast<QWidget*>(zoomoutbtn),
                       static_cast<QWidget*>(zoomTextNeu), static_cast<QWidget*>(zoomEndText),
                       static_cast<QWidget*>(recordVideoOn), static_cast<QWidget*>(desktophqon),
                       static_cast<QWidget*>(liveVideoOnBtn), static_cast<QWidget*>(activityReport),
                       static_cast<QWidget*>(autosoundgroup)})
        w->setVisible(false);
    // Sized first, then shown (sizeGroups).
    for (QWidget* w : {videoGroup, bottomBar, desktophqgroup, zoomButtons})
        w->setVisible(false);

    connect(liveVideoOnBtn, &QPushButton::clicked, this, [this] { liveVideoOn_clickHandler(); });
    connect(liveVideoOffBtn, &QPushButton::clicked, this, [this] { liveVideoOff01_clickHandler(); });
    connect(recordVideoOn, &QPushButton::clicked, this, [this] { recordOn_clickHandler(); });
    connect(recordVideoOff, &QPushButton::clicked, this, [this] { recordOff_clickHandler(); });
    connect(takesnapshotbtn, &QPushButton::clicked, this, [this] { button1_clickHandler(); });
    connect(talktopetbtn, &QPushButton::clicked, this, [this] { talkToPet_clickHandler(); });
    connect(stoptalktopetbtn, &QPushButton::clicked, this, [this] { talkToPet_clickHandler(); });
    connect(switchcamerabtn, &QPushButton::clicked, this, [this] { switchcamera01_clickHandler(); });
    connect(changerotationbtn, &QPushButton::clicked, this, [this] { rotation_clickHandler(); });
    connect(zoominbtn, &QPushButton::clicked, this, [this] { zoomIn_clickHandler(); });
    connect(zoomoutbtn, &QPushButton::clicked, this, [this] { zoomOut_clickHandler(); });
    connect(hqbtn, &QPushButton::clicked, this, [this] { hqbtn_clickHandler(); });
    connect(lqbtn, &QPushButton::clicked, this, [this] { hqbtn_clickHandler(); });
    connect(desktophqoff, &QPushButton::clicked, this, [this] { desktophqOn_clickHandler(); });
    connect(desktophqon, &QPushButton::clicked, this, [this] { desktophqOff_clickHandler(); });
    connect(autosoundgroup, &QPushButton::clicked, this, [this] { autosoundbtn_clickHandler(); });
    connect(activityReport, &QPushButton::clicked, this, [this] { activitiesBtn_clickHandler(); });
    connect(exitbtnGroup, &QPushButton::clicked, this, [this] { logOutBtn_clickHandler(); });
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
    auto& r = platform::rt();
    r.appState().ensureNativeCoreInitialised();
    GLOB::remoteLogoutAlert = true;

    QString* texts[] = {&ReceiverConnect::connectText01, &ReceiverConnect::connectText02, &ReceiverConnect::connectText03,
                        &ReceiverConnect::connectText04, &ReceiverConnect::connectText05, &ReceiverConnect::connectText06,
                        &ReceiverConnect::connectText07, &ReceiverConnect::connectText08, &ReceiverConnect::connectText09,
                        &ReceiverConnect::connectText10, &ReceiverConnect::connectText11};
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

    if (!m_frameListener && isOnStage())
        m_frameListener = r.scheduler().addFrameListener(guarded(&ReceiverStation::listenRedstatus));

    sendAlive(1);
    r.appState().keepRunningInBackground();
    ReceiverAppState::listen(this);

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
    const int count = ServiceReply::activityCount(reply.toUtf8());
    if (count < 0)
        return;
    activitieslbl->setText(activityPrefix(GLOB::getLanguage()) + QString::number(count));
}

void ReceiverStation::showAutosound()
{
    const QString picture = autonoise ? QStringLiteral("button_autosound_on.png") : QStringLiteral("button_autosound_off.png");
    autosoundgroup->setProperty("picture", picture);
    showPicture(autosoundgroup, picture);
}

// ---------------------------------------------------------------------------------------------
// every frame

void ReceiverStation::listenRedstatus()
{
    ReceiverAppState::watchScreenRestore();
    GLOB::homeStationRunning = false;
    GLOB::receiverRunning = true;
    GLOB::lostConnectionHandled = false;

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
    checkWaits();
}

void ReceiverStation::presenceOffline()
{
    ReceiverConnect::connectedToHomestation = false;
    ReceiverConnect::displayConnectingProcess();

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
    const bool busyWithPicture = liveStreaming || recordstream || recordVideoStart || switchCamAction;
    liveVideoOnBtn->setVisible(!busyWithPicture);
    autosoundgroup->setVisible(!busyWithPicture);
    activityReport->setVisible(!busyWithPicture);
    if (busyWithPicture)
        videoZoomMask();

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
    if (m_waits.count(kind))
        return;
    m_waits.emplace(kind, PendingWait{std::move(condition), std::move(steps)});
}

void ReceiverStation::checkWaits()
{
    QPointer<ReceiverStation> self(this);
    for (Wait kind : {Wait::Ready, Wait::Stop, Wait::CamSwitch, Wait::Logout}) {
        if (!self)
            return;
        auto it = m_waits.find(kind);
        if (it == m_waits.end() || !it->second.condition())
            continue;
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
    m_waits.clear();
}

// ---------------------------------------------------------------------------------------------
// connection

void ReceiverStation::connectionError()
{
    // A loss on the way out is the end the logout asked for.
    if (m_loggingOut)
        return;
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
    platform::rt().appState().keepRunningInBackground();
    if (code != kHomeKey)
        return;
    showVideoRecordPopUp = false;
    sendAlive(0);
    liveVideoOff_clickHandler();
    QPointer<ReceiverStation> self(this);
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
    if (ReceiverStation* view = ReceiverAppState::subscriber())
        view->goOnAfterFailedLogout();
}

void ReceiverStation::goOnAfterFailedLogout()
{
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
        self->reconnectTimer = 0;
        self->start();
    });
}

void ReceiverStation::logoutReplied()
{
    FirebaseStats::stopTraceReceiverOnlineTime();
    RED5::closeAllStream();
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
