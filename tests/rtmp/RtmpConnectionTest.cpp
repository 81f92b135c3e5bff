// The connection against a scripted peer on loopback: whatever the server sends ends in one
// clear status, never a crash or a hang.
#include "platform/rtmp/CommandMessage.h"
#include "support/WaitUntil.h"
#include "platform/rtmp/RtmpConnection.h"
#include "platform/rtmp/RtmpSession.h"
#include "platform/rtmp/RtmpSharedObject.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace rtmp;

namespace {

// Tests also pass a condition that is never true, to let a fixed time go by while sockets and
// timers keep working.
bool waitFor(const std::function<bool()>& done, int ms = 5000)
{
    return waitUntil(done, ms);
}

QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

// Does the server side of the handshake, then hands each command to the script.
class ScriptedPeer {
public:
    ScriptedPeer()
    {
        // Port 0 lets the system pick a free port, which url() reads back, so tests do not collide
        // over a fixed one.
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            // One peer serves one client: socket and session exist once, so each attempt that
            // should reach a script needs its own ScriptedPeer.
            socket = server.nextPendingConnection();
            session.start();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this] {
                // feed() takes whatever bytes have arrived and returns only the messages completed
                // by them, so one read may give none or several.
                for (const auto& m : session.feed(socket->readAll())) {
                    CommandMessage c;
                    if (m.type == CommandAmf0 && CommandMessage::decode(m.payload, c))
                        commands.push_back(c);
                    if (onCommand && m.type == CommandAmf0)
                        onCommand(c);
                }
                // Runs even when no message came out, because the handshake replies are session
                // output too and the client waits for them.
                flush();
            });
        });
    }
    // Needs a connected client as soon as there is output, since socket is null until then.
    void flush()
    {
        if (session.hasOutput())
            socket->write(session.takeOutput());
    }
    // Sends a command with a null command object. The id is that of the call being answered, or
    // for a call made by the server its own id, with 0 meaning that no answer is wanted.
    void reply(const QString& name, double id, const QVariantList& args)
    {
        RtmpMessage m;
        m.type = CommandAmf0;
        m.payload = CommandMessage{name, id, QVariant(), args}.encode();
        session.send(m);
        flush();
    }
    // The id must be the transaction id of the client's connect, so that the client can match the
    // result to its call.
    void succeed(double id)
    {
        reply("_result", id, {QVariantMap{{"code", "NetConnection.Connect.Success"}, {"level", "status"}}});
    }
    // Goes round the session straight to the socket. Replies made earlier are already written,
    // because reply() flushes, so these bytes arrive after them.
    void raw(const QByteArray& bytes) { socket->write(bytes); }
    QString url() const { return QStringLiteral("rtmp://127.0.0.1:%1/app").arg(server.serverPort()); }

    QTcpServer server;
    // Owned by the server, as Qt makes each pending connection a child of it; null until a client
    // has connected.
    QTcpSocket* socket = nullptr;
    RtmpSession session{RtmpSession::Role::Server};
    std::vector<CommandMessage> commands;
    // Called once for each AMF0 command message, after the command was added to commands. Other
    // messages, such as those of shared objects, do not reach it.
    std::function<void(const CommandMessage&)> onCommand;
};

} // namespace

