/*
 * Runs timers and frames in the order of virtual time. m_timers holds the live timers and m_queue
 * orders them by due time; a queue entry can outlive its timer, so m_timers decides whether it
 * still counts. advance() is the loop that runs both kinds, and frames() is expressed through it.
 */
#include "SimScheduler.h"
#include <algorithm>
#include <cmath>

namespace platform {

TimerId SimScheduler::singleShot(int ms, std::function<void()> fn) { return schedule(ms, 0, std::move(fn)); }

TimerId SimScheduler::setInterval(int ms, std::function<void()> fn)
{
    // A zero interval would spin forever at one instant of virtual time.
    return schedule(ms, std::max(ms, 1), std::move(fn));
}

TimerId SimScheduler::schedule(int ms, int interval, std::function<void()> fn)
{
    const TimerId id = ++m_nextTimerId;
    // A negative delay counts as zero: the timer is due now, but still waits for advance() to run
    // it.
    const std::int64_t due = m_now + std::max(ms, 0);
    m_timers.emplace(id, Timer{due, interval, std::move(fn)});
    enqueue(id, due);
    return id;
}

// The running number breaks ties, so timers due at the same millisecond run in the order they were
// queued.
void SimScheduler::enqueue(TimerId id, std::int64_t due) { m_queue.emplace(QueueKey{due, ++m_order}, id); }

void SimScheduler::cancel(TimerId id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    // The queue entry stays; runTimer skips entries whose timer is gone.
    m_timers.erase(it);
}

void SimScheduler::callLater(std::function<void()> fn) { m_layoutQueue.push_back(std::move(fn)); }

FrameListenerId SimScheduler::addFrameListener(std::function<void()> fn) { return m_frameListeners.connect(std::move(fn)); }

void SimScheduler::removeFrameListener(FrameListenerId id) { m_frameListeners.disconnect(id); }

void SimScheduler::onNextFrame(std::function<void()> fn) { m_nextFrameCalls.push_back(std::move(fn)); }

std::int64_t SimScheduler::frameTime(std::int64_t k) const
{
    // Worked out from the base each time, so rounding never adds up: at 24 frames a second, frames
    // 1, 2 and 3 fall at 42, 83 and 125 ms.
    return m_frameBase + std::llround(double(k) * 1000.0 / double(m_frameRate));
}

std::int64_t SimScheduler::nextFrameMs() const { return frameTime(m_nextFrame); }

void SimScheduler::setFrameRate(int framesPerSecond)
{
    m_frameRate = std::max(framesPerSecond, 1);
    m_frameBase = m_now;
    m_nextFrame = 1;
}

void SimScheduler::advance(std::int64_t ms)
{
    const std::int64_t target = m_now + std::max<std::int64_t>(ms, 0);
    for (;;) {
        // Drop the queue entries of cancelled timers so that they never hold back a frame.
        while (!m_queue.empty() && !m_timers.count(m_queue.begin()->second))
            m_queue.erase(m_queue.begin());
        const std::int64_t frameAt = nextFrameMs();
        const bool timerFirst = !m_queue.empty() && m_queue.begin()->first.first <= frameAt;
        const std::int64_t at = timerFirst ? m_queue.begin()->first.first : frameAt;
        if (at > target)
            break;
        m_now = std::max(m_now, at);
        if (timerFirst) {
            const TimerId id = m_queue.begin()->second;
            m_queue.erase(m_queue.begin());
            runTimer(id);
        } else {
            // Moved on before the frame runs: if a callback calls setFrameRate(), the index it
            // resets to 1 must not be raised afterwards.
            ++m_nextFrame;
            runFrame();
        }
    }
    // The clock ends on the target even when nothing falls due there: advance(100) from 0 at 24
    // frames a second runs the frames at 42 and 83, then stops at 100.
    m_now = target;
}

void SimScheduler::runTimer(TimerId id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    if (it->second.interval == 0) {
        auto fn = std::move(it->second.fn);
        // Erased before the call, so a one-shot no longer counts as pending while its own function
        // runs.
        m_timers.erase(it);
        fn();
        return;
    }
    // Copy: the call may cancel its own timer, which destroys the stored function.
    auto fn = it->second.fn;
    // Counted from the due time, which keeps the interval's rhythm.
    const std::int64_t nextDue = it->second.due + it->second.interval;
    fn();
    // Looked up again, since the call may have cancelled this timer or added others, which can
    // invalidate the iterator.
    it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    it->second.due = nextDue;
    enqueue(id, nextDue);
}

void SimScheduler::frames(int n)
{
    if (n <= 0)
        return;
    advance(frameTime(m_nextFrame + n - 1) - m_now);
}

void SimScheduler::runLayoutPass()
{
    // Taken out first, so calls queued during the pass wait for the next one instead of growing
    // the list being walked.
    auto pass = std::move(m_layoutQueue);
    m_layoutQueue.clear();
    for (auto& fn : pass)
        fn();
}

void SimScheduler::runFrame()
{
    ++m_framesRun;
    runLayoutPass();
    auto calls = std::move(m_nextFrameCalls);
    m_nextFrameCalls.clear();
    for (auto& fn : calls)
        fn();
    m_frameListeners.fire();
}

} // namespace platform
