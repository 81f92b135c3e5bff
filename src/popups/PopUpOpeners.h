#pragma once
// Gives GLOB the application's message pop-ups, the permission pop-up and the busy overlay.

class PopUpOpeners {
public:
    PopUpOpeners() = delete;
    // Once at start-up, before the first view.
    static void install();
};
