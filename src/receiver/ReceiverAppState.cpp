/*
 * Passes the platform's app state notices to the one ReceiverStation subscribed, and answers them
 * itself when that view has gone. The connection is made once and outlives the views: listen swaps
 * the view, while drop and forget only clear the subscription, which onNotice checks first. A home
 * notice also holds the end of the process until releaseEnd.
 */
#include "ReceiverAppState.h"
#include "ReceiverStation.h"
#include "core/ScreenRestoreWatch.h"
#include "platform/Runtime.h"

ReceiverAppState::State ReceiverAppState::s;

void ReceiverAppState::listen(ReceiverStation* view)
{
    auto& appState = platform::rt().appState();
    // Connects only for a new app state object or when no connection exists; a second one would
    // deliver each notice twice.
    if (s.appState != &appState || !s.notice) {
        if (s.appState == &appState && s.notice)
            appState.appStateNotice.disconnect(s.notice);
        s.appState = &appState;
        s.notice = appState.appStateNotice.connect([](const QString& code) { onNotice(code); });
    }
    s.view = view;
    s.listening = true;
}

void ReceiverAppState::drop()
{
    s.listening = false;
    s.view = nullptr;
}

void ReceiverAppState::forget(ReceiverStation* view)
{
    // A view going away late must not unsubscribe the one that has replaced it.
    if (s.view == view || s.view.isNull())
        drop();
}

bool ReceiverAppState::listening() { return s.listening; }
ReceiverStation* ReceiverAppState::subscriber() { return s.view.data(); }
bool ReceiverAppState::blackScreenAppears() { return ScreenRestoreWatch::blackScreenAppears(); }

void ReceiverAppState::onNotice(const QString& code)
{
    if (!s.listening)
        return;
    // Where the home key is the window's close, the process waits for the logout's answer.
    if (code == QLatin1String("deactivate:home") && !s.endHeld) {
        platform::rt().appState().holdEnd();
        s.endHeld = true;
    }
    // Listening can still be on with no view left; then the app is kept running and the home key
    // is handled without one.
    if (ReceiverStation* view = s.view.data()) {
        view->onMinimized_Native(code);
        return;
    }
    platform::rt().appState().keepRunningInBackground();
    if (code == QLatin1String("deactivate:home"))
        ReceiverStation::homeKeyWithoutView();
}

void ReceiverAppState::releaseEnd()
{
    // endHeld pairs the calls: repeated home notices hold once, and repeated releases let go once.
    if (!s.endHeld)
        return;
    s.endHeld = false;
    platform::rt().appState().releaseEnd();
}

void ReceiverAppState::watchScreenRestore() { ScreenRestoreWatch::watch(); }

void ReceiverAppState::reset()
{
    if (platform::installed()) {
        auto& appState = platform::rt().appState();
        // The notice number belongs to the object that gave it, so it is disconnected only there;
        // otherwise it is just forgotten.
        if (s.appState == &appState && s.notice)
            appState.appStateNotice.disconnect(s.notice);
    }
    s.appState = nullptr;
    s.notice = 0;
    s.listening = false;
    s.endHeld = false;
    s.view = nullptr;
}
