#pragma once
// The runtime clock and every kind of deferred work. Application code asks for time only here,
// so that tests run on a virtual clock.
#include <cstdint>
#include <functional>

namespace platform {

using TimerId = std::uint64_t; // 0 is never a valid handle
using FrameListenerId = std::uint64_t;

class IScheduler {
public:
    virtual ~IScheduler() = default;

    // Milliseconds since the runtime started; monotonic.
    virtual std::int64_t nowMs() const = 0;

    // One call after `ms` milliseconds. Calls due at the same time run in the order made.
    virtual TimerId singleShot(int ms, std::function<void()> fn) = 0;
    // A call every `ms` milliseconds until cancelled (cancelling from inside the call works).
    virtual TimerId setInterval(int ms, std::function<void()> fn) = 0;
    // Cancelling an unknown, finished or already cancelled handle does nothing.
    virtual void cancel(TimerId id) = 0;

    // "At the next layout pass": a queue of its own, run before the next frame. A call made
    // during a pass runs at the following pass.
    virtual void callLater(std::function<void()> fn) = 0;

    // Per-frame ticks, in the order added. A listener removed during a frame is not called later
    // in that frame.
    virtual FrameListenerId addFrameListener(std::function<void()> fn) = 0;
    virtual void removeFrameListener(FrameListenerId id) = 0;
    // One call at the next frame (after that frame's layout pass).
    virtual void onNextFrame(std::function<void()> fn) = 0;

    // Frames per second; 24 unless the setting says otherwise.
    virtual int frameRate() const = 0;
};

} // namespace platform
