#include "HomeStationAppState.h"
#include "SystemActivePublisherNormal.h"
#include "platform/Runtime.h"

HomeStationAppState::State HomeStationAppState::s;

void HomeStationAppState::listen(SystemActivePublisherNormal* view)
{
    auto& appState = platform::rt().appState();
    if (s.appState != &appState || !s.notice) {
        s.appState = &appState;
        s.notice = appState.appStateNotice.connect([](const QString& code) { onNotice(code); });
    }
    s.view = view;
}

void HomeStationAppState::stopListening(SystemActivePublisherNormal* view)
{
    if (s.view == view || s.view.isNull())
        s.view = nullptr;
}

bool HomeStationAppState::listening() { return !s.view.isNull(); }
SystemActivePublisherNormal* HomeStationAppState::subscriber() { return s.view.data(); }
bool HomeStationAppState::blackScreenAppears() { return s.blackScreenAppears; }

void HomeStationAppState::onNotice(const QString& code)
{
    if (SystemActivePublisherNormal* view = s.view.data())
        view->onMinimized_Native(code);
}

void HomeStationAppState::watchScreenRestore()
{
    auto& appState = platform::rt().appState();
    if (s.restoreOn == &appState)
        return;
    s.restoreOn = &appState;
    s.blackScreenAppears = false;
    s.deactivated = appState.deactivated.connect([] { s.blackScreenAppears = true; });
    s.activated = appState.activated.connect([] {
        if (!s.blackScreenAppears)
            return;
        s.blackScreenAppears = false;
        platform::rt().appState().restoreScreen();
    });
}

void HomeStationAppState::reset()
{
    if (platform::installed()) {
        auto& appState = platform::rt().appState();
        if (s.appState == &appState && s.notice)
            appState.appStateNotice.disconnect(s.notice);
        if (s.restoreOn == &appState) {
            appState.activated.disconnect(s.activated);
            appState.deactivated.disconnect(s.deactivated);
        }
    }
    s = State{};
}
