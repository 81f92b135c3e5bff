#include "OneSignalConfig.h"
#include "GLOB.h"
#include "QUEMBOService.h"
#include "platform/Runtime.h"
#include <QJsonDocument>
#include <QJsonParseError>

namespace {

// Notifications are shown by the system through the channel; the application only checks that
// the payload reads, and keeps nothing of it.
void readPayload(const QString& payload)
{
    QJsonParseError error;
    (void)QJsonDocument::fromJson(payload.toUtf8(), &error);
}

} // namespace

// The listeners registered on the push service, so that repeated set-ups add none.
struct OneSignalConfig::State {
    platform::IPush* listening = nullptr;
    platform::ListenerId authorisation = 0;
    platform::ListenerId registration = 0;
    platform::ListenerId received = 0;
    platform::ListenerId selected = 0;
};

OneSignalConfig::State& OneSignalConfig::state()
{
    static State s;
    return s;
}

void OneSignalConfig::OneSignalMessaging()
{
    platform::rt().appState().ensureNativeCoreInitialised();
    auto& push = platform::rt().push();
    if (!push.isSupported() || !push.isServiceKindSupported())
        return;
    platform::PushServiceDescription description;
    description.applicationId = GLOB::pushNotificationID();
    description.showWhileActive = false;
    description.channels.append({QStringLiteral("tavrix_sound"), QStringLiteral("tavrix_sound"),
                                 QStringLiteral("pushnoti_wuff.wav"),
                                 platform::PushChannel::Importance::High});
    if (!push.setup(description))
        return;
    push.requestAuthorisation();
    listen(push);
    push.registerDevice();
}

void OneSignalConfig::unregisterPush()
{
    if (!platform::installed())
        return;
    auto& push = platform::rt().push();
    if (!push.isSupported())
        return;
    push.unregisterDevice();
}

void OneSignalConfig::listen(platform::IPush& push)
{
    State& s = state();
    if (s.listening == &push)
        return;
    reset();
    s.listening = &push;
    s.authorisation = push.authorisationChanged.connect([] {
        auto& p = platform::rt().push();
        switch (p.authorisationStatus()) {
        case platform::PushAuthorisation::Granted:
            p.registerDevice();
            break;
        case platform::PushAuthorisation::NotDetermined:
            p.requestAuthorisation();
            break;
        default:
            break;
        }
    });
    // Every kind of registration notice passes the token on, even after a failure: the service
    // then learns whatever the push service holds at that moment.
    s.registration = push.registration.connect([](platform::PushRegistrationEvent) {
        GLOB::SER()->RegisterNotification(platform::rt().push().deviceToken());
    });
    s.received = push.notificationReceived.connect(readPayload);
    s.selected = push.notificationSelected.connect(readPayload);
}

void OneSignalConfig::reset()
{
    State& s = state();
    if (s.listening && platform::installed() && &platform::rt().push() == s.listening) {
        s.listening->authorisationChanged.disconnect(s.authorisation);
        s.listening->registration.disconnect(s.registration);
        s.listening->notificationReceived.disconnect(s.received);
        s.listening->notificationSelected.disconnect(s.selected);
    }
    s = State();
}
