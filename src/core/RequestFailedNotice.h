#pragma once
// What a screen shows when one of its own requests never got an answer: the busy overlay is
// gone by then, and without a word the user would not know that nothing happened.
#include <functional>
class RequestFailedNotice {
public:
    RequestFailedNotice() = delete;

    // Opens the notice; a notice still open is replaced, so failures never pile up. `then` runs
    // once the user has closed it (at once where no notice can be shown), for a way on that
    // would otherwise open over the notice.
    static void show(std::function<void()> then = {});

    // Lets go of the notice (tests).
    static void reset();

private:
    struct State;
    static State s;
};
