/*
 * Accepts RTMP clients on the loopback address and links them: media from a publisher goes to the
 * players of the same name, and shared-object edits go to the object's members. Each connection
 * gets a TestRtmpServerClient, which decodes its messages and calls back here; answers leave
 * through that client's send() or sendStatus(). The tables of publishers, players and members hold
 * plain pointers to clients, so clientGone() must clear them before a client is deleted. The work
 * runs from Qt socket signals and takes no lock.
 */
#include "TestRtmpServer.h"
#include "TestRtmpServerClient.h"
#include "platform/rtmp/Amf0Writer.h"
#include <cstring>
#include <QFile>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <cstdio>

namespace rtmptest {

using namespace rtmp;
using Event = SharedObjectMessage::Event;

namespace {

// With TAVRIX_TEST_RTMP_SERVER_LOG set, every publish and play taken goes to standard output as
// one line, so that a test can see what a station in another process does with its streams.
void logStream(const char* what, const QString& name)
{
    // Read once per process, so a change to the environment after the first stream has no effect.
    static const bool on = qEnvironmentVariableIsSet("TAVRIX_TEST_RTMP_SERVER_LOG");
    if (!on)
        return;
    std::printf("%s %s\n", what, qPrintable(name));
    // Standard output to a pipe is buffered in blocks; without the flush the reading test would
    // wait for the line.
    std::fflush(stdout);
}

} // namespace

bool TestRtmpServer::parseOption(const QString& option, Behaviour& behaviour)
{
    // Each switch is paired with a pointer to the field it sets, so a new one needs only a new
    // row.
    const std::pair<const char*, bool Behaviour::*> options[] = {
        {"--split-join", &Behaviour::splitJoin},
        {"--ecma-lists", &Behaviour::ecmaLists},
        {"--confirm-by-change", &Behaviour::confirmByChange},
        {"--no-confirm", &Behaviour::noConfirm},
    };
    for (const auto& [name, field] : options) {
        if (option == QLatin1String(name)) {
            behaviour.*field = true;
            return true;
        }
    }
    const std::pair<const char*, QString Behaviour::*> files[] = {
        {"--tls-cert=", &Behaviour::tlsCertificate},
        {"--tls-key=", &Behaviour::tlsKey},
    };
    for (const auto& [prefix, field] : files) {
        if (option.startsWith(QLatin1String(prefix))) {
            // "--tls-cert=a.pem" loses its prefix of 11 characters and leaves "a.pem".
            behaviour.*field = option.mid(qsizetype(std::strlen(prefix)));
            return true;
        }
    }
    // An unknown option leaves the behaviour as it was; the caller decides what to do with it.
    return false;
}

TestRtmpServer::TestRtmpServer() : TestRtmpServer(Behaviour{}) {}

TestRtmpServer::TestRtmpServer(Behaviour behaviour) : m_behaviour(behaviour)
{
    // The certificate path alone decides on TLS: a key path without it leaves the server plain.
    if (!behaviour.tlsCertificate.isEmpty()) {
        auto readAll = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(readAll(behaviour.tlsCertificate), QSsl::Pem));
        const QByteArray key = readAll(behaviour.tlsKey);
        // The key file may hold either kind. A key that does not parse as EC is null, and is then
        // read as RSA.
        QSslKey ec(key, QSsl::Ec, QSsl::Pem);
        tls.setPrivateKey(ec.isNull() ? QSslKey(key, QSsl::Rsa, QSsl::Pem) : ec);
        // Clients are not asked for a certificate of their own.
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        auto server = std::make_unique<QSslServer>();
        server->setSslConfiguration(tls);
        m_server = std::move(server);
    } else {
        m_server = std::make_unique<QTcpServer>();
    }
    // A secure server hands a connection over once its handshake is done.
    QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, m_server.get(), [this] {
        // Takes all the connections waiting, as more than one may be queued by the time this runs.
        while (QTcpSocket* s = m_server->nextPendingConnection())
            m_clients.push_back(std::make_unique<TestRtmpServerClient>(*this, s));
    });
}

// Defined here because unique_ptr needs the complete client type to delete it. m_clients is
// declared after m_server and so goes first, while the sockets that the server owns still exist.
TestRtmpServer::~TestRtmpServer() = default;

