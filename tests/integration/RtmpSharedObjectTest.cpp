// Two media connections of one station pair against our test server on loopback.
#include "RtmpTestMember.h"
#include "TestRtmpServerProcess.h"
#include "platform/desktop/DesktopMedia.h"
#include "platform/desktop/DesktopScheduler.h"
#include "platform/sim/SimSoundOutput.h"
#include "platform/rtmp/RtmpStream.h"
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Starts the server for each test and gives it two media clients. The scheduler and the sound
// output are declared before the clients because these take pointers to them; destruction runs the
// other way round.
class RtmpSharedObjectTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()) << "test server did not start"; }

    // Two media clients of their own, so each has its own shared-object instance as two devices would.
    std::unique_ptr<RtmpTestMember> connect(DesktopMedia& media, const QString& argument = QStringLiteral("devkey"))
    {
        RtmpTestMember::Options options;
        options.argument = argument;
        return RtmpTestMember::connect(media, server.url(), options);
    }

    TestRtmpServerProcess server;
    DesktopScheduler scheduler;
    SimSoundOutput sound;
    DesktopMedia mediaA{&scheduler, &sound}, mediaB{&scheduler, &sound};
};

} // namespace

TEST_F(RtmpSharedObjectTest, BothMembersSeeEveryWriteAndBroadcast)
{
    auto a = connect(mediaA);
    auto b = connect(mediaB);
    ASSERT_TRUE(a->object && b->object);
    // Drops the syncs of the join, so that a list which is no longer empty means the write below
    // has come through.
    a->syncs.clear();
    b->syncs.clear();

    a->object->setProperty("streaming", true);
    EXPECT_EQ(a->object->data().value("streaming"), true); // applied locally at once
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return !a->syncs.isEmpty() && !b->syncs.isEmpty(); }));
    EXPECT_EQ(a->syncs.last().value("streaming"), true);
    EXPECT_EQ(b->syncs.last().value("streaming"), true);

    b->object->setProperty("cams", QStringList{"0", "1"});
    b->object->setProperty("zoomendnumber", 3);
    // The later of the two writes is awaited; the earlier one, "cams", must then be there as well.
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return a->object->data().contains("zoomendnumber"); }));
    EXPECT_EQ(a->object->data().value("cams"), QStringList({"0", "1"}));
    // AMF, the encoding RTMP uses for values, carries numbers as doubles, hence 3.0 for the 3 that
    // was written.
    EXPECT_EQ(a->object->data().value("zoomendnumber"), 3.0);

    // a reset removes the slot for both; an unchanged write is no change
    const auto syncsBefore = b->syncs.size();
    // An empty QVariant stands for removal, so the slot disappears instead of holding a null.
    a->object->setProperty("streaming", QVariant());
    b->object->setProperty("cams", QStringList{"0", "1"});
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return !b->object->data().contains("streaming"); }));
    // Two writes, one sync: only the removal of "streaming" counts, as "cams" already held the
    // same list.
    EXPECT_EQ(b->syncs.size(), syncsBefore + 1);
    EXPECT_FALSE(a->object->data().contains("streaming"));

    // broadcasts reach every member, the sender included
    a->object->send("isReceiverOn", {QString("dev-a")});
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return a->messages.size() == 1 && b->messages.size() == 1; }));
    EXPECT_EQ(b->messages[0].first, "isReceiverOn");
    EXPECT_EQ(b->messages[0].second, QVariantList{QString("dev-a")});
}

// The first member is closed and gone before the second connects, so what the second sees can only
// have been kept by the server.
TEST_F(RtmpSharedObjectTest, SlotsOutliveConnectionsAndWritesJustBeforeCloseArrive)
{
    {
        auto a = connect(mediaA);
        ASSERT_TRUE(a->object);
        a->object->setProperty("snapshot", true);
        a->object->send("get_message", {QString("dev-a"), QString("publisher")});
        a->connection->close(); // at once: the write and the broadcast must still go out
    }
    auto b = connect(mediaB);
    ASSERT_TRUE(b->object);
    EXPECT_EQ(b->syncs.first().value("snapshot"), true); // the first sync after the join has it

    // after its connection closed, a write is dropped
    b->connection->close();
    b->object->setProperty("late", 1);
    // While connected, a write shows in the local data at once; after the close it must not show
    // there either.
    EXPECT_FALSE(b->object->data().contains("late"));
}

