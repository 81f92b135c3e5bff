/*
 * Pairs the application's deactivated and activated signals through one static flag, so that an
 * activation restores the screen only after a deactivation.
 */
#include "ScreenRestoreWatch.h"
#include "platform/Runtime.h"

ScreenRestoreWatch::State ScreenRestoreWatch::s;

void ScreenRestoreWatch::watch()
{
    auto& appState = platform::rt().appState();
    if (s.on == &appState)
        return;
    s.on = &appState;
    s.blackScreenAppears = false;
    s.deactivated = appState.deactivated.connect([] { s.blackScreenAppears = true; });
    s.activated = appState.activated.connect([] {
        if (!s.blackScreenAppears)
            return;
        // Cleared before the restore, so a second activation without a new deactivation returns
        // early.
        s.blackScreenAppears = false;
        platform::rt().appState().restoreScreen();
    });
}

bool ScreenRestoreWatch::blackScreenAppears() { return s.blackScreenAppears; }

void ScreenRestoreWatch::reset()
{
    // Disconnects only while the watched object still belongs to the installed runtime; otherwise
    // the pointer is compared but not used.
    if (platform::installed() && s.on == &platform::rt().appState()) {
        s.on->activated.disconnect(s.activated);
        s.on->deactivated.disconnect(s.deactivated);
    }
    s = State{};
}
