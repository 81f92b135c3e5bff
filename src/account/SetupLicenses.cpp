#include "SetupLicenses.h"
#include "core/RequestFailedNotice.h"
#include "skins/ViewSkinSetupLicenses.h"
#include "AppLock.h"
#include "MainScreenLook.h"
#include "FirstInstallGuide.h"
#include "RemoteLogout.h"
#include "TermsOfUse.h"
#include "core/AppSettings.h"
#include "core/FirebaseStats.h"
#include "core/GLOB.h"
#include "core/HasToUpdate.h"
#include "core/PermissionAndroid.h"
#include "core/QUEMBOService.h"
#include "core/StationRole.h"
#include "platform/Runtime.h"
#include "platform/ui/Navigator.h"
#include "receiver/ReceiverConnect.h"
#include "receiver/ReceiverStation.h"
#include "station/SystemActivePublisherNormal.h"
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using platform::text;

namespace {

const QString kInfo = QStringLiteral("INFO");
const QString kAvailable = QStringLiteral("1");
const QString kTaken = QStringLiteral("0");

platform::DialogOption option(const QString& label, platform::OptionStyle style, std::optional<int> index = {})
{
    return {label, style, index};
}

} // namespace

SetupLicenses::SetupLicenses(QWidget* parent)
    : ui::View(parent)
{
    setObjectName(QStringLiteral("SetupLicenses"));
    setWindowTitle(QStringLiteral("License selection"));
    addState(QStringLiteral("State1"));
    buildControls();
    ViewSkinSetupLicenses::apply(this);
}

SetupLicenses::~SetupLicenses()
{
    if (!platform::installed())
        return;
    auto& r = platform::rt();
    r.appState().deactivated.disconnect(m_deactivation);
    r.appState().activated.disconnect(m_activation);
    r.stage().deviceOrientationChanged.disconnect(m_orientation);
}

void SetupLicenses::buildControls()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    topSpacer = new QWidget(this);
    topSpacer->setObjectName(QStringLiteral("topSpacer"));
    column->addWidget(topSpacer);

    topMenu = new QWidget(this);
    topMenu->setObjectName(QStringLiteral("topMenu"));
    m_topMenuLayout = new QVBoxLayout(topMenu);
    column->addWidget(topMenu, 1);

    menuMain = new QWidget(topMenu);
    menuMain->setObjectName(QStringLiteral("menuMain"));
    MainScreenLook::panel(menuMain);
    auto* main = new QVBoxLayout(menuMain);
    main->setContentsMargins(24, 24, 24, 24);
    main->setSpacing(16);
    spinlist = new QListWidget(menuMain);
    spinlist->setObjectName(QStringLiteral("spinlist"));
    MainScreenLook::pairList(spinlist);
    homestatbutton = new QPushButton(text("top_frame_petstation"), menuMain);
    homestatbutton->setObjectName(QStringLiteral("homestatbutton"));
    receiverbutton = new QPushButton(text("top_frame_receiver"), menuMain);
    receiverbutton->setObjectName(QStringLiteral("receiverbutton"));
    remoteLogout = new QPushButton(text("remote_logout"), menuMain);
    remoteLogout->setObjectName(QStringLiteral("remoteLogout"));
    MainScreenLook::entry(remoteLogout);
    terms = new QPushButton(text("terms_heading"), menuMain);
    terms->setObjectName(QStringLiteral("terms"));
    MainScreenLook::entry(terms);
    // The list beside the role buttons in landscape, above them in portrait.
    m_choiceLayout = new QBoxLayout(QBoxLayout::TopToBottom);
    m_choiceLayout->setSpacing(16);
    m_choiceLayout->addWidget(spinlist, 2);
    auto* roles = new QHBoxLayout();
    roles->setSpacing(16);
    roles->addWidget(homestatbutton);
    roles->addWidget(receiverbutton);
    m_choiceLayout->addLayout(roles, 3);
    main->addLayout(m_choiceLayout, 1);
    m_entriesLayout = new QBoxLayout(QBoxLayout::LeftToRight);
    m_entriesLayout->setSpacing(16);
    m_entriesLayout->addWidget(remoteLogout, 1);
    m_entriesLayout->addWidget(terms, 1);
    main->addLayout(m_entriesLayout);
    m_topMenuLayout->addWidget(menuMain, 0, Qt::AlignHCenter);

    menudown = new QPushButton(text("app_lock"), topMenu);
    menudown->setObjectName(QStringLiteral("menudown"));
    MainScreenLook::menuButton(menudown);
    m_topMenuLayout->addWidget(menudown, 0, Qt::AlignHCenter);
    m_topMenuLayout->addStretch(1);

    logoutGroup = new AppLock(this);
    column->addWidget(logoutGroup, 1);

    appversionlbl = new QLabel(this);
    appversionlbl->setObjectName(QStringLiteral("appversionlbl"));
    MainScreenLook::versionLabel(appversionlbl);
    appversionlbl->setTextFormat(Qt::PlainText); // the closing line is a setting from outside
    column->addWidget(appversionlbl);

    // Nothing can be started before the role evaluation has looked at the pairs.
    homestatbutton->setEnabled(false);
    receiverbutton->setEnabled(false);
    menuMain->setVisible(false);

    connect(spinlist, &QListWidget::currentRowChanged, this, [this](int) {
        if (!m_updatingList)
            spinlist_changeHandler();
    });
    connect(homestatbutton, &QPushButton::clicked, this, [this] { homestatbutton_clickHandler(); });
    connect(receiverbutton, &QPushButton::clicked, this, [this] { receiverbutton_clickHandler(); });
    connect(remoteLogout, &QPushButton::clicked, this, [this] { remoteLogoutHomestation_clickHandler(); });
    connect(terms, &QPushButton::clicked, this, [this] { terms_clickHandler(); });
    connect(menudown, &QPushButton::clicked, this, [this] { logoutApp_clickHandler(); });

    // Over the main screen, not in its column; out of sight until the first-use step shows it.
    guide = new FirstInstallGuide(this);
    guide->setVisible(false);
    connect(guide, &FirstInstallGuide::closeRequested, this, [this] { page03a_clickHandler(); });
}