TEST(RtmpConnection, SendsConnectWithItsArgumentAndAnswersServerCalls)
{
    ScriptedPeer peer;
    auto connection = std::make_shared<RtmpConnection>();
    QStringList codes;
    QStringList calls;
    connection->status.connect([&](const platform::MediaStatus& s) { codes << s.code; });
    connection->setClientHandler([&](const QString& method, const QVariantList&) {
        calls << method;
        return platform::MediaValue(QString("pong"));
    });
    // The three replies go out in this order: the result of connect, a call with id 0 and a call
    // with id 5. The handler should see both calls, but only the last may lead to an answer.
    peer.onCommand = [&](const CommandMessage& c) {
        if (c.name == "connect") {
            peer.succeed(c.transactionId);
            peer.reply("onBWDone", 0, {});
            peer.reply("whoAreYou", 5, {});
        }
    };
    connection->connect(peer.url(), {QString("devkey-1")});
    // Two commands are expected from the client: its connect and the answer to whoAreYou.
    ASSERT_TRUE(waitFor([&] { return peer.commands.size() >= 2; }));

    const CommandMessage& c = peer.commands[0];
    EXPECT_EQ(c.name, "connect");
    EXPECT_EQ(c.transactionId, 1);
    const QVariantMap object = c.commandObject.toMap();
    EXPECT_EQ(object.value("app"), "app");
    EXPECT_EQ(object.value("tcUrl"), peer.url());
    // Object encoding 0 announces AMF0, the only command encoding the script reads.
    EXPECT_EQ(object.value("objectEncoding"), 0.0);
    EXPECT_EQ(c.args, QVariantList{QString("devkey-1")});

    // only the call with a transaction id is answered
    const CommandMessage& answer = peer.commands[1];
    EXPECT_EQ(answer.name, "_result");
    // Had onBWDone been answered as well, that answer would stand here with id 0, since the calls
    // were sent in that order.
    EXPECT_EQ(answer.transactionId, 5);
    EXPECT_EQ(answer.args, QVariantList{QString("pong")});
    EXPECT_EQ(calls, QStringList({"onBWDone", "whoAreYou"}));
    EXPECT_EQ(codes, QStringList{"NetConnection.Connect.Success"});
    EXPECT_TRUE(connection->isConnected());
}

TEST(RtmpConnection, BadInputFromTheServerEndsInOneStatus)
{
    // a command whose arguments nest past the limit
    QByteArray deep = CommandMessage{"onStatus", 0, QVariant(), {}}.encode();
    // Each round opens a strict array of one element (marker 0a, count 1) that holds the next one,
    // so the payload is short but 200 levels deep. The null appended after the loop (marker 05) is
    // the innermost value, which leaves the depth as the only thing wrong.
    for (int i = 0; i < 200; ++i)
        deep += hex("0a00000001");
    deep += hex("05");
    RtmpMessage deepMessage;
    deepMessage.type = CommandAmf0;
    deepMessage.payload = deep;

    // The raw rows are single chunks with a full header: chunk stream, 3 bytes of time, 3 of
    // length, type, 4 of stream id, then payload. The truncated one announces 0x64 = 100 bytes and
    // brings 2; the overlong string claims 0xffff characters where 2 follow.
    struct Case {
        const char* what;
        QByteArray bytes;           // raw chunk bytes, or
        RtmpMessage message;        // a whole message sent through the core
        bool closeAfter = false;    // the peer goes away after the bytes
    } cases[] = {
        {"truncated chunk", hex("03 000000 000064 14 00000000 0200"), {}, true},
        {"unknown message type", hex("03 000000 000001 07 00000000 00"), {}},
        {"chunk size 0", hex("02 000000 000004 01 00000000 00000000"), {}},
        {"chunk size 2^31", hex("02 000000 000004 01 00000000 80000000"), {}},
        {"AMF0 nested too deep", {}, deepMessage},
        {"string longer than its message", hex("03 000000 000005 14 00000000 02ffff4142"), {}},
    };
    // The same input is tried before and after the connect is answered, because the status
    // differs: Failed for an attempt, Closed for a connection that had succeeded.
    for (bool afterSuccess : {false, true}) {
        for (const auto& c : cases) {
            // Both ends are new for each case, as the input before has ended the connection and
            // its chunk state.
            ScriptedPeer peer;
            auto connection = std::make_shared<RtmpConnection>();
            QStringList codes;
            connection->status.connect([&](const platform::MediaStatus& s) { codes << s.code; });
            peer.onCommand = [&](const CommandMessage& command) {
                if (command.name != "connect")
                    return;
                if (afterSuccess)
                    peer.succeed(command.transactionId);
                // the core's header state must not be disturbed: raw bytes use their own chunk stream
                if (!c.bytes.isEmpty())
                    peer.raw(c.bytes);
                else {
                    // This payload is a well-formed message to the chunk layer, so the session can
                    // frame it; it is the decoding of its values that must fail.
                    peer.session.send(c.message);
                    peer.flush();
                }
                // An unfinished chunk is no error by itself, the rest could still come. Only the
                // disconnect settles it, and Qt sends the bytes already written before it closes
                // the socket.
                if (c.closeAfter)
                    peer.socket->disconnectFromHost();
            };
            connection->connect(peer.url(), {QString("k")});
            // With the connect answered, Success comes first and the closing status second;
            // otherwise there is just the failure.
            const int expected = afterSuccess ? 2 : 1;
            ASSERT_TRUE(waitFor([&] { return codes.size() >= expected; })) << c.what;
            waitFor([] { return false; }, 50); // nothing more may follow
            const QString last = afterSuccess ? "NetConnection.Connect.Closed" : "NetConnection.Connect.Failed";
            // Compared after the pause, so a second status for the same fault would show up as a
            // wrong count.
            EXPECT_EQ(codes.size(), expected) << c.what << " " << codes.join(",").toStdString();
            EXPECT_EQ(codes.last(), last) << c.what;
            EXPECT_FALSE(connection->isConnected()) << c.what;
        }
    }
}

