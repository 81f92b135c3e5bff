#pragma once
// The receiver role's watch on the application state: one subscriber for the notice of going to
// the background (the latest receiver view; it stays while that view is away on the activities
// screen); restoring the screen after a deactivation is left to the process's one
// ScreenRestoreWatch. So one press of the home key gives one alive report and one logout, however
// many receiver views came before.
#include "platform/Signal.h"
#include <QPointer>
#include <QString>

class ReceiverStation;
namespace platform {
class IAppState;
}

class ReceiverAppState {
public:
    ReceiverAppState() = delete;

    // The view becomes the one subscriber of the receiver role; an earlier one is replaced.
    static void listen(ReceiverStation* view);
    // No subscriber any more.
    static void drop();
    // The view goes away for good: it stops being the subscriber (if it is).
    static void forget(ReceiverStation* view);
    static bool listening();
    static ReceiverStation* subscriber();

    // Sets up the process's screen-restore watch, shared with the home-station role.
    static void watchScreenRestore();
    static bool blackScreenAppears();
    // The home key's logout has been answered: the process may end (it held the end till now).
    static void releaseEnd();

    static void reset();

private:
    struct State {
        platform::IAppState* appState = nullptr;
        platform::ListenerId notice = 0;
        bool listening = false;
        bool endHeld = false;
        QPointer<ReceiverStation> view;
    };
    static State s;
    static void onNotice(const QString& code);
};
