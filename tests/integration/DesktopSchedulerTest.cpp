// The desktop scheduler on the real Qt event loop.
#include "platform/desktop/DesktopScheduler.h"
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

using platform::DesktopScheduler;

namespace {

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
    while (frame < 2 && clock.elapsed() < 2000)
        runFor(5);
    EXPECT_EQ(log, (QStringList{"layout", "next", "frame1", "layout-again", "frame2"}));
}

TEST(DesktopScheduler, AListenerRemovedDuringAFrameIsNotCalledInThatFrame)
{
    DesktopScheduler scheduler(50);
    int first = 0, second = 0;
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
    const auto cancelled = scheduler.singleShot(10, [&] { log << QStringLiteral("cancelled"); });
    scheduler.cancel(cancelled);
    scheduler.cancel(cancelled);
    scheduler.cancel(987654);
    int ticks = 0;
    platform::TimerId interval = 0;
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

TEST(DesktopScheduler, FramesKeepTheirRate)
{
    DesktopScheduler scheduler;
    EXPECT_EQ(scheduler.frameRate(), 24);
    int frames = 0;
    scheduler.addFrameListener([&] { ++frames; });
    runFor(500);
    EXPECT_GE(frames, 9);
    EXPECT_LE(frames, 13);
}

} // namespace
