#pragma once
// Gives GLOB the snapshot pop-up and the home station the activities screen, both of which
// live in this library.

class ReceiverHooks {
public:
    ReceiverHooks() = delete;
    // Once at start-up, before the first view.
    static void install();
};
