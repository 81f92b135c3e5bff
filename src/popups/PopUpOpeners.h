#pragma once
// Gives GLOB the application's message pop-ups, the permission pop-up and the busy overlay.
#include <QString>

class BusyPopup;

class PopUpOpeners {
public:
    PopUpOpeners() = delete;
    // Once at start-up, before the first view.
    static void install();

private:
    struct State;
    static State s;

    static BusyPopup* liveBusy();
    static void alert(const QString& title, const QString& message);
    static void showBusy();
    static void hideBusy();
    static void alertAskPermission();
};