// A server that accepts and then goes quiet, at any step before the connect's answer, fails
// the attempt once the time-out has passed; a connection that got its answer keeps going.
TEST(RtmpConnection, AnAttemptThatGetsNoAnswerFailsAfterTheTimeOut)
{
    // Handshake connects to the mute server, ConnectAnswer leaves the connect without a reply,
    // TruncatedChunk starts a reply and never ends it. Nothing is the counter-check in which the
    // connect succeeds.
    enum class Stall { Handshake, ConnectAnswer, TruncatedChunk, Nothing };
    for (Stall stall : {Stall::Handshake, Stall::ConnectAnswer, Stall::TruncatedChunk, Stall::Nothing}) {
        SCOPED_TRACE(int(stall));
        ScriptedPeer peer;
        QTcpServer mute; // accepts and never does its side of the handshake
        ASSERT_TRUE(mute.listen(QHostAddress::LocalHost, 0));
        peer.onCommand = [&](const CommandMessage& command) {
            if (command.name != "connect")
                return;
            // The bytes of a begun message must not count as an answer: 2 of 100 have come, the
            // connection stays open and the time-out still has to fire.
            if (stall == Stall::TruncatedChunk)
                peer.raw(hex("03 000000 000064 14 00000000 0200"));
            else if (stall == Stall::Nothing)
                peer.succeed(command.transactionId);
        };
        auto connection = std::make_shared<RtmpConnection>();
        connection->setConnectTimeout(300);
        QStringList codes;
        connection->status.connect([&](const platform::MediaStatus& s) { codes << s.code; });
        const QString url = stall == Stall::Handshake ? QStringLiteral("rtmp://127.0.0.1:%1/app").arg(mute.serverPort())
                                                      : peer.url();
        connection->connect(url, {QString("k")});
        // Half of the 300 ms time-out, so a status seen now would have come too early.
        waitFor([] { return false; }, 150);
        // Nothing is left out because its Success may well have arrived by now.
        if (stall != Stall::Nothing)
            EXPECT_TRUE(codes.isEmpty()) << "gave up before the time-out";
        // Together the pauses last about 600 ms, twice the time-out. A stalled attempt must have
        // failed by then, and a time-out left running after Success would have ended the good
        // connection.
        waitFor([] { return false; }, 450);
        if (stall == Stall::Nothing) {
            EXPECT_EQ(codes, QStringList{"NetConnection.Connect.Success"});
            EXPECT_TRUE(connection->isConnected());
        } else {
            EXPECT_EQ(codes, QStringList{"NetConnection.Connect.Failed"});
            EXPECT_FALSE(connection->isConnected());
        }
    }
}

