#pragma once
// The home-station role's watch on the application state: one subscriber for the notice of going
// to the background (the latest home-station view that asked); restoring the screen after a
// deactivation is left to the process's one ScreenRestoreWatch. So one press of the home key gives
// one alive report and one logout, however many home-station views came before.
#include "platform/Signal.h"
#include <QPointer>
#include <QString>

class SystemActivePublisherNormal;
namespace platform {
class IAppState;
}

class HomeStationAppState {
public:
    HomeStationAppState() = delete;

    // The view becomes the one subscriber of the role; an earlier one is replaced.
    static void listen(SystemActivePublisherNormal* view);
    // The view stops listening, if it is the subscriber.
    static void stopListening(SystemActivePublisherNormal* view);
    static bool listening();
    static SystemActivePublisherNormal* subscriber();

    // Sets up the process's screen-restore watch, shared with the receiver role.
    static void watchScreenRestore();
    static bool blackScreenAppears();

    static void reset();

private:
    struct State {
        platform::IAppState* appState = nullptr;
        platform::ListenerId notice = 0;
        QPointer<SystemActivePublisherNormal> view;
    };
    static State s;
    static void onNotice(const QString& code);
};
