#include "DesktopScheduler.h"
#include <QTimer>
#include <algorithm>

namespace platform {

DesktopScheduler::DesktopScheduler(int frameRate)
    : m_frameRate(std::max(1, frameRate))
    , m_frameTimer(new QTimer(this))
{
    m_clock.start();
    m_frameTimer->setSingleShot(true);
    m_frameTimer->setTimerType(Qt::PreciseTimer);
    connect(m_frameTimer, &QTimer::timeout, this, [this] { frame(); });
    m_frameEpochMs = nowMs();
    m_lastFrameMs = nowMs() - 1000 / m_frameRate;
}

DesktopScheduler::~DesktopScheduler()
{
    // The QTimers are children and go with this object; no call runs after this point.
    m_timers.clear();
}

std::int64_t DesktopScheduler::nowMs() const { return m_clock.elapsed(); }

TimerId DesktopScheduler::singleShot(int ms, std::function<void()> fn) { return start(ms, std::move(fn), false); }

TimerId DesktopScheduler::setInterval(int ms, std::function<void()> fn) { return start(ms, std::move(fn), true); }

TimerId DesktopScheduler::start(int ms, std::function<void()> fn, bool repeating)
{
    const TimerId id = ++m_nextTimer;
    auto* timer = new QTimer(this);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(!repeating);
    timer->setInterval(std::max(0, ms));
    connect(timer, &QTimer::timeout, this, [this, id] { fire(id); });
    m_timers.emplace(id, Timer{timer, std::make_shared<std::function<void()>>(std::move(fn)), repeating});
    timer->start();
    return id;
}

void DesktopScheduler::fire(TimerId id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    // Held by a copy so that the call may cancel its own timer (or any other) safely.
    auto fn = it->second.fn;
    if (!it->second.repeating) {
        it->second.timer->deleteLater();
        m_timers.erase(it);
    }
    if (*fn)
        (*fn)();
}

void DesktopScheduler::cancel(TimerId id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    it->second.timer->stop();
    it->second.timer->deleteLater();
    m_timers.erase(it);
}

void DesktopScheduler::callLater(std::function<void()> fn)
{
    m_layoutQueue.push_back(std::move(fn));
    wake();
}

FrameListenerId DesktopScheduler::addFrameListener(std::function<void()> fn)
{
    const FrameListenerId id = ++m_nextListener;
    m_frameListeners.emplace(id, std::move(fn));
    wake();
    return id;
}

void DesktopScheduler::removeFrameListener(FrameListenerId id)
{
    m_frameListeners.erase(id);
    if (!m_inFrame && !framesNeeded())
        m_frameTimer->stop();
}

void DesktopScheduler::onNextFrame(std::function<void()> fn)
{
    m_nextFrameQueue.push_back(std::move(fn));
    wake();
}

void DesktopScheduler::setFrameRate(int framesPerSecond)
{
    m_frameRate = std::max(1, framesPerSecond);
    m_frameEpochMs = nowMs();
    m_framesSinceEpoch = 0;
    if (m_frameTimer->isActive())
        scheduleFrame();
}

bool DesktopScheduler::framesNeeded() const
{
    return !m_frameListeners.empty() || !m_layoutQueue.empty() || !m_nextFrameQueue.empty();
}

void DesktopScheduler::wake()
{
    // Inside a frame the end of the frame decides; a running timer is already on its way.
    if (m_inFrame || m_frameTimer->isActive())
        return;
    const std::int64_t interval = 1000 / m_frameRate;
    const std::int64_t due = std::max(nowMs(), m_lastFrameMs + interval);
    // The frames of this waking count from the first of them, so that the rate holds from here.
    m_frameEpochMs = due - interval;
    m_framesSinceEpoch = 0;
    m_frameTimer->start(static_cast<int>(due - nowMs()));
}

void DesktopScheduler::scheduleFrame()
{
    const std::int64_t due = m_frameEpochMs + (m_framesSinceEpoch + 1) * 1000 / m_frameRate;
    const std::int64_t interval = 1000 / m_frameRate;
    std::int64_t wait = due - nowMs();
    if (wait < -interval) {
        // Far behind (a long blocking call): start counting afresh rather than firing a burst.
        m_frameEpochMs = nowMs();
        m_framesSinceEpoch = 0;
        wait = interval;
    }
    wait = std::max<std::int64_t>(0, wait);
    m_frameTimer->start(static_cast<int>(wait));
}

void DesktopScheduler::frame()
{
    ++m_framesSinceEpoch;
    ++m_frameCount;
    m_lastFrameMs = nowMs();
    // Scheduled before the work, so that a long pass does not push every later frame back.
    scheduleFrame();
    m_inFrame = true;

    // Calls queued during this pass belong to the next one.
    std::deque<std::function<void()>> pass;
    pass.swap(m_layoutQueue);
    for (auto& fn : pass)
        if (fn)
            fn();

    // The same order as the simulated runtime: layout pass, one-shot calls, then the listeners.
    std::deque<std::function<void()>> next;
    next.swap(m_nextFrameQueue);
    for (auto& fn : next)
        if (fn)
            fn();

    const FrameListenerId last = m_nextListener;
    FrameListenerId cursor = 0;
    for (;;) {
        auto it = m_frameListeners.upper_bound(cursor);
        if (it == m_frameListeners.end() || it->first > last)
            break;
        cursor = it->first;
        auto fn = it->second; // the listener may remove itself
        if (fn)
            fn();
    }
    m_inFrame = false;
    if (!framesNeeded())
        m_frameTimer->stop();
}

} // namespace platform