// A time-out of an attempt that was replaced by a new connect() concerns the old attempt only.
TEST(RtmpConnection, ATimeOutOfAReplacedAttemptIsIgnored)
{
    QTcpServer mute;
    ASSERT_TRUE(mute.listen(QHostAddress::LocalHost, 0));
    ScriptedPeer peer;
    peer.onCommand = [&](const CommandMessage& command) { peer.succeed(command.transactionId); };
    auto connection = std::make_shared<RtmpConnection>();
    QStringList codes;
    connection->status.connect([&](const platform::MediaStatus& s) { codes << s.code; });
    // Applies to the first attempt, which goes to the mute server and so could end only by this
    // time-out.
    connection->setConnectTimeout(200);
    connection->connect(QStringLiteral("rtmp://127.0.0.1:%1/app").arg(mute.serverPort()), {});
    waitFor([] { return false; }, 50);
    // Longer than the rest of the test, so a Failed seen below could come only from the first
    // attempt.
    connection->setConnectTimeout(5000);
    connection->connect(peer.url(), {});
    // About 450 ms after the first connect(), well past its 200 ms. The list must hold the second
    // attempt's Success alone: being replaced gives no status of its own either.
    waitFor([] { return false; }, 400);
    EXPECT_EQ(codes, QStringList{"NetConnection.Connect.Success"});
    EXPECT_TRUE(connection->isConnected());
}

TEST(RtmpConnection, RefusalCodesAndUnusableAddresses)
{
    // Rejected and InvalidApp are passed on and followed by Failed. A Failed from the server is
    // not reported twice, and a code the client does not know becomes Failed alone.
    struct Case {
        const char* serverCode;
        QStringList expected;
    } cases[] = {
        {"NetConnection.Connect.Rejected", {"NetConnection.Connect.Rejected", "NetConnection.Connect.Failed"}},
        {"NetConnection.Connect.InvalidApp", {"NetConnection.Connect.InvalidApp", "NetConnection.Connect.Failed"}},
        {"NetConnection.Connect.Failed", {"NetConnection.Connect.Failed"}},
        {"Some.Other.Code", {"NetConnection.Connect.Failed"}},
    };
    for (const auto& c : cases) {
        ScriptedPeer peer;
        auto connection = std::make_shared<RtmpConnection>();
        QStringList codes;
        connection->status.connect([&](const platform::MediaStatus& s) { codes << s.code; });
        peer.onCommand = [&](const CommandMessage& command) {
            peer.reply("_error", command.transactionId, {QVariantMap{{"code", c.serverCode}, {"level", "error"}}});
        };
        connection->connect(peer.url(), {});
        // Failed ends each expected list, so once it is there the whole list can be compared.
        ASSERT_TRUE(waitFor([&] { return codes.contains("NetConnection.Connect.Failed"); })) << c.serverCode;
        EXPECT_EQ(codes, c.expected) << c.serverCode;
    }

    // One address with the wrong scheme, one without a host and one without a scheme. None needs a
    // peer, as the attempt must fail on the address itself.
    for (const char* url : {"http://127.0.0.1/app", "rtmp:///app", "not a url"}) {
        auto connection = std::make_shared<RtmpConnection>();
        QStringList codes;
        connection->status.connect([&](const platform::MediaStatus& s) { codes << s.code; });
        connection->connect(url, {});
        EXPECT_TRUE(codes.isEmpty()) << url; // reported on the event thread, after connect() returns
        ASSERT_TRUE(waitFor([&] { return !codes.isEmpty(); })) << url;
        EXPECT_EQ(codes, QStringList{"NetConnection.Connect.Failed"}) << url;
    }
}

TEST(RtmpConnection, CloseReportsClosedOnlyToListenersStillAttached)
{
    // The second round detaches the listener before close(), and must then hear nothing more.
    for (bool removeFirst : {false, true}) {
        ScriptedPeer peer;
        auto connection = std::make_shared<RtmpConnection>();
        QStringList codes;
        connection->status.connect([&](const platform::MediaStatus& s) { codes << s.code; });
        peer.onCommand = [&](const CommandMessage& command) { peer.succeed(command.transactionId); };
        connection->connect(peer.url(), {});
        // Both rounds wait for Success first, so codes holds exactly one entry when close() is
        // called.
        ASSERT_TRUE(waitFor([&] { return !codes.isEmpty(); }));
        if (removeFirst)
            connection->removeAllListeners();
        connection->close();
        // Gives a status that is delivered late the time to arrive, which matters for its absence
        // as much as for its presence.
        waitFor([] { return false; }, 50);
        EXPECT_EQ(codes.size(), removeFirst ? 1 : 2);
        if (!removeFirst)
            EXPECT_EQ(codes.last(), "NetConnection.Connect.Closed");
    }
}

