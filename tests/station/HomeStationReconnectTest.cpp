// The home station's way back after a lost connection: each start's connection test speaks only
// for that start, so a test left over from an earlier start neither cuts a newer attempt short
// nor starts again while the newer attempt still has time; and live video that the loss cut off
// goes out again once the station is back, unless the receiver turned it off meanwhile.
#include "HomeStationFixture.h"

using platform::MediaValue;
using platform::SimMediaServer;

namespace {

class HomeStationReconnect : public HomeStationFixture {
protected:
    // The station's connection is lost; the peer's stays up.
    void lose()
    {
        for (int c : server().connections())
            if (!m_peerConnections.contains(c))
                server().drop(c);
        settle();
        ASSERT_FALSE(RED5::redConnected);
    }
    const QList<int> m_peerConnections = server().connections();
    int attempts() { return int(server().attempts().size()); }
};

TEST_F(HomeStationReconnect, AnEarlierStartsConnectionTestLeavesANewerAttemptAlone)
{
    open();
    lose();
    sim().advance(2000); // the first restart, up at once; its test comes 10000 ms later
    settle();
    ASSERT_TRUE(RED5::redConnected);

    // Lost again so that the next attempt is on its way when that test comes.
    sim().advance(7900);
    lose();
    server().setLatency(300);
    const int before = attempts();
    sim().advance(2000 + 100);
    ASSERT_TRUE(RED5::connecting()) << "the attempt should still be on its way";
    sim().advance(1800);
    settle();
    EXPECT_TRUE(RED5::redConnected) << "the earlier start's test cut the attempt short";
    EXPECT_EQ(attempts(), before + 1);

    // An attempt that gets no answer is given up at its own start's time-out, not before, even
    // when an earlier start's test comes in between.
    server().setLatency(0);
    sim().advance(5000);
    server().setConnectAnswer(SimMediaServer::ConnectAnswer::Silent);
    lose();
    sim().advance(2000);
    const int silent = attempts();
    ASSERT_EQ(silent, before + 2);
    sim().advance(10000 - 1); // the earlier start's test came 3000 ms into this attempt
    EXPECT_EQ(attempts(), silent);
    server().setConnectAnswer(SimMediaServer::ConnectAnswer::Accept);
    sim().advance(1 + 2000);
    settle();
    EXPECT_EQ(attempts(), silent + 1);
    EXPECT_TRUE(RED5::redConnected);
}

TEST_F(HomeStationReconnect, LiveVideoCutOffByALossGoesOutAgainUnlessTurnedOffMeanwhile)
{
    for (bool turnedOff : {false, true}) {
        SCOPED_TRACE(turnedOff);
        open();
        command(RED5::STREAMING_COMMAND, true);
        ASSERT_TRUE(server().isLive(kPair));
        lose();
        EXPECT_FALSE(server().isLive(kPair));
        if (turnedOff)
            command(RED5::STREAMING_COMMAND, false);
        sim().advance(2000);
        settle();
        ASSERT_TRUE(RED5::redConnected);
        EXPECT_EQ(server().isLive(kPair), !turnedOff);
        EXPECT_EQ(view->videoOnOff, !turnedOff);
        command(RED5::STREAMING_COMMAND, false);
        EXPECT_FALSE(server().isLive(kPair));
    }
}

} // namespace
