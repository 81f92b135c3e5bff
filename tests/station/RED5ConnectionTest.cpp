#include "StationFixture.h"
#include "platform/sim/SimMediaConnection.h"

using platform::SimMediaServer;

namespace {

class RED5Connection : public StationFixture {
protected:
    int faults = 0;
    RED5Connection()
    {
        RED5::faultNetwork = [this] { ++faults; };
    }
    int attempts() { return int(server().attempts().size()); }
};

TEST_F(RED5Connection, ConnectsWithTheDeviceKeyAndCallsReadyOnceAfterTheJoin)
{
    int ready = 0;
    RED5::init([&] {
        ++ready;
        EXPECT_EQ(RED5::sharedObject()->name(), kObject);
    });
    EXPECT_TRUE(RED5::connecting());
    EXPECT_EQ(ready, 0);
    settle();

    ASSERT_EQ(attempts(), 1);
    EXPECT_EQ(server().attempts()[0].url, QStringLiteral("rtmp://media.test:1935/live"));
    EXPECT_EQ(server().attempts()[0].args, QVariantList{QStringLiteral("device-key")});
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(RED5::redConnected);
    EXPECT_TRUE(RED5::initialized());
    EXPECT_FALSE(RED5::connecting());
    EXPECT_EQ(server().memberCount(kObject), 1);
}

TEST_F(RED5Connection, TheSharedObjectLivesAtTheAddressTheConnectionWentTo)
{
    const QString first = QUEMBOService::RED5_PATH;
    RED5::init();
    // a later init reply names another server while this attempt is still on its way
    QUEMBOService::RED5_PATH = QStringLiteral("rtmp://other.test:1935/live");
    settle();
    ASSERT_TRUE(RED5::initialized());
    EXPECT_EQ(RED5::sharedObject(), sim().media().sharedObject(kObject, first, true).get());

    // the next attempt goes to the new address, and so does its object
    RED5::closeRed5();
    connectRed5();
    EXPECT_EQ(server().attempts().last().url, QUEMBOService::RED5_PATH);
    EXPECT_EQ(RED5::sharedObject(), sim().media().sharedObject(kObject, QUEMBOService::RED5_PATH, true).get());
}

TEST_F(RED5Connection, InitWhileUpCallsEachNewCallbackAtOnceWithoutConnecting)
{
    connectRed5();
    int calls = 0;
    RED5::init([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    RED5::init([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    settle();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(attempts(), 1);
}

TEST_F(RED5Connection, OnlyTheLastCallbackGivenWhileConnectingRuns)
{
    int first = 0, second = 0;
    RED5::init([&] { ++first; });
    RED5::init([&] { ++second; });
    settle();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(attempts(), 1);
}

TEST_F(RED5Connection, LostConnectionReportsOnceAndKeepsInitializedUntilClosed)
{
    connectRed5();
    server().dropAll(QStringLiteral("NetConnection.Connect.Closed"));
    settle();
    EXPECT_EQ(faults, 1);
    EXPECT_FALSE(RED5::redConnected);
    EXPECT_TRUE(RED5::initialized());

    // lost: init only calls back
    int calls = 0;
    RED5::init([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    settle();
    EXPECT_EQ(attempts(), 1);

    RED5::closeRed5();
    EXPECT_FALSE(RED5::initialized());
    RED5::init([&] { ++calls; });
    settle();
    EXPECT_EQ(attempts(), 2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(faults, 1);
}

TEST_F(RED5Connection, EveryFaultCodeCountsAsALoss)
{
    for (const QString code : {QStringLiteral("NetConnection.Connect.Closed"), QStringLiteral("NetConnection.Connect.Failed"),
                               QStringLiteral("NetConnection.Connect.NetworkChange")}) {
        SCOPED_TRACE(code.toStdString());
        RED5::closeRed5();
        faults = 0;
        connectRed5();
        ASSERT_TRUE(RED5::redConnected);
        server().dropAll(code);
        settle();
        EXPECT_EQ(faults, 1);
        EXPECT_FALSE(RED5::redConnected);
    }
}

TEST_F(RED5Connection, ALossWithoutAFaultCallbackOnlyChangesTheFlags)
{
    RED5::faultNetwork = {};
    connectRed5();
    server().dropAll(QStringLiteral("NetConnection.Connect.NetworkChange"));
    settle();
    EXPECT_FALSE(RED5::redConnected);
    EXPECT_FALSE(RED5::connecting());
    EXPECT_TRUE(RED5::initialized());
    EXPECT_EQ(attempts(), 1);
}

TEST_F(RED5Connection, RefusedConnectionReportsOneFaultAndGoesIdle)
{
    server().setConnectAnswer(SimMediaServer::ConnectAnswer::Reject); // "Rejected" then "Closed"
    int ready = 0;
    RED5::init([&] { ++ready; });
    settle();
    EXPECT_EQ(faults, 1);
    EXPECT_EQ(ready, 0);
    EXPECT_FALSE(RED5::connecting());
    EXPECT_FALSE(RED5::initialized());

    // idle again: the next init makes a new attempt
    server().setConnectAnswer(SimMediaServer::ConnectAnswer::Accept);
    RED5::init([&] { ++ready; });
    settle();
    EXPECT_EQ(attempts(), 2);
    EXPECT_EQ(ready, 1);
}

TEST_F(RED5Connection, CloseRaisesNoFaultAndDoesNothingWhileIdle)
{
    RED5::closeRed5(); // idle
    EXPECT_EQ(sim().clipboard().clearCount(), 0);

    connectRed5();
    RED5::closeRed5();
    settle();
    EXPECT_EQ(faults, 0);
    EXPECT_FALSE(RED5::redConnected);
    EXPECT_FALSE(RED5::initialized());
    EXPECT_TRUE(server().connections().isEmpty());
}

TEST_F(RED5Connection, CloseWhileConnectingDropsThePendingCallback)
{
    int ready = 0;
    RED5::init([&] { ++ready; });
    RED5::closeRed5();
    settle();
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(faults, 0);
    EXPECT_FALSE(RED5::redConnected);
}

TEST_F(RED5Connection, SetUpErrorGoesToTheClipboardAndRetriesWithTheSameCallback)
{
    server().setJoinError(QStringLiteral("join refused"));
    int ready = 0;
    RED5::init([&] { ++ready; });
    settle();

    EXPECT_EQ(sim().clipboard().clearCount(), 1);
    // the refusal gives a message only: no stack, number or name is made up around it
    EXPECT_EQ(sim().clipboard().text(), QStringLiteral("join refused"));
    EXPECT_FALSE(RED5::initialized());
    EXPECT_FALSE(RED5::connecting());
    EXPECT_EQ(ready, 0);

    sim().advance(1999);
    EXPECT_EQ(attempts(), 1);
    server().setJoinError({});
    sim().advance(1);
    EXPECT_EQ(attempts(), 2);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(RED5::initialized());
}

TEST_F(RED5Connection, SetUpErrorKeepsRetryingWithoutLimit)
{
    server().setJoinError(QStringLiteral("join refused"));
    RED5::init();
    settle();
    sim().advance(3 * RED5::setupRetryMs);
    EXPECT_EQ(attempts(), 4);
    EXPECT_EQ(sim().clipboard().clearCount(), 4);
    EXPECT_EQ(faults, 0);
}

TEST_F(RED5Connection, ACallbackGivenDuringTheRetryWaitIsNotReplacedByTheStaleOne)
{
    server().setJoinError(QStringLiteral("join refused"));
    int stale = 0, fresh = 0;
    RED5::init([&] { ++stale; });
    settle();
    server().setJoinError({});
    sim().advance(500);
    RED5::init([&] { ++fresh; });
    sim().advance(5000);
    EXPECT_EQ(fresh, 1);
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(attempts(), 2);
}

TEST_F(RED5Connection, CloseDuringTheRetryWaitCancelsTheRetry)
{
    server().setJoinError(QStringLiteral("join refused"));
    RED5::init();
    settle();
    RED5::closeRed5(); // e.g. a logout
    sim().advance(5000);
    EXPECT_EQ(attempts(), 1);
    EXPECT_FALSE(RED5::connecting());
}

// A connection that ended without a close can still report what comes off the wire late, also
// after a newer one replaced it: none of it may count.
TEST_F(RED5Connection, StatusOfAReplacedConnectionIsIgnored)
{
    server().setConnectAnswer(SimMediaServer::ConnectAnswer::Fail);
    RED5::init();
    settle();
    ASSERT_EQ(faults, 1);
    const auto failed = server().clientOf(0);
    ASSERT_NE(failed, nullptr);
    failed->reportLate(QStringLiteral("NetConnection.Connect.Closed"));
    EXPECT_EQ(faults, 1) << "a second report of the same loss";

    server().setConnectAnswer(SimMediaServer::ConnectAnswer::Accept);
    int ready = 0;
    connectRed5([&] { ++ready; });
    ASSERT_TRUE(RED5::redConnected);
    ASSERT_EQ(ready, 1);
    for (const char* code : {"NetConnection.Connect.Closed", "NetConnection.Connect.Failed",
                             "NetConnection.Connect.NetworkChange", "NetConnection.Connect.Success"}) {
        SCOPED_TRACE(code);
        failed->reportLate(QLatin1String(code));
        settle();
        EXPECT_EQ(faults, 1);
        EXPECT_TRUE(RED5::redConnected);
        EXPECT_TRUE(RED5::initialized());
    }
    EXPECT_EQ(int(server().attempts().size()), 2) << "no second set-up";

    // the current one still counts
    server().dropAll();
    settle();
    EXPECT_EQ(faults, 2);
}

} // namespace
