#pragma once
// Restores the screen when the application comes back after it was deactivated. One watch serves
// the whole process: the home-station role and the receiver role both ask for it, and a process
// that ran both still restores the screen once per activation.
#include "platform/Signal.h"

namespace platform {
class IAppState;
}

class ScreenRestoreWatch {
public:
    ScreenRestoreWatch() = delete;

    // The first call per runtime sets the watch up; later calls change nothing.
    static void watch();
    // The application was deactivated and has not been restored since.
    static bool blackScreenAppears();

    static void reset();

private:
    struct State {
        platform::IAppState* on = nullptr;
        platform::ListenerId activated = 0;
        platform::ListenerId deactivated = 0;
        bool blackScreenAppears = false;
    };
    static State s;
};