// ---------------------------------------------------------------------------------------------
// creation

void SetupLicenses::creationComplete()
{
    auto& r = platform::rt();
    r.appState().ensureNativeCoreInitialised();
    MainScreenLook::roleButton(homestatbutton, MainScreenLook::rolePicture(QStringLiteral("homestation"), GLOB::getLanguage()));
    MainScreenLook::roleButton(receiverbutton, MainScreenLook::rolePicture(QStringLiteral("receiver"), GLOB::getLanguage()));
    guide->setLanguage(GLOB::getLanguage());
    HasToUpdate::updateNowText01 = text("update_app01");
    HasToUpdate::updateNowText02 = text("update_app02");
    HasToUpdate::updateNowText03 = text("update_app03");
    HasToUpdate::updateNowText04 = text("update_app04");
    HasToUpdate::updateNowText05 = text("update_app05");
    HasToUpdate::updateNowText06 = text("update_app06");

    if (isOnStage()) {
        if (GLOB::getIstablet()) {
            QPointer<SetupLicenses> self(this);
            m_orientation = r.stage().deviceOrientationChanged.connect([self](platform::DeviceOrientation o) {
                if (self)
                    self->orientationChangedHandler(o);
            });
        }
        topSpacer->setFixedHeight(static_cast<int>(height() * 0.35));
        FirebaseStats::AppVersion(GLOB::AppVersionGoogle);
        FirebaseStats::setCurrentScreen(QStringLiteral("MainScreen"));
        const QString user = GLOB::SER()->firstLoginXML.username;
        FirebaseStats::setUserProperty(QStringLiteral("Android_User"), user);
        FirebaseStats::setUserID(user);
        appversionlbl->setText(GLOB::AppVersionStartScreen());
    }

    m_pairs = GLOB::SER()->licenses();
    m_pairList = filterlic(m_pairs);
    m_updatingList = true;
    spinlist->clear();
    for (const StationPair& p : std::as_const(m_pairList))
        spinlist->addItem(p.name);
    if (!m_pairList.isEmpty())
        spinlist->setCurrentRow(0);
    m_updatingList = false;
    sellic = 0;
    QPointer<SetupLicenses> self(this);
    r.scheduler().callLater([self] {
        if (self)
            self->processLicense();
    });
    chooseFirstUseStep();

    showLock(GLOB::AppDeactivation());

    m_deactivation = r.appState().deactivated.connect([self] {
        if (self)
            self->m_deactivated = true;
    });
    m_activation = r.appState().activated.connect([self] {
        if (!self || !self->m_deactivated)
            return;
        self->m_deactivated = false;
        platform::rt().appState().restoreScreen();
    });

    sizeMainPanel();
}