bool TestRtmpServer::listen(quint16 port) { return m_server->listen(QHostAddress::LocalHost, port); }

// The message carries the object's version as it is now, so a caller that edits the object raises
// the version before sending. The flags are those of the client's own request, sent back.
void TestRtmpServer::sendTo(TestRtmpServerClient& to, const QString& name, const SharedObject& so, quint32 flags,
                            const QList<Event>& events)
{
    SharedObjectMessage out;
    out.name = name;
    out.version = so.version;
    out.flags = flags;
    out.events = events;
    RtmpMessage m;
    m.type = SharedObjectAmf0;
    m.chunkStreamId = CommandChunkStream;
    m.payload = encode(out);
    to.send(m);
}

// With ecmaLists off this is the plain encoding. Otherwise the message is put together by hand:
// the header once, then each event, where only a Change holding a list is written differently.
QByteArray TestRtmpServer::encode(const SharedObjectMessage& message) const
{
    if (!m_behaviour.ecmaLists)
        return message.encode();
    SharedObjectMessage head = message;
    head.events.clear();
    QByteArray bytes = head.encode();
    // A message without events is just its header. Each ordinary event is encoded behind the same
    // header, which is then cut off, so the pieces can be joined.
    const qsizetype headSize = bytes.size();
    for (const Event& e : message.events) {
        if (e.type != SharedObjectMessage::Change || e.value.typeId() != QMetaType::QVariantList) {
            SharedObjectMessage one = head;
            one.events = {e};
            bytes += one.encode().mid(headSize);
            continue;
        }
        // The list "a", "b" becomes "0": "a", "1": "b". The map sorts its keys as text, so from
        // eleven items on "10" comes ahead of "2", and a reader has to order them by number.
        QVariantMap keyed;
        const QVariantList items = e.value.toList();
        for (qsizetype i = 0; i < items.size(); ++i)
            keyed.insert(QString::number(i), items[i]);
        Amf0Writer body;
        body.writeShortString(e.key);
        body.writeEcmaArray(keyed);
        Amf0Writer event;
        event.writeU8(e.type);
        // The length counts the key and value only, not the type byte or the length field.
        event.writeU32(quint32(body.data().size()));
        event.writeRaw(body.data());
        bytes += event.data();
    }
    return bytes;
}

// Applies a client's events in order. Edits and sends count only from a client that has joined
// with Use; from others they are ignored without an answer.
void TestRtmpServer::handleSharedObject(TestRtmpServerClient& from, const SharedObjectMessage& message)
{
    // The first mention of a name creates the object at version 0. It keeps its slots when the
    // last member leaves.
    SharedObject& so = m_sharedObjects[message.name];
    for (const Event& e : message.events) {
        switch (e.type) {
        case SharedObjectMessage::Use: {
            so.members.insert(&from);
            QList<Event> reply;
            // Clear goes first, so that a client joining again drops its old slots before the
            // current ones arrive.
            reply.append(Event{SharedObjectMessage::Clear});
            reply.append(Event{SharedObjectMessage::UseSuccess});
            for (auto it = so.values.cbegin(); it != so.values.cend(); ++it) {
                Event change{SharedObjectMessage::Change, it.key(), it.value()};
                reply.append(change);
            }
            if (m_behaviour.splitJoin) {
                for (const Event& one : reply)
                    sendTo(from, message.name, so, message.flags, {one});
            } else {
                sendTo(from, message.name, so, message.flags, reply);
            }
            // Called after the answer is sent: a client that falls silent on joining must still
            // get it.
            from.joined();
            break;
        }
        case SharedObjectMessage::Release:
            so.members.erase(&from);
            break;
        case SharedObjectMessage::RequestChange: {
            if (!so.members.count(&from))
                break;
            so.values.insert(e.key, e.value);
            ++so.version;
            // The writer's answer differs by behaviour, and confirmByChange wins if noConfirm is
            // set too. The other members get the Change in any case.
            if (m_behaviour.confirmByChange)
                sendTo(from, message.name, so, message.flags, {Event{SharedObjectMessage::Change, e.key, e.value}});
            else if (!m_behaviour.noConfirm)
                sendTo(from, message.name, so, message.flags, {Event{SharedObjectMessage::Success, e.key}});
            for (auto* member : so.members)
                if (member != &from)
                    sendTo(*member, message.name, so, message.flags, {Event{SharedObjectMessage::Change, e.key, e.value}});
            break;
        }
        case SharedObjectMessage::RequestRemove: {
            if (!so.members.count(&from))
                break;
            so.values.remove(e.key);
            ++so.version;
            // Unlike a change, a removal is confirmed with the same event that the others get, so
            // one loop serves both.
            for (auto* member : so.members)
                if (member != &from || !m_behaviour.noConfirm)
                    sendTo(*member, message.name, so, message.flags, {Event{SharedObjectMessage::Remove, e.key}});
            break;
        }
        case SharedObjectMessage::SendMessage: {
            if (!so.members.count(&from))
                break;
            Event send{SharedObjectMessage::SendMessage};
            send.handler = e.handler;
            send.args = e.args;
            // The sender is a member too and gets its own message back. Slots and version stay as
            // they are.
            for (auto* member : so.members)
                sendTo(*member, message.name, so, message.flags, {send});
            break;
        }
        default:
            break;
        }
    }
}

