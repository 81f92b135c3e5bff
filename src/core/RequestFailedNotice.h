#pragma once
// What a screen shows when one of its own requests never got an answer: the busy overlay is
// gone by then, and without a word the user would not know that nothing happened.
class RequestFailedNotice {
public:
    RequestFailedNotice() = delete;

    // Opens the notice; a notice still open is replaced, so failures never pile up.
    static void show();

    // Lets go of the notice (tests).
    static void reset();
};
