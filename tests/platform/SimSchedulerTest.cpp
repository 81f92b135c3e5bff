/*
 * Pins down the virtual clock of SimScheduler: when frames fall, in which order work runs within
 * them, and how timers, intervals and listeners behave when changed from inside a callback. Time
 * moves only when a test calls frames() or advance(), so callbacks can log exact times and their
 * order. Work queued by a running callback is checked too, as it may belong to the same step or to
 * the next.
 */
#include "SimFixture.h"
#include <QStringList>

using platform::SimScheduler;

class SimSchedulerTest : public SimFixture {
protected:
    SimScheduler& clock() { return sim().scheduler(); }
};

TEST_F(SimSchedulerTest, FramesFallOnTheRoundedTwentyFourthsOfASecond)
{
    QList<std::int64_t> at;
    clock().addFrameListener([&] { at << clock().nowMs(); });
    clock().frames(24);
    ASSERT_EQ(at.size(), 24);
    // Frame n falls at n * 1000 / 24 rounded: 41.67 gives 42, 83.33 gives 83, 166.67 gives 167.
    // Adding up steps of 42 would drift to 1008 by the 24th frame instead of 1000.
    const QList<std::int64_t> firstSix{42, 83, 125, 167, 208, 250};
    EXPECT_EQ(at.mid(0, 6), firstSix);
    EXPECT_EQ(at.last(), 1000);
    EXPECT_EQ(clock().nowMs(), 1000);

    // advance() runs exactly the frames that fall inside the span, and leaves the clock at its end.
    clock().advance(41);
    // The clock stands at 1041, just short of the 25th frame at 1042.
    EXPECT_EQ(at.size(), 24);
    clock().advance(1);
    EXPECT_EQ(at.size(), 25);
    EXPECT_EQ(clock().nowMs(), 1042);
}

TEST_F(SimSchedulerTest, AFrameRunsLayoutPassThenNextFrameCallsThenListeners)
{
    QStringList log;
    clock().addFrameListener([&] { log << "listener"; });
    clock().onNextFrame([&] {
        log << "next-frame";
        // Queued while the next-frame calls are running, so it waits for the following frame;
        // otherwise a callback that queues itself again would never let the frame end.
        clock().onNextFrame([&] { log << "next-frame-2"; });
    });
    clock().callLater([&] {
        log << "pass";
        clock().callLater([&] { log << "pass-2"; });
    });

    clock().frames(1);
    EXPECT_EQ(log, (QStringList{"pass", "next-frame", "listener"}));
    log.clear();
    clock().frames(1);
    EXPECT_EQ(log, (QStringList{"pass-2", "next-frame-2", "listener"}));
}

TEST_F(SimSchedulerTest, RunLayoutPassRunsOnlyWhatWasQueuedBeforeIt)
{
    QStringList log;
    clock().callLater([&] {
        log << "a";
        clock().callLater([&] { log << "b"; });
    });
    clock().runLayoutPass();
    EXPECT_EQ(log, QStringList{"a"});
    // A layout pass on its own moves neither the clock nor the frame count.
    EXPECT_EQ(clock().nowMs(), 0);
    EXPECT_EQ(clock().frameCount(), 0);
    clock().runLayoutPass();
    EXPECT_EQ(log, (QStringList{"a", "b"}));
}

TEST_F(SimSchedulerTest, TimersRunInTimeOrderFifoForEqualTimesAndBeforeAFrameAtTheSameTime)
{
    QStringList log;
    clock().addFrameListener([&] { log << QStringLiteral("frame@%1").arg(clock().nowMs()); });
    // 42 ms is also the time of the first frame, which puts the two timers and the frame listener
    // in direct competition.
    clock().singleShot(42, [&] { log << QStringLiteral("t42a@%1").arg(clock().nowMs()); });
    clock().singleShot(10, [&] {
        log << QStringLiteral("t10@%1").arg(clock().nowMs());
        // Made during the advance and due inside it: runs in the same advance.
        clock().singleShot(0, [&] { log << QStringLiteral("t0@%1").arg(clock().nowMs()); });
    });
    clock().singleShot(42, [&] { log << QStringLiteral("t42b@%1").arg(clock().nowMs()); });
    // A negative delay counts as zero: it runs at time 0, before the others, although it was added
    // last.
    clock().singleShot(-5, [&] { log << QStringLiteral("neg@%1").arg(clock().nowMs()); });

    clock().advance(50);
    EXPECT_EQ(log, (QStringList{"neg@0", "t10@10", "t0@10", "t42a@42", "t42b@42", "frame@42"}));
}

TEST_F(SimSchedulerTest, CancelledAndUnknownTimersDoNothing)
{
    int runs = 0;
    const auto id = clock().singleShot(100, [&] { ++runs; });
    clock().cancel(id);
    // Cancelling twice, or with an id that stands for no timer, must be harmless.
    clock().cancel(id);
    clock().cancel(0);
    clock().cancel(9999);
    clock().advance(200);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(clock().pendingTimers(), 0);
}

TEST_F(SimSchedulerTest, IntervalRepeatsWithoutDriftAndStopsWhenCancelledFromInside)
{
    QList<std::int64_t> at;
    // Declared before the call so that the lambda can capture it by reference and cancel its own
    // interval.
    platform::TimerId id = 0;
    id = clock().setInterval(3000, [&] {
        at << clock().nowMs();
        if (at.size() == 3)
            clock().cancel(id);
    });
    // There is time for six runs, up to 18000 ms, so stopping at three shows that the cancel
    // worked.
    clock().advance(20000);
    EXPECT_EQ(at, (QList<std::int64_t>{3000, 6000, 9000}));
    EXPECT_EQ(clock().pendingTimers(), 0);
}

TEST_F(SimSchedulerTest, AListenerRemovedDuringAFrameIsNotCalledLaterInThatFrame)
{
    QStringList log;
    platform::FrameListenerId second = 0;
    clock().addFrameListener([&] {
        log << "first";
        // The second listener is still due in this frame, and removing it must take effect at
        // once.
        clock().removeFrameListener(second);
        // A listener added during a frame starts with the next one. In the second frame "first"
        // adds another, which is again not called yet, so "added" appears only once.
        clock().addFrameListener([&] { log << "added"; });
    });
    second = clock().addFrameListener([&] { log << "second"; });
    clock().frames(1);
    EXPECT_EQ(log, QStringList{"first"});
    log.clear();
    clock().frames(1);
    EXPECT_EQ(log, (QStringList{"first", "added"}));
}

TEST_F(SimSchedulerTest, TheFrameRateIsASetting)
{
    EXPECT_EQ(clock().frameRate(), 24);
    clock().advance(100);
    // Ten frames a second means steps of 100 ms, and from the current 100 ms the next frame falls
    // at 200.
    clock().setFrameRate(10);
    QList<std::int64_t> at;
    clock().addFrameListener([&] { at << clock().nowMs(); });
    clock().frames(3);
    EXPECT_EQ(at, (QList<std::int64_t>{200, 300, 400}));
}

TEST_F(SimSchedulerTest, WallClockMovesWithTheVirtualClock)
{
    const QDateTime start(QDate(2023, 12, 31), QTime(23, 59, 30));
    // Time that passed before set() must not count: 23:59:30 plus 45 s is 00:00:15, whereas
    // counting these 5 s as well would give 00:00:20.
    clock().advance(5000);
    sim().wallClock().set(start);
    clock().advance(45000);
    EXPECT_EQ(sim().wallClock().localNow(), QDateTime(QDate(2024, 1, 1), QTime(0, 0, 15)));
}