TEST_F(RtmpSharedObjectTest, ConnectionDroppedByTheServerIsReportedClosed)
{
    auto a = connect(mediaA, QStringLiteral("drop:200"));
    ASSERT_EQ(a->codes.value(0), "NetConnection.Connect.Success");
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return a->codes.size() >= 2; }));
    // A connection that was up and is then lost ends in Closed, while one that was refused or
    // never came up ends in Failed.
    EXPECT_EQ(a->codes, QStringList({"NetConnection.Connect.Success", "NetConnection.Connect.Closed"}));
    EXPECT_FALSE(a->connection->isConnected());
    a->object->setProperty("after", true); // dropped, no crash
    EXPECT_FALSE(a->object->data().contains("after"));
}

// A refusal gives two codes, Rejected and then Failed; an unreachable server gives Failed alone.
TEST_F(RtmpSharedObjectTest, RefusedAndUnreachableConnectionsFail)
{
    auto refused = connect(mediaA, QStringLiteral("reject"));
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return refused->codes.size() >= 2; }));
    EXPECT_EQ(refused->codes, QStringList({"NetConnection.Connect.Rejected", "NetConnection.Connect.Failed"}));

    // nobody listens on the port of a server that was stopped
    const QString url = server.url();
    server.stop();
    auto connection = mediaB.createConnection();
    QStringList codes;
    connection->status.connect([&](const MediaStatus& s) { codes << s.code; });
    connection->connect(url, {QString("devkey")});
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return !codes.isEmpty(); }));
    EXPECT_EQ(codes, QStringList({"NetConnection.Connect.Failed"}));
}

TEST_F(RtmpSharedObjectTest, StreamsPublishPlayRelayAndStop)
{
    auto pub = connect(mediaA);
    auto sub = connect(mediaB);
    // The cast gives access to sendMedia() and mediaReceived, with which the test passes raw
    // payloads and needs no camera or decoder.
    auto publisher = std::dynamic_pointer_cast<rtmp::RtmpStream>(mediaA.createStream(*pub->connection));
    auto player = std::dynamic_pointer_cast<rtmp::RtmpStream>(mediaB.createStream(*sub->connection));
    ASSERT_TRUE(publisher && player);
    QStringList pubCodes, playCodes;
    QList<QByteArray> received;
    publisher->status.connect([&](const MediaStatus& s) { pubCodes << s.code; });
    player->status.connect([&](const MediaStatus& s) { playCodes << s.code; });
    player->mediaReceived.connect([&](quint8, quint32, const QByteArray& p) { received << p; });

    publisher->publish("42", PublishMode::Live);
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return pubCodes.contains("NetStream.Publish.Start"); }));
    player->play("42");
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return playCodes.contains("NetStream.Play.Start"); }));
    // Sent only after the player's start was reported, so that the live frame has someone to
    // reach.
    publisher->sendMedia(rtmp::Video, 40, QByteArray("frame"));
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received.first(), "frame");

    // a second publisher of the same name is refused
    auto other = mediaB.createStream(*sub->connection);
    QStringList otherCodes;
    other->status.connect([&](const MediaStatus& s) { otherCodes << s.code; });
    // Asked for on the other connection and in another mode, so the refusal rests on the name,
    // which the first publisher still holds.
    other->publish("42", PublishMode::Record);
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return !otherCodes.isEmpty(); }));
    EXPECT_EQ(otherCodes, QStringList({"NetStream.Publish.BadName"}));

    publisher->close();
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return playCodes.contains("NetStream.Play.UnpublishNotify"); }));
    EXPECT_TRUE(TestRtmpServerProcess::waitFor([&] { return pubCodes.contains("NetStream.Unpublish.Success"); }));

    // closing the player reports the stop itself, once, after close() returns
    playCodes.clear();
    player->close();
    EXPECT_TRUE(playCodes.isEmpty());
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return !playCodes.isEmpty(); }));
    // Waits out 200 ms with a condition that is never true, to give a second Stop the time to
    // appear.
    TestRtmpServerProcess::waitFor([] { return false; }, 200);
    EXPECT_EQ(playCodes, QStringList({"NetStream.Play.Stop"}));
}

namespace {

// Our server told to answer as other servers do; each test starts it with the way it needs.
class RtmpSharedObjectOtherServersTest : public RtmpSharedObjectTest {
protected:
    // Replaces the inherited start, since each test here passes its own options to the server.
    void SetUp() override {}
    // Waits a little longer, then says whether `done` held all along.
    static bool stays(const std::function<bool()>& done, int ms = 300)
    {
        // Waits for the opposite of the condition: it returns false as soon as `done` fails and
        // true only after the whole time has passed without that.
        return !TestRtmpServerProcess::waitFor([&] { return !done(); }, ms);
    }
};

} // namespace

