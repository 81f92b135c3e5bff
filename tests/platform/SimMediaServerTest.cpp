/*
 * Runs two simulated stations against one media server and checks live streams, recordings, shared
 * slots, messages and connection failures. Stations queue their actions, and sim().advance()
 * delivers them; advance(0) handles what is due now, while a set latency makes the order of
 * arrival visible. Results are read from stream status logs, from each station's own slot copy and
 * from the server's slots.
 */
#include "support/SimFixture.h"
#include "platform/sim/SimMediaServer.h"
#include "platform/sim/SimMediaStream.h"
#include "platform/sim/SimPeerStation.h"

using platform::PublishMode;
using platform::SimPeerStation;

namespace {

class SimMediaServerTest : public SimFixture {
protected:
    // Both stations share one server, and their connections are settled before a test body starts.
    // Station a connects first, which the drop test relies on.
    SimMediaServerTest() : a(sim().media().serverPtr()), b(sim().media().serverPtr())
    {
        a.connect();
        b.connect();
        sim().advance(0);
    }
    SimPeerStation a, b;
};

TEST_F(SimMediaServerTest, OneLivePublisherPerNameAndTheStreamCodesAround)
{
    // The player starts before anyone publishes the name and still gets its picture once the
    // stream is live.
    auto player = b.play(QStringLiteral("cam"));
    auto first = a.publish(QStringLiteral("cam"));
    auto second = b.publish(QStringLiteral("cam"));
    sim().advance(0);
    EXPECT_TRUE(first->statusLog().contains(QStringLiteral("NetStream.Publish.Start")));
    // The refused publisher logs the bad name alone, with no start before it.
    EXPECT_EQ(second->statusLog(), QStringList{QStringLiteral("NetStream.Publish.BadName")});
    EXPECT_TRUE(player->statusLog().contains(QStringLiteral("NetStream.Video.DimensionChange")));
    EXPECT_FALSE(player->currentFrame().isNull());

    first->close();
    sim().advance(0);
    EXPECT_TRUE(first->statusLog().contains(QStringLiteral("NetStream.Unpublish.Success")));
    EXPECT_EQ(player->statusLog().last(), QStringLiteral("NetStream.Play.UnpublishNotify"));

    player->close(); // a local close still reports its stop
    sim().advance(0);
    EXPECT_EQ(player->statusLog().last(), QStringLiteral("NetStream.Play.Stop"));
}

TEST_F(SimMediaServerTest, RecordingsStayUnderTheirNameAndPlayLater)
{
    auto rec = a.publish(QStringLiteral("rec-1"), PublishMode::Record);
    sim().advance(0);
    // The recording outlives its publisher: it is looked up and played only after the stream has
    // closed.
    rec->close();
    sim().advance(0);
    ASSERT_TRUE(sim().media().server().hasRecording(QStringLiteral("rec-1")));
    auto player = b.play(QStringLiteral("rec-1"));
    sim().advance(0);
    EXPECT_TRUE(player->statusLog().contains(QStringLiteral("NetStream.Video.DimensionChange")));
}

TEST_F(SimMediaServerTest, EveryMemberSeesChangesInTheServersOrder)
{
    sim().media().server().setLatency(20);
    ASSERT_TRUE(a.join(QStringLiteral("so")));
    ASSERT_TRUE(b.join(QStringLiteral("so")));
    sim().advance(100);
    a.write(QStringLiteral("x"), 1.0);
    sim().advance(5);
    // With 20 ms each way, a's write arrives at 20 ms and b's at 25 ms, so 2.0 is the last value
    // on the server and must win in both copies.
    b.write(QStringLiteral("x"), 2.0); // reaches the server after a's
    sim().advance(100);
    EXPECT_EQ(a.slotValues().value(QStringLiteral("x")), QVariant(2.0));
    EXPECT_EQ(b.slotValues().value(QStringLiteral("x")), QVariant(2.0));
    EXPECT_EQ(sim().media().server().slotsOf(QStringLiteral("so")).value(QStringLiteral("x")), QVariant(2.0));

    a.broadcast(QStringLiteral("hello"), {QStringLiteral("a")});
    sim().advance(100);
    ASSERT_EQ(a.messages().size(), 1); // the sender too
    ASSERT_EQ(b.messages().size(), 1);
}

TEST_F(SimMediaServerTest, AnEchoOfAnOlderOwnWriteNeitherUndoesANewerOneNorSwallowsTheNext)
{
    const QString x = QStringLiteral("x");
    sim().media().server().setLatency(30); // a write comes back 60 ms after it was made
    ASSERT_TRUE(a.join(QStringLiteral("so")));
    ASSERT_TRUE(b.join(QStringLiteral("so")));
    sim().advance(100);
    QVariantList seenByA;
    // Notes the value of x in a's own copy at each sync, so a brief step back to an old value
    // would show up even if the final value is right.
    a.onSync = [&](const platform::SlotMap& all) { seenByA << all.value(x); };

    a.write(x, 1.0);
    sim().advance(10);
    a.write(x, 2.0);
    // Counted from the first write, the clock is now at 65 ms: the echo of 1 came at 60 ms and
    // that of 2, written at 10 ms, is due at 70 ms.
    sim().advance(55); // the echo of 1 is back, the one of 2 is not
    EXPECT_EQ(a.slotValues().value(x), QVariant(2.0));
    // The echo of 2 arrives 5 ms after this write and must not replace it; the echo of this write
    // follows at 125 ms.
    a.write(x, 1.0); // a change against a's copy, so it goes out
    sim().advance(200);
    EXPECT_EQ(sim().media().server().slotsOf(QStringLiteral("so")).value(x), QVariant(1.0));
    EXPECT_EQ(a.slotValues().value(x), QVariant(1.0));
    EXPECT_EQ(b.slotValues().value(x), QVariant(1.0));
    // One entry for each echo: at 60 ms the copy holds 2, at 70 ms already 1, and at 125 ms still
    // 1.
    EXPECT_EQ(seenByA, (QVariantList{2.0, 1.0, 1.0})); // never back to a value it wrote over

    // another member's change that the server ordered before a's own write does not undo it either
    seenByA.clear();
    // The 7 reaches the server at 30 ms and a at 60 ms. By then a has written 5, which reaches the
    // server at 35 ms and comes back at 65 ms, so both syncs show 5.
    b.write(x, 7.0);
    sim().advance(5);
    a.write(x, 5.0);
    sim().advance(200);
    EXPECT_EQ(seenByA, (QVariantList{5.0, 5.0}));
    EXPECT_EQ(b.slotValues().value(x), QVariant(5.0));
}

TEST_F(SimMediaServerTest, CloseDeliversWritesFirstAndLaterWritesAreDropped)
{
    ASSERT_TRUE(a.join(QStringLiteral("so")));
    sim().advance(0);
    a.write(QStringLiteral("last"), true);
    a.close();
    // The station is already closed, so this write is dropped, while the one made before close()
    // still arrives.
    a.write(QStringLiteral("after"), true);
    sim().advance(0);
    const auto held = sim().media().server().slotsOf(QStringLiteral("so"));
    EXPECT_TRUE(held.contains(QStringLiteral("last")));
    EXPECT_FALSE(held.contains(QStringLiteral("after")));
}

TEST_F(SimMediaServerTest, RefusedFailedAndDroppedConnectionsOnDemand)
{
    auto& server = sim().media().server();
    // Set after a and b have connected, so it affects only the new station c.
    server.setConnectAnswer(platform::SimMediaServer::ConnectAnswer::Fail);
    SimPeerStation c(sim().media().serverPtr());
    c.connect();
    sim().advance(0);
    EXPECT_EQ(c.connectionStatus(), QStringList{QStringLiteral("NetConnection.Connect.Failed")});

    // The first connection belongs to a; b must stay connected when it is dropped.
    server.drop(server.connections().first(), QStringLiteral("NetConnection.Connect.NetworkChange"));
    sim().advance(0);
    EXPECT_FALSE(a.isConnected());
    EXPECT_EQ(a.connectionStatus().last(), QStringLiteral("NetConnection.Connect.NetworkChange"));
    EXPECT_TRUE(b.isConnected());
}

} // namespace
