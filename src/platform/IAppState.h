#pragma once
#include "Signal.h"
#include <QString>

namespace platform {

// Application state: activation, deactivation with its reason, the home key, running on in the
// background, restoring the screen, keeping it awake and the hardware back key.
class IAppState {
public:
    virtual ~IAppState() = default;
    virtual void ensureNativeCoreInitialised() = 0; // idempotent
    virtual bool appStateNoticeSupported() const = 0;
    virtual void keepRunningInBackground() = 0;
    virtual void restoreScreen() = 0;
    virtual void setKeepScreenAwake(bool on) = 0;
    // true: the back key's default action is prevented and the event goes no further.
    virtual void setBackKeyFilter(std::function<bool(bool keyDown)> consume) = 0;
    virtual bool isActive() const = 0;
    // A road that must reach the web service before the process ends (the logout after the home
    // key) holds the end while it runs. Where the user ends the process by closing the window,
    // the platform waits for every hold to be released, for a short grace time at most.
    virtual void holdEnd() = 0;
    virtual void releaseEnd() = 0;

    Signal<> activated;        // to the foreground or given the input focus
    Signal<> deactivated;
    Signal<QString> appStateNotice; // "deactivate:home" when the home key sent it to the background
};

} // namespace platform