// The first member stores four slots and leaves. The second must find all four in its first sync,
// however the server divides its answer, and must get no further sync for the remaining parts.
TEST_F(RtmpSharedObjectOtherServersTest, TheFirstSyncOfAJoinCarriesEverySlotOfASplitAnswer)
{
    ASSERT_TRUE(server.start({"--split-join"}));
    const SlotMap stored{{"autonoise", true}, {"snapshot", true}, {"orientation", QString("default")},
                         {"cams", QStringList{"0", "1"}}};
    {
        auto a = connect(mediaA);
        ASSERT_TRUE(a->object);
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            a->object->setProperty(it.key(), it.value());
        a->connection->close();
    }
    auto b = connect(mediaB);
    ASSERT_TRUE(b->object);
    EXPECT_EQ(b->syncs.first(), stored);
    EXPECT_TRUE(stays([&] { return b->syncs.size() == 1; })) << "a sync per slot";
}

TEST_F(RtmpSharedObjectOtherServersTest, ListsRelayedAsEcmaArraysReadAsLists)
{
    ASSERT_TRUE(server.start({"--ecma-lists"}));
    auto a = connect(mediaA);
    auto b = connect(mediaB);
    ASSERT_TRUE(a->object && b->object);

    b->object->setProperty("cams", QStringList{"1"});
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return a->object->data().contains("cams"); }));
    EXPECT_EQ(a->object->data().value("cams"), QStringList{"1"});
    // Under ECMAScript's loose equality a list of just "1" becomes "1", then the number 1, and so
    // equals true. This holds only if the value was read as a list.
    EXPECT_TRUE(looseEqualsTrue(a->object->data().value("cams"))); // a camera switch request

    a->object->setProperty("cams", QStringList{"0", "1"});
    // The slot already exists here, so the wait is for a value other than the old one, not for its
    // presence.
    ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return b->object->data().value("cams") != QStringList{"1"}; }));
    EXPECT_EQ(b->object->data().value("cams"), QStringList({"0", "1"}));

    // and so in a join's set
    DesktopMedia mediaC{&scheduler, &sound};
    // A client of its own joins after both writes, so its list comes from the join's answer and
    // not from a relayed change.
    auto c = connect(mediaC);
    ASSERT_TRUE(c->object);
    EXPECT_EQ(c->syncs.first().value("cams"), QStringList({"0", "1"}));
}

// Runs the same exchange against two ways of answering a writer. In both, a value the client wrote
// itself must not hide what the server sends later.
TEST_F(RtmpSharedObjectOtherServersTest, AnOwnWriteGivesWayToTheServersLaterWord)
{
    for (const char* option : {"--confirm-by-change", "--no-confirm"}) {
        SCOPED_TRACE(option);
        ASSERT_TRUE(server.start({option}));
        // These hide the fixture's clients, so each option begins with shared objects that know
        // nothing of the previous round.
        DesktopMedia mediaA{&scheduler, &sound}, mediaB{&scheduler, &sound};
        auto a = connect(mediaA);
        auto b = connect(mediaB);
        ASSERT_TRUE(a->object && b->object);

        // the receiver asks for a snapshot; the home station takes it and resets the slot
        for (int round = 0; round < 2; ++round) {
            a->object->setProperty("snapshot", true);
            ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return b->object->data().contains("snapshot"); }))
                << "write " << round + 1 << " never sent";
            b->object->setProperty("snapshot", QVariant());
            ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return !a->object->data().contains("snapshot"); }))
                << "the writer's own value outranks the reset";
            EXPECT_FALSE(b->object->data().contains("snapshot"));
        }

        // a peer's change after an own write stands too
        a->object->setProperty("zoomendnumber", 2);
        ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return b->object->data().contains("zoomendnumber"); }));
        b->object->setProperty("zoomendnumber", 5);
        ASSERT_TRUE(TestRtmpServerProcess::waitFor([&] { return a->object->data().value("zoomendnumber") == 5.0; }));
        // Seeing 5 once is not enough: the writer's own 2 must not come back afterwards.
        EXPECT_TRUE(stays([&] { return a->object->data().value("zoomendnumber") == 5.0; }));
        // Ends this server so that the next pass can start one with the other option.
        server.stop();
    }
}