// A name has one publisher at a time: a second attempt returns false and changes nothing, even
// from the same client. Players already waiting on the name are told.
bool TestRtmpServer::publish(TestRtmpServerClient& from, quint32 streamId, const QString& name)
{
    if (m_publishers.count(name))
        return false;
    m_publishers[name] = {&from, streamId};
    logStream("publish", name);
    for (const Player& p : m_players)
        if (p.name == name)
            p.client->sendStatus(p.streamId, QStringLiteral("NetStream.Play.PublishNotify"), QStringLiteral("status"),
                                 name + QStringLiteral(" is now published."));
    return true;
}

void TestRtmpServer::unpublish(const QString& name)
{
    // Nothing is sent for a name that was not published.
    if (!m_publishers.erase(name))
        return;
    for (const Player& p : m_players)
        if (p.name == name)
            p.client->sendStatus(p.streamId, QStringLiteral("NetStream.Play.UnpublishNotify"), QStringLiteral("status"),
                                 name + QStringLiteral(" is now unpublished."));
}

// The name need not be published yet; the player then waits for relay() to find it.
void TestRtmpServer::play(TestRtmpServerClient& from, quint32 streamId, const QString& name)
{
    m_players.push_back(Player{&from, streamId, name});
    logStream("play", name);
}

void TestRtmpServer::stopPlaying(TestRtmpServerClient& from, quint32 streamId)
{
    std::erase_if(m_players, [&](const Player& p) { return p.client == &from && p.streamId == streamId; });
}

void TestRtmpServer::relay(const QString& name, quint8 type, quint32 timestamp, const QByteArray& payload)
{
    for (const Player& p : m_players) {
        if (p.name != name)
            continue;
        RtmpMessage m;
        m.type = type;
        // The payload passes unchanged, but each player numbers its streams itself, so the
        // publisher's id would mean nothing to it.
        m.streamId = p.streamId;
        m.timestamp = timestamp;
        m.chunkStreamId = type == Audio ? AudioChunkStream : type == Video ? VideoChunkStream : StreamCommandChunkStream;
        m.payload = payload;
        p.client->send(m);
    }
}

// Members and players are removed before the streams end, so that unpublish() does not write to
// the client that is leaving.
void TestRtmpServer::clientGone(TestRtmpServerClient& client)
{
    for (auto& [name, so] : m_sharedObjects)
        so.members.erase(&client);
    std::erase_if(m_players, [&](const Player& p) { return p.client == &client; });
    // The names are collected first because unpublish() erases from the map being walked.
    std::vector<QString> names;
    for (const auto& [name, pub] : m_publishers)
        if (pub.first == &client)
            names.push_back(name);
    for (const auto& name : names)
        unpublish(name);
    // Called from the client's own socket handler: delete it once that handler has returned.
    auto it = std::find_if(m_clients.begin(), m_clients.end(), [&](const auto& c) { return c.get() == &client; });
    if (it != m_clients.end()) {
        // The pointer is released before the entry is erased, or the erase would delete the client
        // at once.
        TestRtmpServerClient* raw = it->release();
        m_clients.erase(it);
        QMetaObject::invokeMethod(m_server.get(), [raw] { delete raw; }, Qt::QueuedConnection);
    }
}

} // namespace rtmptest
