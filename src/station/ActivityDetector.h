#pragma once
// The noise rule of the home station: once per frame it looks at how long the shared microphone
// has been active without pause and, once that reaches the detection time, registers one
// activity for that noise. It then stays blocked for a while so that one bark is one activity.
#include "platform/IScheduler.h"
#include <functional>
#include <memory>

class ActivityDetector {
public:
    static constexpr int unblockMs = 6000;

    // `onActivity` runs for every registered activity, after the block was set.
    explicit ActivityDetector(std::function<void()> onActivity);
    ~ActivityDetector();
    ActivityDetector(const ActivityDetector&) = delete;
    ActivityDetector& operator=(const ActivityDetector&) = delete;

    // The rule, once per frame: reads the runtime clock, the microphone's active time and the
    // detection time of the settings.
    void tick();

    // Whether a noise that became active at `micActTime` (ms of the runtime clock; below 0.1
    // while quiet or already registered) is due at `nowMs` with a detection time in seconds.
    static bool due(double nowMs, double micActTime, double detectionSeconds);

    bool activated = false;     // the rule may run
    bool blockActivity = false; // one flag for every cause; whoever clears it last wins

private:
    void registerActivity();

    std::function<void()> m_onActivity;
    // the unblock timers outlive nothing: they find the detector gone and do nothing
    std::shared_ptr<ActivityDetector*> m_self;
};