TEST(RtmpConnection, PortsOfAddresses)
{
    // A port in the address wins over the scheme's default, 1935 or 443, and the scheme's case
    // makes no difference. A scheme other than these two, or a missing host, gives 0.
    const std::pair<const char*, int> cases[] = {
        {"rtmp://media.example/app", 1935},  {"rtmps://media.example/app", 443},
        {"RTMPS://media.example/app", 443},  {"rtmps://media.example:8443/app", 8443},
        {"rtmp://media.example:1936/app", 1936}, {"http://media.example/app", 0},
        {"rtmps:///app", 0},
    };
    for (const auto& [url, port] : cases)
        EXPECT_EQ(RtmpConnection::portOf(QUrl(url)), port) << url;
}

// The server's order decides: a write of ours stands aside for what the server said after it
// went out, and a Success puts it back after what the server sent before confirming it.
TEST(RtmpConnection, AConfirmationPutsAnOwnWriteInTheServersOrder)
{
    ScriptedPeer peer;
    // Only the connect is answered by itself. What the object sends gets no reply, so the test
    // decides through say() when the server confirms a write and what comes before it.
    peer.onCommand = [&](const CommandMessage& c) {
        if (c.name == "connect")
            peer.succeed(c.transactionId);
    };
    auto connection = std::make_shared<RtmpConnection>();
    connection->connect(peer.url(), {QString("k")});
    ASSERT_TRUE(waitFor([&] { return connection->isConnected(); }));
    auto object = std::make_shared<RtmpSharedObject>("user_42", peer.url(), true);
    QList<platform::SlotMap> syncs;
    object->sync.connect([&](const platform::SlotMap& m) { syncs << m; });
    ASSERT_TRUE(object->connect(*connection));
    // Puts all given events into one message, so the object receives them together and in this
    // order.
    auto say = [&](QList<SharedObjectMessage::Event> events) {
        SharedObjectMessage so;
        so.name = "user_42";
        so.events = events;
        RtmpMessage m;
        m.type = SharedObjectAmf0;
        m.payload = so.encode();
        peer.session.send(m);
        peer.flush();
    };
    using E = SharedObjectMessage::Event;
    say({E{SharedObjectMessage::Clear}, E{SharedObjectMessage::UseSuccess}, E{SharedObjectMessage::Change, "k", "old"}});
    // The object must have the server's first state before the test writes to it, or "old" could
    // arrive after "mine".
    ASSERT_TRUE(waitFor([&] { return !syncs.isEmpty(); }));

    object->setProperty("k", "mine");
    // The own write shows at once, before the server has said anything about it.
    EXPECT_EQ(object->data().value("k"), "mine");
    say({E{SharedObjectMessage::Change, "k", "theirs"}}); // another member's, before ours on the server
    ASSERT_TRUE(waitFor([&] { return object->data().value("k") == "theirs"; }));
    say({E{SharedObjectMessage::Success, "k"}});
    // No Change carries "mine" here: the object has to remember the value it sent and restore it
    // on the Success.
    ASSERT_TRUE(waitFor([&] { return object->data().value("k") == "mine"; }));

    // two writes on their way: the first one's confirmation does not bring it back over the second
    object->setProperty("k", "a");
    object->setProperty("k", "b");
    // The Success should leave k as it is, so there is nothing about k to wait for. The change of
    // z follows it in the same message, and once z is there the Success has been handled.
    say({E{SharedObjectMessage::Success, "k"}, E{SharedObjectMessage::Change, "z", 1.0}});
    ASSERT_TRUE(waitFor([&] { return object->data().contains("z"); }));
    EXPECT_EQ(object->data().value("k"), "b");
    say({E{SharedObjectMessage::Remove, "k"}}); // said after both went out: it stands
    ASSERT_TRUE(waitFor([&] { return !object->data().contains("k"); }));
    // This Success belongs to the second write, since the first was confirmed above; z changes to
    // 2 to mark the end again.
    say({E{SharedObjectMessage::Success, "k"}, E{SharedObjectMessage::Change, "z", 2.0}});
    ASSERT_TRUE(waitFor([&] { return object->data().value("z") == 2.0; }));
    EXPECT_EQ(object->data().value("k"), "b"); // the second write was confirmed after the removal
}
