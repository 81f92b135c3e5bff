#pragma once
#include "platform/IScheduler.h"
#include "platform/Signal.h"
#include <map>
#include <unordered_map>
#include <vector>

namespace platform {

// A virtual clock that only moves when a test moves it. Frame k (counted from the last change of
// the frame rate) falls at round(k * 1000 / frameRate) ms. Each frame runs, in this order: the
// layout-pass queue, the one-shot next-frame calls, the frame listeners. A timer due at the same
// millisecond as a frame runs before that frame.
class SimScheduler : public IScheduler {
public:
    std::int64_t nowMs() const override { return m_now; }
    TimerId singleShot(int ms, std::function<void()> fn) override;
    TimerId setInterval(int ms, std::function<void()> fn) override;
    void cancel(TimerId id) override;
    void callLater(std::function<void()> fn) override;
    FrameListenerId addFrameListener(std::function<void()> fn) override;
    void removeFrameListener(FrameListenerId id) override;
    void onNextFrame(std::function<void()> fn) override;
    int frameRate() const override { return m_frameRate; }

    // Moves the clock on by ms, running every timer and frame that falls due on the way.
    void advance(std::int64_t ms);
    // Moves the clock to the n-th next frame and runs it (n = 1: the next frame).
    void frames(int n = 1);
    // Runs one layout pass now, without moving the clock or running a frame.
    void runLayoutPass();
    // Changes the frame rate; the next frame falls one new frame interval from now.
    void setFrameRate(int framesPerSecond);
    // When the next frame falls.
    std::int64_t nextFrameMs() const;
    // How many frames have run since the start.
    std::int64_t frameCount() const { return m_framesRun; }
    // Timers still waiting (intervals included).
    int pendingTimers() const { return int(m_timers.size()); }
    // Calls waiting for the next layout pass.
    int pendingLayoutCalls() const { return int(m_layoutQueue.size()); }
    // Frame listeners attached.
    int frameListenerCount() const { return int(m_frameListeners.size()); }

private:
    struct Timer {
        std::int64_t due = 0;
        int interval = 0; // 0: one shot
        std::function<void()> fn;
    };
    using QueueKey = std::pair<std::int64_t, std::uint64_t>; // due, order made
    TimerId schedule(int ms, int interval, std::function<void()> fn);
    void enqueue(TimerId id, std::int64_t due);
    void runTimer(TimerId id);
    void runFrame();
    std::int64_t frameTime(std::int64_t k) const;

    std::int64_t m_now = 0;
    int m_frameRate = 24;
    std::int64_t m_frameBase = 0;  // time of frame 0 at the current rate
    std::int64_t m_nextFrame = 1;  // index of the next frame at the current rate
    std::int64_t m_framesRun = 0;
    TimerId m_nextTimerId = 0;
    std::uint64_t m_order = 0;
    std::unordered_map<TimerId, Timer> m_timers;
    std::map<QueueKey, TimerId> m_queue;
    std::vector<std::function<void()>> m_layoutQueue;
    std::vector<std::function<void()>> m_nextFrameCalls;
    Signal<> m_frameListeners;
};

} // namespace platform
