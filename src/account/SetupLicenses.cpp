#include "SetupLicenses.h"
#include "AppLock.h"
#include "FirstInstallGuide.h"
#include "MainScreenLook.h"
#include "RemoteLogout.h"
#include "core/FirebaseStats.h"
#include "core/GLOB.h"
#include "core/HasToUpdate.h"
#include "core/PermissionAndroid.h"
#include "core/QUEMBOService.h"
#include "core/RequestFailedNotice.h"
#include "core/StationRole.h"
#include "platform/Runtime.h"
#include "platform/ui/Navigator.h"
#include "receiver/ReceiverConnect.h"
#include "receiver/ReceiverStation.h"
#include "skins/ViewSkinSetupLicenses.h"
#include "station/SystemActivePublisherNormal.h"
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

using platform::text;

namespace {

const QString kAvailable = QStringLiteral("1");
const QString kTaken = QStringLiteral("0");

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
        startRole(homestatbutton, StationRole::HomeStation, QStringLiteral("gotoVerUzorion"));
        return;
    }
    explainMissingPermission("campermission_denied", [] {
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
        // A fresh receiver starts counting its connection attempts from nothing.
        ReceiverConnect::calls = 0;
        startRole(receiverbutton, StationRole::Receiver, QStringLiteral("gotoReceiver"));
        return;
    }
    explainMissingPermission("micpermission_denied", [] {
        if (!PermissionAndroid::micAuthorised())
            PermissionAndroid::micPermission();
    });
}

void SetupLicenses::startRole(QPushButton* button, const QString& role, const QString& event)
{
    PermissionAndroid::askPermissionAgain = false;
    button->setEnabled(false);
    button6_clickHandler(role);
    FirebaseStats::buttonEvents(event);
}

void SetupLicenses::explainMissingPermission(const char* messageKey, std::function<void()> askAgain)
{
    PermissionAndroid::askPermissionAgain = true;
    platform::AlertRequest request;
    request.title = QStringLiteral("Info");
    request.message = text(messageKey);
    request.theme = platform::DialogTheme::DeviceLight;
    request.options = {{QStringLiteral("OK"), platform::OptionStyle::Cancel, std::nullopt}};
    openInfo(m_permissionAlert, request, [askAgain](int) { askAgain(); });
}

void SetupLicenses::remoteLogoutHomestation_clickHandler()
{
    if (GLOB::remoteLogoutAlert) {
        platform::AlertRequest request;
        request.title = kInfo;
        request.message = text("alert_reset_homestation01") + QLatin1Char('\n') + text("alert_reset_homestation02");
        request.theme = platform::DialogTheme::DeviceLight;
        request.cancelable = false;
        request.options = {{QStringLiteral("OK"), platform::OptionStyle::Cancel, -1}};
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
    request.options = {{QStringLiteral("OK"), platform::OptionStyle::Cancel, std::nullopt}};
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
// application lock

void SetupLicenses::logoutApp_clickHandler()
{
    platform::AlertRequest request;
    request.title = QStringLiteral("LOGOUT");
    request.message = text("logoutApp03");
    request.theme = platform::DialogTheme::DeviceLight;
    request.cancelable = false;
    request.options = {{text("logoutYes"), platform::OptionStyle::Positive, 1},
                       {text("logoutNo"), platform::OptionStyle::Cancel, 2}};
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