void SetupLicenses::showLock(bool locked)
{
    logoutGroup->setVisible(locked);
    topMenu->setVisible(!locked);
}

QList<StationPair> SetupLicenses::filterlic(const QList<StationPair>& pairs)
{
    QList<StationPair> listed;
    for (const StationPair& p : pairs)
        if (p.hasFreeRole())
            listed.append(p);
    return listed;
}

// ---------------------------------------------------------------------------------------------
// role evaluation

bool SetupLicenses::notLoggedIn()
{
    const QString uid = GLOB::UID();
    for (const StationPair& p : std::as_const(m_pairs)) {
        if (p.homeStationDeviceIs(uid) && p.homestation_available == kAvailable) {
            GLOB::licenseID = p.id;
            GLOB::setIsPublisher(true);
            m_stationPushed = true;
            if (GLOB::navig)
                GLOB::navig->pushView(new SystemActivePublisherNormal());
            return false;
        }
        if (p.receiverDeviceIs(uid) && p.receiver_available == kAvailable) {
            GLOB::licenseID = p.id;
            GLOB::setIsPublisher(false);
            m_stationPushed = true;
            if (GLOB::navig)
                GLOB::navig->pushView(new ReceiverStation());
            return false;
        }
    }
    return true;
}

void SetupLicenses::processLicense()
{
    // An account without pairs has nothing to resume, offer or release, and no row for the
    // remote-logout entry to start a role on.
    if (m_pairs.isEmpty()) {
        remoteLogout->setEnabled(false);
        return;
    }
    if (!notLoggedIn())
        return;
    homestatbutton->setEnabled(false);
    receiverbutton->setEnabled(false);
    if (m_pairList.size() == m_pairs.size()) {
        if (sellic >= 0 && sellic < m_pairList.size())
            evaluateSelectedPair(m_pairList.at(sellic));
        return;
    }
    // Some pair has no free role: the user frees roles first. No row may start a role from
    // here, the remote-logout entry included.
    remoteLogout->setEnabled(false);
    openReleaseSheet(m_pairList.isEmpty());
}

void SetupLicenses::evaluateSelectedPair(const StationPair& p)
{
    const QString uid = GLOB::UID();
    if (p.homestation_available == kAvailable) {
        homestatbutton->setEnabled(true);
        remoteLogout->setEnabled(false);
    } else if (!p.homeStationDeviceIs(uid)) {
        remoteLogout->setEnabled(true);
    } else if (p.homestation_available == kTaken) {
        hideRemoteLogout();
        openReleaseQuestion(m_homeReleaseQuestion, "release_petstation", RoleRelease::Roles::HomeStation);
    }

    if (p.receiver_available == kAvailable) {
        receiverbutton->setEnabled(true);
    } else if (p.receiverDeviceIs(uid) && p.receiver_available == kTaken) {
        hideRemoteLogout();
        openReleaseQuestion(m_receiverReleaseQuestion, "release_receiver", RoleRelease::Roles::Receiver);
    }
}

void SetupLicenses::offerRolesAgain()
{
    // Only a pair that the evaluation let start a role can have started one.
    if (m_pairList.size() != m_pairs.size() || sellic < 0 || sellic >= m_pairList.size())
        return;
    const StationPair& p = m_pairList.at(sellic);
    homestatbutton->setEnabled(p.homestation_available == kAvailable);
    receiverbutton->setEnabled(p.receiver_available == kAvailable);
}

void SetupLicenses::hideRemoteLogout()
{
    remoteLogout->setVisible(false);
}

