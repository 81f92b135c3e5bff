#pragma once
// Tells the owner that the receiver is waiting for its home station: a progress dialog that
// counts the seconds, then an alert that the station is available or is not. Static state only.
#include "platform/IScheduler.h"
#include <QString>
#include <memory>

namespace platform {
class INativeDialog;
class IProgressDialog;
}

class ReceiverConnect {
public:
    ReceiverConnect() = delete;

    // Calls since the last reset; the call that makes it exactly 1 opens the dialog.
    static inline int calls = 0;
    // Written by the receiver view on every frame.
    static inline bool connectedToHomestation = false;
    // Set by the receiver's logout; cleared only by the tick that consumes it.
    static inline bool receiverLogoutByUser = false;

    // Filled by the receiver view from the bundle keys connect_text01 ... connect_text11.
    static inline QString connectText01;
    static inline QString connectText02;
    static inline QString connectText03;
    static inline QString connectText04;
    static inline QString connectText05;
    static inline QString connectText06;
    static inline QString connectText07;
    static inline QString connectText08;
    static inline QString connectText09;
    static inline QString connectText10;
    static inline QString connectText11;

    // Called on every frame while the home station is offline.
    static void displayConnectingProcess();

    // The receiver's logout got no answer and the receiver goes on: the next offline frame may
    // open a dialog again, unless one is up.
    static void logoutFailed();

    // Back to the start values; drops any dialog and the tick (tests).
    static void reset();

    static constexpr int kTickMs = 1000;
    static constexpr int kTicks = 20;

private:
    struct State {
        double progress = 0;
        int seconds = 0;
        platform::TimerId timer = 0;
        std::unique_ptr<platform::IProgressDialog> dialog;
        std::unique_ptr<platform::INativeDialog> alert;
    };
    static State& state();

    static void tick();
    static void stopCounting();
    static void showAvailable();
    static void showNotAvailable();
    static void notAvailableClosed(int index);
};
