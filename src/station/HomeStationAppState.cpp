/*
 * Keeps one process-wide link from the application state's notices to the latest view. listen
 * connects and sets the view, and onNotice passes the code on; the QPointer turns null when the
 * view is destroyed, so a late notice is dropped.
 */
#include "HomeStationAppState.h"
#include "SystemActivePublisherNormal.h"
#include "core/ScreenRestoreWatch.h"
#include "platform/Runtime.h"

HomeStationAppState::State HomeStationAppState::s;

void HomeStationAppState::listen(SystemActivePublisherNormal* view)
{
    auto& appState = platform::rt().appState();
    // A later view reuses the connection, since a second one would deliver each notice twice;
    // another appState object needs its own.
    if (s.appState != &appState || !s.notice) {
        s.appState = &appState;
        s.notice = appState.appStateNotice.connect([](const QString& code) { onNotice(code); });
    }
    s.view = view;
}

void HomeStationAppState::stopListening(SystemActivePublisherNormal* view)
{
    // A view that was already replaced must not unsubscribe its successor. The connection itself
    // stays in place.
    if (s.view == view || s.view.isNull())
        s.view = nullptr;
}

bool HomeStationAppState::listening() { return !s.view.isNull(); }
SystemActivePublisherNormal* HomeStationAppState::subscriber() { return s.view.data(); }
bool HomeStationAppState::blackScreenAppears() { return ScreenRestoreWatch::blackScreenAppears(); }

void HomeStationAppState::onNotice(const QString& code)
{
    if (SystemActivePublisherNormal* view = s.view.data())
        view->onMinimized_Native(code);
}

void HomeStationAppState::watchScreenRestore() { ScreenRestoreWatch::watch(); }

void HomeStationAppState::reset()
{
    if (platform::installed()) {
        auto& appState = platform::rt().appState();
        // The stored pointer is only compared, never followed, so it may be stale; the id is given
        // back only to the object that issued it.
        if (s.appState == &appState && s.notice)
            appState.appStateNotice.disconnect(s.notice);
    }
    s = State{};
}