void SetupLicenses::openReleaseQuestion(std::unique_ptr<platform::INativeDialog>& slot, const char* messageKey,
                                        RoleRelease::Roles roles)
{
    platform::AlertRequest request;
    request.title = kInfo;
    request.message = text(messageKey);
    request.cancelable = false;
    request.options = {option(text("logoutYes"), platform::OptionStyle::Positive, 0),
                    option(text("logoutNo"), platform::OptionStyle::Cancel, 1)};
    QPointer<SetupLicenses> self(this);
    openInfo(slot, request, [self, roles](int index) {
        if (!self || index != 0)
            return;
        if (roles == RoleRelease::Roles::HomeStation)
            self->releaseVerUzorion_clickHandler();
        else
            self->releaseReceiver_clickHandler();
    });
}

void SetupLicenses::openReleaseSheet(bool noPairListed)
{
    platform::AlertRequest request;
    request.title = kInfo;
    request.message = text(noPairListed ? "alert_license_release04" : "alert_license_release01")
                   + QLatin1Char('\n') + text("alert_license_release02") + QLatin1Char('\n')
                   + text("alert_license_release03") + QLatin1Char('\n') + AppSettings::supportEmail();
    request.theme = platform::DialogTheme::DeviceDefault;
    request.cancelable = false;
    request.options = {option(text("top_frame_receiver"), platform::OptionStyle::Positive, 1),
                    option(text("top_frame_petstation"), platform::OptionStyle::Positive, 2),
                    option(text("alert_release_allstations"), platform::OptionStyle::Destructive, 3)};
    m_releaseSheet = platform::rt().dialogs().createActionSheet(request);
    if (!m_releaseSheet)
        return;
    QPointer<SetupLicenses> self(this);
    m_releaseSheet->closed.connect([self](int index, const QString&) {
        if (self)
            self->releaseSheet_closedHandler(index);
    });
    m_releaseSheet->show();
}

void SetupLicenses::releaseSheet_closedHandler(int index)
{
    if (index == 1)
        releaseReceiver_clickHandler();
    else if (index == 2)
        releaseVerUzorion_clickHandler();
    else
        releaseAllDevices_clickHandler();
}

// ---------------------------------------------------------------------------------------------
// role release

void SetupLicenses::releaseVerUzorion_clickHandler()
{
    releaseRoles(RoleRelease::Roles::HomeStation);
}

void SetupLicenses::releaseReceiver_clickHandler()
{
    releaseRoles(RoleRelease::Roles::Receiver);
}

void SetupLicenses::releaseAllDevices_clickHandler()
{
    releaseRoles(RoleRelease::Roles::All);
}

void SetupLicenses::releaseRoles(RoleRelease::Roles roles)
{
    GLOB::showBusy();
    QPointer<SetupLicenses> self(this);
    const bool sent = RoleRelease::send(
        RoleRelease::address(roles),
        [self](bool released) {
            // Whatever the answer, the overlay comes down; only a confirmed release leaves.
            GLOB::hideBusy();
            if (self && released)
                self->pushLoginView();
        },
        [self, roles] {
            // The question or the sheet that asked is gone, and may have been the only way to
            // free the roles: it comes again once the user has read why nothing happened.
            GLOB::hideBusy();
            RequestFailedNotice::show([self, roles] {
                if (self)
                    self->offerReleaseAgain(roles);
            });
        });
    if (!sent)
        GLOB::hideBusy();
}

void SetupLicenses::offerReleaseAgain(RoleRelease::Roles roles)
{
    if (m_pairList.size() != m_pairs.size())
        openReleaseSheet(m_pairList.isEmpty());
    else if (roles == RoleRelease::Roles::HomeStation)
        openReleaseQuestion(m_homeReleaseQuestion, "release_petstation", roles);
    else
        openReleaseQuestion(m_receiverReleaseQuestion, "release_receiver", roles);
}

void SetupLicenses::pushLoginView()
{
    QUEMBOService::pushNewLoginView();
}

// ---------------------------------------------------------------------------------------------
// application lock

void SetupLicenses::logoutApp_clickHandler()
{
    platform::AlertRequest request;
    request.title = QStringLiteral("LOGOUT");
    request.message = text("logoutApp03");
    request.theme = platform::DialogTheme::DeviceLight;
    request.cancelable = false;
    request.options = {option(text("logoutYes"), platform::OptionStyle::Positive, 1),
                    option(text("logoutNo"), platform::OptionStyle::Cancel, 2)};
    QPointer<SetupLicenses> self(this);
    openInfo(m_lockQuestion, request, [self](int index) {
        if (self)
            self->askToDeactivateApp_Handler(index);
    });
}

