#pragma once
#include "platform/IScheduler.h"
#include <QElapsedTimer>
#include <QObject>
#include <deque>
#include <map>
#include <memory>

class QTimer;

namespace platform {

// The scheduler on the Qt event loop. Timers are precise QTimers; one frame timer drives the
// layout-pass queue, the next-frame calls and the frame listeners, in that order. Frames go on
// ticking while the application is in the background, but only while something needs them: with
// no listener and no call waiting, the frame timer sleeps, so that an idle process is not woken
// 24 times a second. The first frame after a sleep comes at once, unless the last one was less
// than a frame interval ago.
class DesktopScheduler : public QObject, public IScheduler {
    Q_OBJECT
public:
    explicit DesktopScheduler(int frameRate = 24);
    ~DesktopScheduler() override;

    std::int64_t nowMs() const override;
    TimerId singleShot(int ms, std::function<void()> fn) override;
    TimerId setInterval(int ms, std::function<void()> fn) override;
    void cancel(TimerId id) override;
    void callLater(std::function<void()> fn) override;
    FrameListenerId addFrameListener(std::function<void()> fn) override;
    void removeFrameListener(FrameListenerId id) override;
    void onNextFrame(std::function<void()> fn) override;
    int frameRate() const override { return m_frameRate; }

    void setFrameRate(int framesPerSecond); // values below 1 are taken as 1
    // How many frames have run since the start.
    std::int64_t frameCount() const { return m_frameCount; }

private:
    struct Timer {
        QTimer* timer = nullptr;
        std::shared_ptr<std::function<void()>> fn;
        bool repeating = false;
    };

    TimerId start(int ms, std::function<void()> fn, bool repeating);
    void fire(TimerId id);
    void frame();
    bool framesNeeded() const;
    void scheduleFrame();
    void wake();

    QElapsedTimer m_clock;
    int m_frameRate;
    QTimer* m_frameTimer;
    std::int64_t m_frameEpochMs = 0; // frames are due at epoch + n / rate, so the rate holds on average
    std::int64_t m_framesSinceEpoch = 0;
    std::int64_t m_frameCount = 0;
    std::int64_t m_lastFrameMs = 0;
    bool m_inFrame = false;

    TimerId m_nextTimer = 0;
    std::map<TimerId, Timer> m_timers;

    std::deque<std::function<void()>> m_layoutQueue;
    std::deque<std::function<void()>> m_nextFrameQueue;
    FrameListenerId m_nextListener = 0;
    std::map<FrameListenerId, std::function<void()>> m_frameListeners;
};

} // namespace platform
