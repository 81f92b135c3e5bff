// The main screen's way to free roles: the question for a role this device holds, the sheet
// for an account whose pairs are not all listed, and the release request they send.
#include "SetupLicenses.h"
#include "core/AppSettings.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "core/RequestFailedNotice.h"
#include "platform/Runtime.h"
#include <QPointer>

using platform::text;

void SetupLicenses::openReleaseQuestion(std::unique_ptr<platform::INativeDialog>& slot, const char* messageKey,
                                        RoleRelease::Roles roles)
{
    platform::AlertRequest request;
    request.title = kInfo;
    request.message = text(messageKey);
    request.cancelable = false;
    request.options = {{text("logoutYes"), platform::OptionStyle::Positive, 0},
                       {text("logoutNo"), platform::OptionStyle::Cancel, 1}};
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
    request.options = {{text("top_frame_receiver"), platform::OptionStyle::Positive, 1},
                       {text("top_frame_petstation"), platform::OptionStyle::Positive, 2},
                       {text("alert_release_allstations"), platform::OptionStyle::Destructive, 3}};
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