void SetupLicenses::askToDeactivateApp_Handler(int index)
{
    if (index != 1)
        return;
    // Locking hides the controls only: no logout, the credentials and roles stay.
    GLOB::setAppDeactivation(true);
    showLock(true);
    FirebaseStats::buttonEvents(QStringLiteral("Logout"));
}

// ---------------------------------------------------------------------------------------------
// first use

void SetupLicenses::chooseFirstUseStep()
{
    // Chosen from the settings as they are now; run after the role evaluation.
    const bool termsAccepted = GLOB::termsAccepted();
    const bool firstInstall = GLOB::firstInstall();
    const bool remind = HasToUpdate::remindUpdate();
    std::function<void(SetupLicenses*)> step;
    if (!firstInstall)
        step = [](SetupLicenses* s) { s->firstInstallTutorial(); };
    else if (!termsAccepted)
        step = [](SetupLicenses* s) { s->showTerms(); };
    else if (remind)
        step = [](SetupLicenses*) { HasToUpdate::checkUserVersion(); };
    if (!step)
        return;
    QPointer<SetupLicenses> self(this);
    platform::rt().scheduler().callLater([self, step] {
        // Nothing of the first use goes over a station view that the evaluation started; the
        // next main screen runs the step.
        if (self && !self->m_stationPushed)
            step(self);
    });
}

void SetupLicenses::firstInstallTutorial()
{
    guide->setGeometry(rect());
    guide->raise();
    guide->setVisible(true);
}

void SetupLicenses::page03a_clickHandler()
{
    guide->page01->setVisible(false);
    guide->page02->setVisible(false);
    guide->page03->setVisible(false);
    guide->setVisible(false);
    GLOB::setFirstInstall(true);
    if (GLOB::termsAccepted())
        return;
    QPointer<SetupLicenses> self(this);
    platform::rt().scheduler().callLater([self] {
        if (self)
            self->showTerms();
    });
}

void SetupLicenses::showTerms()
{
    auto& dialogs = platform::rt().dialogs();
    if (!dialogs.isSupported())
        return;
    platform::AlertRequest request;
    request.title = kInfo;
    request.message = text("terms_of_use");
    request.theme = platform::DialogTheme::DeviceLight;
    request.cancelable = false;
    request.options = {option(text("terms_of_use01"), platform::OptionStyle::Cancel, -1),
                    option(text("terms_of_use02"), platform::OptionStyle::Positive, 0)};
    QPointer<SetupLicenses> self(this);
    openInfo(m_termsPrompt, request, [self](int index) {
        if (self)
            self->textViewAlert_closedHandler(index);
    });
}

void SetupLicenses::textViewAlert_closedHandler(int index)
{
    if (index == -1) {
        GLOB::setTermsAccepted(false);
        if (GLOB::navig)
            GLOB::navig->pushView(new TermsOfUse());
        return;
    }
    GLOB::setTermsAccepted(true);
    GLOB::setFirstInstall(true);
    platform::rt().scheduler().callLater([] {
        if (GLOB::askPermissionsFirstInstall())
            GLOB::alertAskPermission();
    });
}

void SetupLicenses::terms_clickHandler()
{
    if (GLOB::navig)
        GLOB::navig->pushView(new TermsOfUse());
}

void SetupLicenses::spinlist_changeHandler()
{
    sellic = spinlist->currentRow();
    processLicense();
}

// ---------------------------------------------------------------------------------------------
// role start

void SetupLicenses::homestatbutton_clickHandler()
{
    if (PermissionAndroid::camAuthorised() && PermissionAndroid::micAuthorised()) {
        PermissionAndroid::askPermissionAgain = false;
        homestatbutton->setEnabled(false);
        button6_clickHandler(StationRole::HomeStation);
        FirebaseStats::buttonEvents(QStringLiteral("gotoVerUzorion"));
        return;
    }
    PermissionAndroid::askPermissionAgain = true;
    platform::AlertRequest request;
    request.title = QStringLiteral("Info");
    request.message = text("campermission_denied");
    request.theme = platform::DialogTheme::DeviceLight;
    request.options = {option(QStringLiteral("OK"), platform::OptionStyle::Cancel)};
    openInfo(m_permissionAlert, request, [](int) {
        // The flags may have changed while the explanation was open.
        const bool cam = PermissionAndroid::camAuthorised();
        const bool mic = PermissionAndroid::micAuthorised();
        if (!cam)
            PermissionAndroid::camPermission(); // its answer goes on to the microphone
        else if (!mic)
            PermissionAndroid::micPermission();
    });
}

