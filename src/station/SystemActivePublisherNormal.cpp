#include "SystemActivePublisherNormal.h"
#include "ErrorReport.h"
#include "HomeStationAppState.h"
#include "HomeStationCameraKind.h"
#include "HomeStationKind.h"
#include "HomeStationPicture.h"
#include "RED5.h"
#include "SetupHomeStatOrSingleNormal.h"
#include "SoundsController.h"
#include "core/RequestFailedNotice.h"
#include "core/FirebaseStats.h"
#include "core/GLOB.h"
#include "core/PermissionAndroid.h"
#include "core/QUEMBOService.h"
#include "core/BoundedXml.h"
#include "core/ServiceReply.h"
#include "platform/Runtime.h"
#include "platform/ui/Assets.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/Style.h"
#include "platform/ui/VideoDisplay.h"
#include "skins/BtnSkin.h"
#include "skins/SkinPicture.h"
#include "skins/ViewSkinReceiver.h"
#include "skins/startScreenBack.h"
#include <QDomElement>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <utility>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

using platform::MediaValue;

namespace {

const QString kStreaming = RED5::STREAMING_COMMAND;

// The first-use hint is one for the process: starts repeat during a reconnect loop, and the
// hint must not pile up.
std::unique_ptr<platform::INativeDialog>& firstUseHint()
{
    static std::unique_ptr<platform::INativeDialog> hint;
    return hint;
}

// Frees the place for the next hint at once; the dialog itself goes after the notice that may
// still be running from it.
void releaseFirstUseHint()
{
    std::shared_ptr<platform::INativeDialog> released(std::move(firstUseHint()));
    if (released)
        platform::rt().scheduler().callLater([released] {});
}

// The newest instance: it owns the media callbacks; older ones that stayed alive off the
// screen are let go when it starts.
QPointer<SystemActivePublisherNormal>& current()
{
    static QPointer<SystemActivePublisherNormal> view;
    return view;
}

// The receiver hears of a saved activity through the shared object, not through a view: the
// reply may come after the view that sent the save has been let go.
void announceActivity() { RED5::setNewActivity(QStringLiteral(" - ") + GLOB::SER()->activityID); }

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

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

// The name of a recording as the receiver wrote it: a text, or a number taken as its text.
// Anything else (a Boolean, a list, an empty text) names no stream, and a recording under it
// would be refused or lost, yet reported as recorded at its stop.
QString recordingName(const MediaValue& v)
{
    if (v.typeId() == QMetaType::Double)
        return std::isfinite(v.toDouble()) ? QString::number(v.toDouble()) : QString();
    if (v.typeId() != QMetaType::QString || v.toString().trimmed().isEmpty())
        return QString();
    return v.toString();
}

double slotNumber(const MediaValue& v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : std::numeric_limits<double>::quiet_NaN();
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* label(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}

// A control drawn as a white icon on the bars; pressed, it gets the skin's tint, disabled its
// half opacity, so one picture serves all three looks.
void iconButton(QPushButton* b, const QString& picture)
{
    BtnSkin::apply(b);
    for (const char* look : {"iconOut", "iconOver", "iconDisabled"})
        ui::Style::setValue(b, look, picture);
}

// The side of the bars' square controls: they sit inside the bar with a margin, and the row of
// them, with the quality caption, fits the width of a phone held upright.
int controlSide(int barHeight, int width)
{
    return std::max(22, std::min(int(barHeight * 0.72), width / 11));
}

} // namespace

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

SystemActivePublisherNormal::~SystemActivePublisherNormal()
{
    if (!platform::installed())
        return;
    auto& r = platform::rt();
    if (m_frameListener)
        r.scheduler().removeFrameListener(m_frameListener);
    if (m_orientationListener)
        r.stage().orientationChanged.disconnect(m_orientationListener);
    if (reconnTmout)
        r.scheduler().cancel(reconnTmout);
    HomeStationAppState::stopListening(this);
    releaseEnd();
}

void SystemActivePublisherNormal::resetStatics()
{
    firstUseHint().reset();
    current() = nullptr;
}

std::function<void()> SystemActivePublisherNormal::guarded(void (SystemActivePublisherNormal::*fn)())
{
    QPointer<SystemActivePublisherNormal> self(this);
    return [self, fn] {
        if (self)
            (self.data()->*fn)();
    };
}

// ---- controls and layout ----

void SystemActivePublisherNormal::buildControls()
{
    auto& strings = platform::rt().strings();
    // The bars of the receiver's skin follow the same heights as this view's bars, tall phones
    // included, so the two lie exactly behind each other.
    ViewSkinReceiver::apply(this);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    topBar = new QWidget(this);
    topBar->setObjectName(QStringLiteral("topBar"));
    auto* top = new QHBoxLayout(topBar);
    top->setContentsMargins(0, 0, 0, 0);
    statuslbl = label(topBar, QStringLiteral("statuslbl"));
    ui::setStyleClass(statuslbl, QStringLiteral("headerText"));
    activitiesBtn = button(topBar, QStringLiteral("activitiesBtn"), QString());
    BtnSkin::apply(activitiesBtn);
    auto* countRow = new QHBoxLayout(activitiesBtn);
    countRow->setContentsMargins(0, 0, 0, 0);
    activitieslbl = label(activitiesBtn, QStringLiteral("activitieslbl"));
    ui::setStyleClass(activitieslbl, QStringLiteral("headerText"));
    activitieslbl->setAlignment(Qt::AlignCenter);
    // the count is the button's face: a tap on it opens the activities
    activitieslbl->setAttribute(Qt::WA_TransparentForMouseEvents);
    countRow->addWidget(activitieslbl);
    autosoundoff = label(topBar, QStringLiteral("autosoundoff"));
    autosoundoff->setAlignment(Qt::AlignCenter);
    autosoundoff->setVisible(!autonoise);
    top->addWidget(autosoundoff);
    top->addWidget(statuslbl, 1);
    top->addWidget(activitiesBtn);
    root->addWidget(topBar);

    videoContainer = new QWidget(this);
    videoContainer->setObjectName(QStringLiteral("videoContainer"));
    auto* grid = new QGridLayout(videoContainer);
    grid->setContentsMargins(0, 0, 0, 0);
    vdisplay = new ui::VideoDisplay(videoContainer);
    vdisplay->setObjectName(QStringLiteral("vdisplay"));
    vdisplay->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    {
        QSizePolicy keep = vdisplay->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        vdisplay->setSizePolicy(keep);
    }
    vdisplay->setFramePicture(ui::Assets::picture(QStringLiteral("videoframe_homestation01.png")));
    cameraoff = new QWidget(videoContainer);
    cameraoff->setObjectName(QStringLiteral("cameraoff"));
    auto* offLayout = new QVBoxLayout(cameraoff);
    cameraoff01 = button(cameraoff, QStringLiteral("cameraoff01"), QString());
    cameraoff01->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    ui::setStyleClass(cameraoff01, QStringLiteral("cameraOffPanel"));
    startScreenBack::apply(cameraoff01);
    auto* offFace = new QVBoxLayout(cameraoff01);
    auto* offPicture = new SkinPicture(QStringLiteral("icon_cameraoff_homestation01.png"), SkinPicture::Fill::Fit,
                                       cameraoff01);
    offPicture->setObjectName(QStringLiteral("cameraoffPicture"));
    offPicture->setAttribute(Qt::WA_TransparentForMouseEvents);
    offFace->addWidget(offPicture);
    offLayout->addWidget(cameraoff01, 0, Qt::AlignCenter);
    cameraoff->hide();
    grid->addWidget(vdisplay, 0, 0);
    grid->addWidget(cameraoff, 0, 0);
    root->addWidget(videoContainer, 1);

    bottomBar = new QWidget(this);
    bottomBar->setObjectName(QStringLiteral("bottomBar"));
    auto* bottom = new QHBoxLayout(bottomBar);
    hqbtn = button(bottomBar, QStringLiteral("hqbtn"), QString());
    iconButton(hqbtn, QStringLiteral("button_videohigh_homestation01.png"));
    lqbtn = button(bottomBar, QStringLiteral("lqbtn"), QString());
    iconButton(lqbtn, QStringLiteral("button_videolow_homestation01.png"));
    hqlbl = label(bottomBar, QStringLiteral("hqlbl"));
    hqlbl->setText(strings.get(QStringLiteral("high")));
    hqlbl->hide();
    lqlbl = label(bottomBar, QStringLiteral("lqlbl"));
    lqlbl->setText(strings.get(QStringLiteral("low")));
    for (QLabel* caption : {hqlbl, lqlbl})
        ui::setStyleClass(caption, QStringLiteral("headerText"));
    cam1btn = button(bottomBar, QStringLiteral("cam1btn"), QString());
    cam2btn = button(bottomBar, QStringLiteral("cam2btn"), QString());
    for (QPushButton* b : {cam1btn, cam2btn})
        iconButton(b, QStringLiteral("button_camswitch_homestation01.png"));
    changerotationbtn = button(bottomBar, QStringLiteral("changerotationbtn"), QString());
    iconButton(changerotationbtn, QStringLiteral("button_videorotation_homestation01.png"));
    changerotationbtn->hide();
    activitiesPicture = button(bottomBar, QStringLiteral("activitiesPicture"), QString());
    iconButton(activitiesPicture, QStringLiteral("button_activities_homestation01.png"));
    setupPicture = button(bottomBar, QStringLiteral("setupPicture"), QString());
    iconButton(setupPicture, QStringLiteral("button_setup_homestation01.png"));
    logoutPanel = button(bottomBar, QStringLiteral("logoutPanel"), QString());
    iconButton(logoutPanel, QStringLiteral("button_logout_homestation01.png"));
    // quality on the left, the picture's controls in the middle, leaving the screen on the right
    for (QWidget* w : {static_cast<QWidget*>(lqbtn), static_cast<QWidget*>(hqbtn), static_cast<QWidget*>(hqlbl),
                       static_cast<QWidget*>(lqlbl)})
        bottom->addWidget(w);
    bottom->addStretch(1);
    for (QWidget* w : {cam1btn, cam2btn, changerotationbtn})
        bottom->addWidget(w);
    bottom->addStretch(1);
    for (QWidget* w : {activitiesPicture, setupPicture, logoutPanel})
        bottom->addWidget(w);
    // What the picture leaves goes above the bottom bar, which thus stays on the skin's bar.
    root->addStretch(0);
    root->addWidget(bottomBar);

    connect(cameraoff01, &QPushButton::clicked, this, [this] { showVideoBtn_clickHandler(); });
    connect(hqbtn, &QPushButton::clicked, this, [this] { hqbtn_clickHandler(); });
    connect(lqbtn, &QPushButton::clicked, this, [this] { hqbtn_clickHandler(); });
    connect(cam1btn, &QPushButton::clicked, this, [this] { cam1btn_clickHandler(); });
    connect(cam2btn, &QPushButton::clicked, this, [this] { cam2btn_clickHandler(); });
    connect(changerotationbtn, &QPushButton::clicked, this, [this] { rotation_clickHandler(); });
    connect(activitiesBtn, &QPushButton::clicked, this, [this] { activitiesBtn_clickHandler(); });
    connect(activitiesPicture, &QPushButton::clicked, this, [this] { activitiesBtn_clickHandler(); });
    connect(setupPicture, &QPushButton::clicked, this, [this] { setupBtn_clickHandler(); });
    connect(logoutPanel, &QPushButton::clicked, this, [this] { logOutVerUzorion_clickHandler(); });
}

void SystemActivePublisherNormal::layoutParts()
{
    if (!isOnStage()) {
        QPointer<SystemActivePublisherNormal> self(this);
        platform::rt().scheduler().callLater([self] {
            if (self && self->isOnStage())
                self->layoutParts();
        });
        return;
    }
    const int h = height();
    const int w = width();
    const bool landscape = w > h;
    const bool phone = GLOB::getIsPhone();
    const int screenHeight = GLOB::androidScreenHeight();
    const double topPct = landscape ? 11.2 : 8;
    double bottomPct = landscape ? 11.2 : 8;
    double videoPct = landscape ? 77.6 : 84;
    double buttonScale = 1;
    if (phone) {
        videoPct = screenHeight >= 2220 ? 80 : 84;
        if (screenHeight >= 2960) {
            bottomPct = 12;
            buttonScale = 1.1;
        } else if (screenHeight >= 2220) {
            bottomPct = 8.8;
        } else {
            bottomPct = 8;
        }
    }
    // Rounded as the skin rounds its bars, so that the bars' controls lie on the skin's bars;
    // the picture takes at most what the bars leave.
    const int topHeight = int(std::lround(h * topPct / 100));
    const int bottomHeight = int(std::lround(h * bottomPct / 100));
    topBar->setFixedHeight(topHeight);
    bottomBar->setFixedHeight(bottomHeight);
    videoContainer->setMinimumHeight(0);
    videoContainer->setMaximumHeight(std::min(int(h * videoPct / 100), h - topHeight - bottomHeight));
    cameraoff01->setFixedWidth(int(w * (phone ? 0.9 : 0.75)));
    cameraoff01->setFixedHeight(std::max(1, std::min(int(h * videoPct / 100 * 0.6), int(cameraoff01->width() * 0.6))));

    // The bars' contents scale with the bars, so they read the same on every screen.
    const int margin = std::max(4, w / 40);
    topBar->layout()->setContentsMargins(margin, 0, margin, 0);
    topBar->layout()->setSpacing(margin / 2);
    bottomBar->layout()->setContentsMargins(margin / 2, 0, margin / 2, 0);
    bottomBar->layout()->setSpacing(margin / 4);
    const int side = int(controlSide(std::min(topHeight, bottomHeight), w) * buttonScale);
    for (QPushButton* b : {hqbtn, lqbtn, cam1btn, cam2btn, changerotationbtn, activitiesPicture, setupPicture, logoutPanel})
        b->setFixedSize(side, side);
    activitiesBtn->setFixedHeight(int(topHeight * 0.8));
    activitiesBtn->layout()->setContentsMargins(margin / 2, 0, margin / 2, 0);
    fitActivitiesButton();
    const int marker = int(topHeight * 0.5);
    autosoundoff->setFixedSize(marker, marker);
    autosoundoff->setPixmap(ui::Assets::picture(QStringLiteral("icon_autosoundoff_homestation01.png"))
                                .scaled(marker, marker, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// ---- start, run and stop ----

void SystemActivePublisherNormal::creationComplete()
{
    layoutParts();
    view2_creationCompleteHandler();
}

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
            SoundsController::resetMic();
            SoundsController::mic();
            if (!m_frameListener)
                m_frameListener = r.scheduler().addFrameListener(guarded(&SystemActivePublisherNormal::listenRedstatus));
            m_removalArmed = true;
            GLOB::aliveStatus = 1;
            GLOB::SER()->alive(GLOB::aliveStatus);
            if (r.appState().appStateNoticeSupported())
                HomeStationAppState::listen(this);
            detector.activated = true;

            QPointer<SystemActivePublisherNormal>& owner = current();
            if (owner && owner != this && !owner->isOnStage()) {
                // A recording that the earlier view left publishing (a visit to the setup keeps
                // it) now ends with this view's stop, which saves its activity.
                if (owner->isRecordingStreaming) {
                    isRecordingStreaming = true;
                    owner->isRecordingStreaming = false;
                }
                // so does a snapshot that waited for the earlier view's picture to be placed
                if (owner->m_snapshotWaiting)
                    m_snapshotWaiting = true;
                owner->deleteLater();
            }
            owner = this;
            RED5::init(guarded(&SystemActivePublisherNormal::ready));
            RED5::soSyncCallback = [self](const platform::SlotMap& all) {
                if (self)
                    self->sosync(all);
            };
            RED5::faultNetwork = guarded(&SystemActivePublisherNormal::connectionError);
            // Each start's test speaks for that start alone: one left over from an earlier
            // start would otherwise cut short the attempt of a later one, mid-handshake.
            const int start = ++m_starts;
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
        ErrorReport::of(e).putOnClipboard();
    } catch (...) {
        ErrorReport::withMessage(QStringLiteral("unknown error")).putOnClipboard();
    }
}

void SystemActivePublisherNormal::showFirstUseHint()
{
    auto& dialogs = platform::rt().dialogs();
    if (!dialogs.isSupported() || firstUseHint())
        return;
    auto& strings = platform::rt().strings();
    platform::AlertSpec spec;
    spec.title = QStringLiteral("INFO");
    spec.message = strings.get(QStringLiteral("micro_setup01"));
    spec.theme = platform::DialogTheme::DeviceLight;
    spec.cancelable = false;
    spec.options.append({strings.get(QStringLiteral("micro_setup02")), platform::OptionStyle::Cancel, std::nullopt});
    spec.options.append({strings.get(QStringLiteral("micro_setup04")), platform::OptionStyle::Positive, std::nullopt});
    auto hint = dialogs.createAlert(spec);
    if (!hint)
        return;
    QPointer<SystemActivePublisherNormal> self(this);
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
    firstUseHint() = std::move(hint);
}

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

void SystemActivePublisherNormal::listenRedstatus()
{
    if (!isOnStage()) {
        onRemoved();
        return;
    }
    orientChanged();
    if (RED5::isReceiverOnline) {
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
    if (firstUseHint()) {
        firstUseHint()->dismiss();
        releaseFirstUseHint();
    }
    if (m_removalArmed)
        onRemoved();
}

void SystemActivePublisherNormal::stageResized()
{
    HomeStationAppState::watchScreenRestore();
    layoutParts();
    platform::rt().scheduler().singleShot(1500, guarded(&SystemActivePublisherNormal::centerVideoDisplay));
}

void SystemActivePublisherNormal::scheduleRestart()
{
    auto& scheduler = platform::rt().scheduler();
    if (reconnTmout)
        scheduler.cancel(reconnTmout);
    QPointer<SystemActivePublisherNormal> self(this);
    reconnTmout = scheduler.singleShot(2000, [self] {
        if (!self)
            return;
        self->reconnTmout = 0;
        self->view2_creationCompleteHandler();
    });
}

void SystemActivePublisherNormal::connectionError()
{
    // A loss on the way out is the end the logout asked for.
    if (m_loggingOut)
        return;
    if (reconnTmout) {
        platform::rt().scheduler().cancel(reconnTmout);
        reconnTmout = 0;
    }
    m_resumeLive = m_resumeLive || videoOnOff;
    RED5::closeAllStream(true, false);
    RED5::closeRed5();
    scheduleRestart();
}

void SystemActivePublisherNormal::testConnection()
{
    // The logout closed the connection on purpose; its reply may still be on the way.
    if (RED5::redConnected || m_loggingOut)
        return;
    if (reconnTmout) {
        platform::rt().scheduler().cancel(reconnTmout);
        reconnTmout = 0;
    }
    m_resumeLive = m_resumeLive || videoOnOff;
    RED5::closeAllStream();
    RED5::closeRed5();
    scheduleRestart();
}

void SystemActivePublisherNormal::onMinimized_Native(const QString& code)
{
    platform::rt().appState().keepRunningInBackground();
    if (code != QLatin1String("deactivate:home"))
        return;
    // Where the home key is the window's close, the process waits for the logout's answer.
    if (!m_endHeld) {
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
    m_endHeld = false;
    platform::rt().appState().releaseEnd();
}

void SystemActivePublisherNormal::pushSetupView()
{
    ui::View* next = new SetupHomeStatOrSingleNormal();
    // it still answers the receiver while the setup view is open
    setKeptWhenLeft(true);
    (GLOB::navig ? GLOB::navig : navigator())->pushView(next);
}

void SystemActivePublisherNormal::setupBtn_clickHandler()
{
    detector.activated = false;
    FirebaseStats::buttonEvents(QStringLiteral("gotoSetup"));
    pushSetupView();
}

void SystemActivePublisherNormal::activitiesBtn_clickHandler()
{
    detector.activated = false;
    onRemoved();
    stopSenderStreaming();
    if (reconnTmout) {
        platform::rt().scheduler().cancel(reconnTmout);
        reconnTmout = 0;
    }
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
    if (reconnTmout) {
        platform::rt().scheduler().cancel(reconnTmout);
        reconnTmout = 0;
    }
    if (!std::isnan(zoomEndHomestation) && zoomEndHomestation != 0) {
        zoomEndHomestation = 0;
        vdisplay->clearPictureMask();
    }
    showVideoBtn_clickHandler();
    RED5::notifyVideoRecorded(false);
    RED5::resetCommand(RED5::REMOTE_LOGOUT_STATION_COMMAND);
    RED5::resetCommand(RED5::SYNCHRONIZE_WEBSPEED);
    RED5::resetCommand(kStreaming);
    quality = -1;
    desktopReceiver = -1;
    FirebaseStats::buttonEvents(QStringLiteral("Logout_VerUzor"));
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
    scheduleRestart();
}

void SystemActivePublisherNormal::logoutcallback()
{
    releaseEnd();
    FirebaseStats::stopTraceVerUzorionOnlineTime();
    HomeStationAppState::stopListening(this);
    HomeStationAppState::watchScreenRestore();
    for (const QString& slot : {RED5::LAST_VIDEORECORD_COMMAND, RED5::REMOTE_LOGOUT_STATION_COMMAND,
                                RED5::HOMESTATION_ANDROID, RED5::HOMESTATION_ANDROID_CAMERA, kStreaming})
        RED5::resetCommand(slot);
    stopSenderStreaming();
    vdisplay->attachCamera(nullptr);
    RED5::closeAllStream();
    const bool offStage = !isOnStage();
    setKeptWhenLeft(false);
    QUEMBOService::pushNewLoginView(navigator());
    if (offStage)
        deleteLater();
}

// ---- commands ----

void SystemActivePublisherNormal::sosync(const platform::SlotMap& all)
{
    using platform::asBoolean;
    using platform::holdsValue;
    using platform::looseEqualsFalse;
    using platform::looseEqualsTrue;
    if (!GLOB::isPublisher())
        return;
    auto& scheduler = platform::rt().scheduler();

    if (looseEqualsTrue(all.value(RED5::CAMS_COMMAND))) {
        if (platform::rt().cameras().names().size() > 1) {
            activeCam = activeCam == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0");
            QPointer<SystemActivePublisherNormal> self(this);
            const QString next = activeCam;
            scheduler.callLater([self, next] {
                if (self)
                    self->connectsCam(next);
            });
        }
        RED5::resetCommand(RED5::CAMS_COMMAND);
    }

    const MediaValue streaming = all.value(kStreaming);
    if (looseEqualsTrue(streaming)) {
        videoOnOff = true;
        vdisplay->attachCamera(cam);
        vdisplay->hide();
        cameraoff->show();
        startStreaming();
        RED5::resetCommand(kStreaming);
    } else if (holdsValue(streaming) && looseEqualsFalse(streaming)) {
        stopSenderStreaming();
        videoOnOff = false;
        vdisplay->attachCamera(nullptr);
        vdisplay->hide();
        cameraoff->show();
        RED5::resetCommand(kStreaming);
    }

    if (looseEqualsTrue(all.value(RED5::SNAPSHOT_COMMAND))) {
        createSnapshot();
        RED5::resetCommand(RED5::SNAPSHOT_COMMAND);
    }

    const MediaValue zoom = all.value(RED5::ZOOMEND_NUMBER);
    if (holdsValue(zoom)) {
        zoomEndHomestation = slotNumber(zoom);
        zoomHomestation();
        RED5::resetCommand(RED5::ZOOMEND_NUMBER);
    }

    const MediaValue listen = all.value(RED5::LISTEN_AUDIO_COMMAND);
    if (looseEqualsTrue(listen)) {
        detector.blockActivity = true;
        listenAudio();
        RED5::resetCommand(RED5::LISTEN_AUDIO_COMMAND);
    }
    if (holdsValue(listen) && looseEqualsFalse(listen)) {
        detector.blockActivity = false;
        RED5::closeAllStream(false, true);
        RED5::resetCommand(RED5::LISTEN_AUDIO_COMMAND);
    }

    const MediaValue record = all.value(RED5::STREAMING_RECORD_COMMAND);
    if (holdsValue(record)) {
        const QString name = recordingName(record);
        if (!name.isEmpty()) {
            vdisplay->setIncludeInLayout(false);
            vdisplay->hide();
            vdisplay->attachCamera(cam);
            cameraoff->show();
            startRecordStreaming(name);
        }
        RED5::resetCommand(RED5::STREAMING_RECORD_COMMAND);
    }

    const MediaValue noise = all.value(RED5::AUTONOISE_COMMAND);
    autonoise = holdsValue(noise) ? asBoolean(noise) : false;
    autosoundoff->setVisible(!autonoise);

    const MediaValue hq = all.value(RED5::HQ_COMMAND);
    if (holdsValue(hq)) {
        quality = desktopReceiver;
        const bool wanted = asBoolean(hq);
        hqbtn->setEnabled(!wanted);
        const bool changed = wanted != HQ;
        HQ = wanted;
        if (changed)
            setupCamQuality();
        RED5::resetCommand(RED5::HQ_COMMAND);
    }

    const MediaValue desktop = all.value(RED5::RECEIVER_DESKTOP_MAC);
    if (holdsValue(desktop)) {
        desktopReceiver = slotNumber(desktop);
        quality = desktopReceiver;
    } else {
        desktopReceiver = -1;
        quality = -1;
        RED5::resetCommand(RED5::RECEIVER_DESKTOP_MAC);
    }

    if (looseEqualsTrue(all.value(RED5::REMOTE_LOGOUT_STATION_COMMAND))) {
        remoteLogoutReceived = true;
        QPointer<SystemActivePublisherNormal> self(this);
        scheduler.callLater([self] {
            if (self && self->remoteLogoutReceived)
                self->logOutVerUzorion_clickHandler();
        });
        RED5::resetCommand(RED5::REMOTE_LOGOUT_STATION_COMMAND);
    }
}

void SystemActivePublisherNormal::startPublishing()
{
    // A publish keeps the camera it starts with, so one that comes before the deferred camera
    // connection takes the stored camera now rather than going out without a picture.
    if (!cam)
        connectCameraNow(GLOB::selcam());
    if (auto mic = SoundsController::mic()) {
        mic->setGain(85);
        mic->setSilenceLevel(0);
    }
    detector.blockActivity = true;
}

void SystemActivePublisherNormal::startStreaming()
{
    startPublishing();
    RED5::sendStream(cam, platform::PublishMode::Live);
}

void SystemActivePublisherNormal::startRecordStreaming(const QString& name)
{
    // The new publish ends the recording that runs; its activity is saved now, or the video
    // it left on the server would never be listed.
    if (isRecordingStreaming) {
        sendRecordedStreamActivity();
        isRecordingStreaming = false;
    }
    startPublishing();
    RED5::recordingStreamName = name;
    isRecordingStreaming = true;
    RED5::recordStream(cam, name);
}

void SystemActivePublisherNormal::stopSenderStreaming()
{
    m_resumeLive = false;
    detector.blockActivity = false;
    RED5::closeAllStream();
    if (vdisplay->source() && vdisplay->source() != cam)
        vdisplay->attachSource(nullptr);
    if (isRecordingStreaming) {
        sendRecordedStreamActivity();
        isRecordingStreaming = false;
    }
    if (auto mic = SoundsController::mic()) {
        mic->setGain(GLOB::micGain());
        mic->setSilenceLevel(2);
    }
}

void SystemActivePublisherNormal::listenAudio()
{
    RED5::playStream(QStringLiteral("audio") + GLOB::licenseID);
}

// ---- noise activity ----

void SystemActivePublisherNormal::activity()
{
    const QDateTime now = platform::rt().wallClock().localNow();
    statuslbl->setText(platform::rt().strings().get(QStringLiteral("last_activity")) + twoDigits(now.time().hour())
                       + QStringLiteral(":") + twoDigits(now.time().minute()));
    SoundsController::micActTime = -2;
    QPointer<SystemActivePublisherNormal> self(this);
    SoundsController::pushActivity([self](const QString& reply) {
        if (self)
            self->activityCallback(reply);
        else
            announceActivity();
    });
    if (autonoise)
        SoundsController::playSelActivitySound();
}

void SystemActivePublisherNormal::activityCallback(const QString&)
{
    announceActivity();
    QPointer<SystemActivePublisherNormal> self(this);
    GLOB::SER()->myActivities([self](const QString& reply) {
        if (self)
            self->myactivities(reply);
    });
}

// ---- camera, picture and snapshots ----

void SystemActivePublisherNormal::connectsCam(const QString& index)
{
    QPointer<SystemActivePublisherNormal> self(this);
    platform::rt().scheduler().callLater([self, index] {
        if (self)
            self->connectCameraNow(index.isNull() ? GLOB::selcam() : index);
    });
}

void SystemActivePublisherNormal::connectCameraNow(const QString& index)
{
    connectingCamtype = index;
    showCameraButtons();
    cam = platform::rt().cameras().camera(index);
    GLOB::setSelcam(index);
    activeCam = index;
    setupCamQuality();
    videoPlay = true;
    vdisplay->attachCamera(cam);
    HomeStationAppState::watchScreenRestore();
    platform::rt().scheduler().singleShot(2000, guarded(&SystemActivePublisherNormal::centerVideoDisplay));
}

void SystemActivePublisherNormal::showCameraButtons()
{
    const bool zero = connectingCamtype == QLatin1String("0");
    if (platform::rt().cameras().names().size() > 1) {
        cam2btn->setVisible(zero);
        cam1btn->setVisible(!zero);
    } else {
        cam1btn->setVisible(!zero);
    }
}

void SystemActivePublisherNormal::setupCamQuality()
{
    if (!cam)
        return;
    cam->setMode(640, 480, 12);
    cam->setQuality(0, HQ ? (quality == 1 ? 95 : 90) : 75);
    auto& strings = platform::rt().strings();
    if (HQ) {
        hqlbl->setText(strings.get(QStringLiteral("high")));
        hqlbl->show();
        lqlbl->hide();
    } else {
        lqlbl->setText(strings.get(QStringLiteral("low")));
        lqlbl->show();
        hqlbl->hide();
    }
}

void SystemActivePublisherNormal::cam1btn_clickHandler()
{
    QPointer<SystemActivePublisherNormal> self(this);
    platform::rt().scheduler().callLater([self] {
        if (self)
            self->connectsCam(QStringLiteral("0"));
    });
    activeCam = QStringLiteral("0");
    FirebaseStats::buttonEvents(QStringLiteral("Camera_0"));
}

void SystemActivePublisherNormal::cam2btn_clickHandler()
{
    QPointer<SystemActivePublisherNormal> self(this);
    platform::rt().scheduler().callLater([self] {
        if (self)
            self->connectsCam(QStringLiteral("1"));
    });
    FirebaseStats::buttonEvents(QStringLiteral("Camera_1"));
}

void SystemActivePublisherNormal::hqbtn_clickHandler()
{
    RED5::setQuality(!HQ);
}

void SystemActivePublisherNormal::ready()
{
    // The receiver asked for live video and nothing has turned it off since the loss: without
    // this, its picture would stay frozen until someone turns live video off and on again. A
    // "streaming" false left for us in the shared object still ends it at the join's sync.
    if (std::exchange(m_resumeLive, false) && videoOnOff)
        startStreaming();
    QPointer<SystemActivePublisherNormal> self(this);
    platform::rt().scheduler().callLater([self] {
        if (!self)
            return;
        const QStringList names = platform::rt().cameras().names();
        RED5::setCamNumber(int(names.size()));
        RED5::setCamsList(names);
        self->setOrient();
    });
}

QString SystemActivePublisherNormal::getOrient() const
{
    const auto& stage = platform::rt().stage();
    return HomeStationPicture::checkOrientation(HomeStationPicture::orientationName(stage.deviceOrientation()),
                                                isOnStage(), stage.autoOrients(), stage.widthPx(), stage.heightPx());
}

void SystemActivePublisherNormal::orientChanged()
{
    if (getOrient() != orient)
        setOrient();
}

void SystemActivePublisherNormal::setOrient()
{
    if (!isOnStage())
        return;
    const auto& stage = platform::rt().stage();
    orient = HomeStationPicture::updatedOrientation(HomeStationPicture::orientationName(stage.deviceOrientation()),
                                                    stage.autoOrients(), stage.widthPx(), stage.heightPx());
    if (HomeStationPicture::reported(orient))
        RED5::setOrientation(orient);
}

void SystemActivePublisherNormal::centerVideoDisplay()
{
    if (!videoPlay)
        return;
    changerotationbtn->show();
    setOrient();
    const double base = HomeStationPicture::baseAngle(connectingCamtype, GLOB::getIstablet(),
                                                      platform::rt().device().manufacturer().value_or(QString()), orient);
    vdisplay->setRotation(base + rot2);
    platform::rt().scheduler().callLater(guarded(&SystemActivePublisherNormal::laterCenter));
}

void SystemActivePublisherNormal::laterCenter()
{
    if (isOnStage()) {
        const double w = vdisplay->width();
        const double h = vdisplay->height();
        const double s = vdisplay->displayedWidth() > vdisplay->displayedHeight() ? std::min(h / 480, w / 640)
                                                                                  : std::min(h / 640, w / 480);
        vdisplay->setScale(s * 0.99, s * 0.99);
        const QRectF b = vdisplay->pictureBounds();
        vdisplay->setPicturePos(vdisplay->picturePos() + QPointF(w / 2, h / 2) - b.center());
    }
    videoMaskWidth = vdisplay->displayedWidth();
    videoMaskHeight = vdisplay->displayedHeight();
    if (!videoPlay)
        return;
    m_placed = true;
    if (m_snapshotWaiting) {
        m_snapshotWaiting = false;
        takeSnapshot();
    }
}

void SystemActivePublisherNormal::rotation_clickHandler()
{
    if (zoomEndHomestation > 0) {
        zoomEndHomestation = 0;
        vdisplay->clearPictureMask();
        if (std::isfinite(videoMaskWidth) && std::isfinite(videoMaskHeight))
            vdisplay->setDisplayedSize(videoMaskWidth, videoMaskHeight);
    }
    rot2 = rot2 >= 270 ? 0 : rot2 + 90;
    ret2 = rot2;
    centerVideoDisplay();
    FirebaseStats::buttonEvents(QStringLiteral("VerUzorVidRot"));
}

void SystemActivePublisherNormal::showVideoBtn_clickHandler()
{
    vdisplay->setIncludeInLayout(true);
    vdisplay->show();
    cameraoff->hide();
    if (!videoOnOff)
        vdisplay->attachCamera(cam);
    centerVideoDisplay();
}

void SystemActivePublisherNormal::zoomHomestation()
{
    const double z = zoomEndHomestation;
    const double dx = videoMaskWidth / 10000;
    const double dy = videoMaskHeight / 10000;
    const bool steps = std::isfinite(dx) && std::isfinite(dy);
    if (z >= 1 && z <= 8) {
        videoZoomMask();
        if (steps)
            vdisplay->setScale(vdisplay->scaleX() + dx, vdisplay->scaleY() + dy);
    } else if (z < 0) {
        videoZoomMask();
        if (steps)
            vdisplay->setScale(vdisplay->scaleX() - dx, vdisplay->scaleY() - dy);
    } else if (z == 9) {
        videoZoomMask();
    } else {
        platform::rt().scheduler().callLater(guarded(&SystemActivePublisherNormal::laterCenter));
    }
}

void SystemActivePublisherNormal::videoZoomMask()
{
    // no mask before the picture has been fitted once: it would have no size
    if (!std::isfinite(videoMaskWidth) || !std::isfinite(videoMaskHeight))
        return;
    const QRectF mask((vdisplay->width() - videoMaskWidth) / 2, (vdisplay->height() - videoMaskHeight) / 2,
                      videoMaskWidth, videoMaskHeight);
    vdisplay->setPictureMask(mask);
}

void SystemActivePublisherNormal::createSnapshot()
{
    QUEMBOService* service = GLOB::SER();
    if (!service->activityID.isEmpty()) {
        takeSnapshot();
        return;
    }
    const auto mic = SoundsController::mic();
    const QString loudness = QString::number(mic ? mic->activityLevel() : 0);
    QPointer<SystemActivePublisherNormal> self(this);
    service->newActivityIn(QStringLiteral("Snapshot"), QStringLiteral(""), GLOB::ActivityTimeStamp(), loudness,
                           QStringLiteral(""), QStringLiteral(""), QStringLiteral(""),
                           [self](const QString&) {
                               // a refused save leaves no id: that snapshot is dropped
                               if (GLOB::SER()->activityID.isEmpty())
                                   return;
                               // The receiver waits behind its busy overlay for the picture, also
                               // when a newer view has let this one go meanwhile.
                               SystemActivePublisherNormal* view = self ? self.data() : current().data();
                               if (view)
                                   view->takeSnapshot();
                           },
                           getRotationNum());
}

void SystemActivePublisherNormal::takeSnapshot()
{
    // Before the picture is placed it has no size worth a picture; the placement takes it.
    if (!videoPlay || !m_placed) {
        m_snapshotWaiting = true;
        return;
    }
    const QString id = GLOB::SER()->activityID;
    if (id.isEmpty())
        return;
    RED5::setNewActivity(QStringLiteral(" - ") + id);
    QRectF b = vdisplay->pictureBounds();
    if (zoomEndHomestation < 0)
        zoomEndHomestation = -zoomEndHomestation;
    const double z = zoomEndHomestation;
    if (z >= 1 && z <= 8 && std::isfinite(videoMaskWidth) && std::isfinite(videoMaskHeight)) {
        b.translate(HomeStationPicture::cropShift(vdisplay->rotation(), ret2, z, videoMaskWidth, videoMaskHeight));
        b.setWidth(videoMaskWidth);
        b.setHeight(videoMaskHeight);
    }
    const bool turned = isOnStage() && !platform::rt().stage().autoOrients();
    const auto plan = HomeStationPicture::snapshot(b, turned, orient);
    if (plan.size.isEmpty())
        return;
    const QImage picture = vdisplay->renderToImage(plan.size, plan.transform, QColor::fromRgba(0x00FF0000));
    const QByteArray jpeg = platform::rt().pictures().encodeJpeg(picture, 50);
    // The receiver waits for the picture's path behind its busy overlay, also when this view has
    // been let go before the upload's reply.
    GLOB::SER()->sendImage(jpeg, [](const QString& reply) { imageSaved(reply); });
}

void SystemActivePublisherNormal::imageSaved(const QString& reply)
{
    if (reply.isNull())
        return;
    const ServiceReply parsed = ServiceReply::parse(reply.toUtf8());
    if (!parsed.wellFormed())
        return;
    const QDomElement path = parsed.root().elementsByTagName(QStringLiteral("path")).item(0).toElement();
    const QString stored = BoundedXml::ownText(path);
    if (path.isNull() || stored.isEmpty())
        return;
    RED5::createdImage(stored);
}

double SystemActivePublisherNormal::getRotationNum() const
{
    return HomeStationPicture::rotationValue(videoPlay, orient, connectingCamtype, ret2);
}

void SystemActivePublisherNormal::sendRecordedStreamActivity()
{
    QUEMBOService* service = GLOB::SER();
    const QString streamPath = RED5::recordingStreamName;
    service->newActivityIn(QStringLiteral("New recorded activity"),
                           platform::rt().strings().get(QStringLiteral("video_activity")), GLOB::ActivityTimeStamp(),
                           QStringLiteral("50"), QStringLiteral(""), streamPath, QStringLiteral(""),
                           [](const QString& reply) {
                               // a refused save must not announce a recording that was not stored
                               const ServiceReply parsed = ServiceReply::parse(reply.toUtf8());
                               if (ServiceReply::childText(parsed.root(), QStringLiteral("status")) != QLatin1String("OK"))
                                   return;
                               RED5::setNewActivity(QStringLiteral(" - ") + GLOB::SER()->activityID);
                               RED5::notifyVideoRecorded(true);
                           },
                           getRotationNum());
    RED5::recordingStreamName = QStringLiteral("");
}
