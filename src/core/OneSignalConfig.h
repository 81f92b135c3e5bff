#pragma once
// Push notifications: sets the platform's push service up for this application and hands every
// change of the device's registration token to the web service.
#include "platform/Signal.h"

namespace platform {
class IPush;
}

class OneSignalConfig {
public:
    OneSignalConfig() = delete;

    // Sets the service up, asks for authorisation and registers the device. Any number of calls
    // leave one listener per notice.
    static void OneSignalMessaging();
    static void unregisterPush();

    // Forgets the listeners (a new runtime was installed).
    static void reset();

private:
    static void listen(platform::IPush& push);
    struct State;
    static State& state();
};