void SetupLicenses::receiverbutton_clickHandler()
{
    if (PermissionAndroid::micAuthorised()) {
        PermissionAndroid::askPermissionAgain = false;
        // A fresh receiver starts counting its connection attempts from nothing.
        ReceiverConnect::calls = 0;
        receiverbutton->setEnabled(false);
        button6_clickHandler(StationRole::Receiver);
        FirebaseStats::buttonEvents(QStringLiteral("gotoReceiver"));
        return;
    }
    PermissionAndroid::askPermissionAgain = true;
    platform::AlertRequest request;
    request.title = QStringLiteral("Info");
    request.message = text("micpermission_denied");
    request.theme = platform::DialogTheme::DeviceLight;
    request.options = {option(QStringLiteral("OK"), platform::OptionStyle::Cancel)};
    openInfo(m_permissionAlert, request, [](int) {
        if (!PermissionAndroid::micAuthorised())
            PermissionAndroid::micPermission();
    });
}

void SetupLicenses::remoteLogoutHomestation_clickHandler()
{
    if (GLOB::remoteLogoutAlert) {
        platform::AlertRequest request;
        request.title = kInfo;
        request.message = text("alert_reset_homestation01") + QLatin1Char('\n') + text("alert_reset_homestation02");
        request.theme = platform::DialogTheme::DeviceLight;
        request.cancelable = false;
        request.options = {option(QStringLiteral("OK"), platform::OptionStyle::Cancel, -1)};
        openInfo(m_remoteLogoutNotice, request, {});
        return;
    }
    if (m_pairList.isEmpty())
        return;
    release = true;
    button6_clickHandler(StationRole::Receiver);
}

void SetupLicenses::button6_clickHandler(const QString& role)
{
    if (sellic < 0 || sellic >= m_pairList.size())
        return;
    const StationPair& p = m_pairList.at(sellic);
    QPointer<SetupLicenses> self(this);
    GLOB::SER()->secondLogIn(
        p.id, role,
        [self](bool ok) {
            if (self)
                self->connectioncallback(ok);
        },
        [self] {
            // Nothing was claimed: say so and offer the selected pair's roles again, since the
            // tapped button went off and an account with one pair has no other row to select.
            // The questions the evaluation asked were answered already and are not asked again.
            if (!self)
                return;
            self->release = false;
            RequestFailedNotice::show();
            self->offerRolesAgain();
        });
    GLOB::setIsPublisher(role == StationRole::HomeStation);
}

void SetupLicenses::connectioncallback(bool ok)
{
    const bool publisher = GLOB::isPublisher();
    if (ok) {
        ui::View* next = nullptr;
        if (publisher) {
            next = new SystemActivePublisherNormal();
        } else if (release) {
            release = false;
            next = new RemoteLogout();
        } else {
            next = new ReceiverStation();
        }
        if (GLOB::navig)
            GLOB::navig->pushView(next);
        else
            delete next;
        return;
    }
    release = false;
    platform::AlertRequest request;
    request.title = kInfo;
    request.message = text(publisher ? "petstation_active" : "receiver_active");
    request.theme = publisher ? platform::DialogTheme::DeviceLight : platform::DialogTheme::Unset;
    request.options = {option(QStringLiteral("OK"), platform::OptionStyle::Cancel)};
    openInfo(m_roleInUseAlert, request, {});
}

void SetupLicenses::openInfo(std::unique_ptr<platform::INativeDialog>& slot, const platform::AlertRequest& request,
                             std::function<void(int)> onClosed)
{
    slot = platform::rt().dialogs().createAlert(request);
    if (!slot)
        return;
    if (onClosed)
        slot->closed.connect([onClosed](int index, const QString&) { onClosed(index); });
    slot->show();
}

