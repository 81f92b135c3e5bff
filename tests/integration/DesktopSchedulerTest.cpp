// The desktop scheduler on the real Qt event loop.
#include "platform/desktop/DesktopScheduler.h"
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

using platform::DesktopScheduler;

namespace {

// Lets a DesktopScheduler work in real elapsed time and checks what it called and in which order.
// runFor spins a nested event loop for a number of milliseconds, and the scheduler's timers and
// frames are delivered while it spins. The callbacks write to logs and counters captured by
// reference, which the test reads once the loop has returned. Time limits are loose where the
// machine's load can shift a frame.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(DesktopScheduler, AFrameRunsTheLayoutPassThenTheNextFrameCallsThenTheListeners)
{
    DesktopScheduler scheduler(50);
    QStringList log;
    int frame = 0;
    scheduler.addFrameListener([&] {
        // Later frames may still run before the outer loop looks at the counter, so they are
        // counted but kept out of the log.
        ++frame;
        if (frame <= 2)
            log << QStringLiteral("frame%1").arg(frame);
    });
    scheduler.onNextFrame([&] { log << QStringLiteral("next"); });
    scheduler.callLater([&] {
        log << QStringLiteral("layout");
        // Made during a pass: it belongs to the following one.
        scheduler.callLater([&] { log << QStringLiteral("layout-again"); });
    });
    QElapsedTimer clock;
    clock.start();
    // The clock bounds the wait, so a scheduler that never ticks fails the comparison instead of
    // hanging the test.
    while (frame < 2 && clock.elapsed() < 2000)
        runFor(5);
    EXPECT_EQ(log, (QStringList{"layout", "next", "frame1", "layout-again", "frame2"}));
}

TEST(DesktopScheduler, AListenerRemovedDuringAFrameIsNotCalledInThatFrame)
{
    DesktopScheduler scheduler(50);
    int first = 0, second = 0;
    // Captured by reference, because the first listener is registered before the second one has an
    // id.
    platform::FrameListenerId secondId = 0;
    scheduler.addFrameListener([&] {
        if (++first == 1)
            scheduler.removeFrameListener(secondId);
    });
    secondId = scheduler.addFrameListener([&] { ++second; });
    runFor(120);
    EXPECT_GT(first, 1);
    EXPECT_EQ(second, 0);
}

TEST(DesktopScheduler, TimersRunInOrderAndCancelFromInside)
{
    DesktopScheduler scheduler;
    QStringList log;
    for (const char* name : {"a", "b", "c"})
        scheduler.singleShot(20, [&log, name] { log << QString::fromLatin1(name); });
    // Due before the three others, so it would stand first in the log if it still fired.
    // Cancelling it twice, or cancelling an id that was never given out, must change nothing.
    const auto cancelled = scheduler.singleShot(10, [&] { log << QStringLiteral("cancelled"); });
    scheduler.cancel(cancelled);
    scheduler.cancel(cancelled);
    scheduler.cancel(987654);
    int ticks = 0;
    platform::TimerId interval = 0;
    // The callback reads interval by reference, which is assigned before the event loop can
    // deliver a tick. Without the cancel, 150 ms would hold about 30 ticks of 5 ms.
    interval = scheduler.setInterval(5, [&] {
        if (++ticks == 3)
            scheduler.cancel(interval);
    });
    const auto start = scheduler.nowMs();
    runFor(150);
    EXPECT_EQ(log, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(ticks, 3);
    EXPECT_GE(scheduler.nowMs() - start, 150);
}

TEST(DesktopScheduler, FramesSleepWhileNothingNeedsThemAndWakeForAListenerOrACall)
{
    DesktopScheduler scheduler(50);
    runFor(100);
    EXPECT_EQ(scheduler.frameCount(), 0) << "frames ran with nobody listening";

    // One-shot calls get their frame, and then the frames sleep again.
    QStringList log;
    scheduler.onNextFrame([&] { log << QStringLiteral("next"); });
    scheduler.callLater([&] { log << QStringLiteral("layout"); });
    runFor(60);
    EXPECT_EQ(log, (QStringList{"layout", "next"}));
    const auto afterCalls = scheduler.frameCount();
    EXPECT_GE(afterCalls, 1);
    runFor(100);
    EXPECT_EQ(scheduler.frameCount(), afterCalls);

    // A listener keeps them ticking until it leaves.
    int ticks = 0;
    const auto listener = scheduler.addFrameListener([&] { ++ticks; });
    runFor(200);
    EXPECT_GE(ticks, 4);
    scheduler.removeFrameListener(listener);
    // Gives a frame that was already due time to pass before the count is taken.
    runFor(40);
    const auto afterListener = scheduler.frameCount();
    runFor(100);
    EXPECT_EQ(scheduler.frameCount(), afterListener);
    // Each frame since the one-shot calls must have reached the listener exactly once.
    EXPECT_EQ(ticks, afterListener - afterCalls);
}

TEST(DesktopScheduler, FramesKeepTheirRate)
{
    DesktopScheduler scheduler;
    EXPECT_EQ(scheduler.frameRate(), 24);
    int frames = 0;
    scheduler.addFrameListener([&] { ++frames; });
    runFor(500);
    // At 24 frames a second a frame takes about 41.7 ms, so 500 ms holds about 12. The range
    // allows a late start and one extra frame.
    EXPECT_GE(frames, 9);
    EXPECT_LE(frames, 13);
}

} // namespace