// ---------------------------------------------------------------------------------------------
// sizes

void SetupLicenses::stageResized()
{
    sizeMainPanel();
}

void SetupLicenses::sizeMainPanel()
{
    if (!isOnStage()) {
        QPointer<SetupLicenses> self(this);
        platform::rt().scheduler().callLater([self] {
            if (self && self->isOnStage())
                self->sizeMainPanel();
        });
        return;
    }
    const bool tablet = GLOB::getIstablet();
    const bool landscape = GLOB::getIsLandscape();
    double w = 0.95, h = 0.5, down = 0.3;
    if (tablet) {
        w = 0.8;
        h = landscape ? 0.6 : 0.4;
        down = landscape ? 0.1 : 0.15;
    } else if (GLOB::androidScreenHeight() >= 2960) {
        h = 0.45;
    }
    menuMain->setFixedSize(static_cast<int>(width() * w), static_cast<int>(height() * h));
    guide->sizePanels(menuMain->size());
    guide->setGeometry(rect());
    logoutGroup->sizeTo(width());
    setMenuWidth(down);
    if (tablet)
        m_topMenuLayout->setContentsMargins(60, 0, 60, 30);
    else
        m_topMenuLayout->setContentsMargins(40, 0, 40, 40);
    arrange(landscape, tablet && landscape);
    menuMain->setVisible(true);
}

void SetupLicenses::setMenuWidth(double share)
{
    // Never narrower than its label: a short window must not cut the only way to lock.
    const int label = menudown->fontMetrics().horizontalAdvance(menudown->text()) + 40;
    menudown->setFixedWidth(std::max(static_cast<int>(width() * share), label));
}

void SetupLicenses::arrange(bool landscape, bool menuInPanel)
{
    m_choiceLayout->setDirection(landscape ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_entriesLayout->setDirection(landscape ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    for (QPushButton* entry : {remoteLogout, terms, menudown})
        entry->setMinimumHeight(entry->fontMetrics().height() * 2);
    // Below the panel there is no room left on a landscape tablet: the panel's own row takes it.
    if (menuInPanel && m_entriesLayout->indexOf(menudown) < 0) {
        m_topMenuLayout->removeWidget(menudown);
        m_entriesLayout->addWidget(menudown);
    } else if (!menuInPanel && m_topMenuLayout->indexOf(menudown) < 0) {
        m_entriesLayout->removeWidget(menudown);
        m_topMenuLayout->insertWidget(1, menudown, 0, Qt::AlignHCenter);
    }
    fitSpacer();
}

void SetupLicenses::fitSpacer()
{
    // The spacer keeps the panel clear of the logo; on a short window it gives way, so that
    // everything below it stays on screen.
    const QMargins margins = m_topMenuLayout->contentsMargins();
    int below = menuMain->height() + margins.top() + margins.bottom() + appversionlbl->heightForWidth(width());
    if (m_topMenuLayout->indexOf(menudown) >= 0)
        below += menudown->sizeHint().height() + m_topMenuLayout->spacing();
    topSpacer->setFixedHeight(std::clamp(height() - below, 0, static_cast<int>(height() * 0.35)));
}

void SetupLicenses::orientationChangedHandler(platform::DeviceOrientation orientation)
{
    QPointer<SetupLicenses> self(this);
    const bool portrait = orientation == platform::DeviceOrientation::Default
                          || orientation == platform::DeviceOrientation::UpsideDown;
    platform::rt().scheduler().singleShot(200, [self, portrait] {
        if (!self)
            return;
        if (portrait)
            self->newScreenPortrait();
        else
            self->newScreenLandscape();
    });
}

void SetupLicenses::newScreenPortrait()
{
    menuMain->setFixedSize(static_cast<int>(width() * 0.8), static_cast<int>(height() * 0.4));
    setMenuWidth(0.3);
    topSpacer->setFixedHeight(static_cast<int>(height() * 0.35));
    arrange(false, false);
}

void SetupLicenses::newScreenLandscape()
{
    menuMain->setFixedSize(static_cast<int>(width() * 0.8), static_cast<int>(height() * 0.6));
    setMenuWidth(0.2);
    topSpacer->setFixedHeight(static_cast<int>(height() * 0.35));
    arrange(true, true);
}
