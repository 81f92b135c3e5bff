/*
 * Runs one client's side of the test server. Bytes from the socket go through m_session, which
 * yields whole messages; handle() sorts them into commands, shared-object messages and media, and
 * passes what concerns other clients to TestRtmpServer. Replies go back through m_session and
 * reach the socket in write(). The first argument of the connect command is kept in m_argument and
 * can ask for a fault: reject, drop, silent or stall. Once drop() has set m_gone, nothing more is
 * read or sent.
 */
#include "TestRtmpServerClient.h"
#include "TestRtmpServer.h"
#include "platform/rtmp/SharedObjectMessage.h"
#include <QTimer>

namespace rtmptest {

using namespace rtmp;

TestRtmpServerClient::TestRtmpServerClient(TestRtmpServer& server, QTcpSocket* socket)
    : m_server(server), m_socket(socket)
{
    // Small replies go out at once instead of waiting to be joined with later ones.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_session.start();
    QObject::connect(m_socket, &QTcpSocket::readyRead, m_socket, [this] { onReadyRead(); });
    QObject::connect(m_socket, &QTcpSocket::disconnected, m_socket, [this] { drop(); });
}

TestRtmpServerClient::~TestRtmpServerClient()
{
    // The handlers capture this, so they are cut off before the socket is left to the event loop,
    // which deletes it later.
    if (m_socket) {
        m_socket->disconnect();
        m_socket->deleteLater();
    }
}

// Ends the connection at once, without waiting for unsent bytes. It may be called from within
// handle(): clientGone() only queues the deletion, so callers can still read m_gone on the way
// out.
void TestRtmpServerClient::drop()
{
    if (m_gone)
        return;
    m_gone = true;
    // abort() emits disconnected, which leads back here, so the signals are cut first.
    m_socket->disconnect();
    m_socket->abort();
    m_server.clientGone(*this);
}

void TestRtmpServerClient::write()
{
    // The output is taken even when it will not be sent; otherwise a silent client's session would
    // pile it up.
    const QByteArray bytes = m_session.takeOutput();
    if (!m_silent && !m_gone)
        m_socket->write(bytes);
}

void TestRtmpServerClient::send(const RtmpMessage& message)
{
    if (m_gone)
        return;
    m_session.send(message);
    write();
}

// From here on a "silent" client is still read and its edits still apply, but it hears nothing
// more.
void TestRtmpServerClient::joined()
{
    if (m_argument == QLatin1String("silent"))
        m_silent = true;
}

// Makes the client's sending back up: onReadyRead() stops reading, the socket's buffer fills, and
// then the system's. With ms at 0 no timer is set and the stall lasts. Messages already decoded in
// the current batch are still handled.
void TestRtmpServerClient::stallReads(int ms)
{
    m_stalled = true;
    // the socket stops taking bytes from the system once this much waits in it
    m_socket->setReadBufferSize(16 * 1024);
    if (ms > 0)
        QTimer::singleShot(ms, m_socket, [this] { resumeReads(); });
    // It still talks, as a server behind a slow uplink would: the way back is not the fault.
    auto* ping = new QTimer(m_socket);
    // The timer ends itself at its first tick after the stall is over or the client is gone.
    QObject::connect(ping, &QTimer::timeout, m_socket, [this, ping] {
        if (!m_stalled || m_gone)
            return ping->deleteLater();
        m_session.sendUserControl(PingRequest, quint32(ping->remainingTime()));
        write();
    });
    ping->start(200);
}

void TestRtmpServerClient::resumeReads()
{
    if (!m_stalled || m_gone)
        return;
    m_stalled = false;
    // Zero lifts the limit on the buffer.
    m_socket->setReadBufferSize(0);
    // Bytes already waiting in the socket may bring no new readyRead, so they are read here.
    onReadyRead();
}

void TestRtmpServerClient::sendCommand(quint32 streamId, const QString& name, double transactionId,
                                       const QVariant& object, const QVariantList& args)
{
    RtmpMessage m;
    m.type = CommandAmf0;
    m.streamId = streamId;
    // Stream 0 is the connection itself; its commands travel on a chunk stream apart from those of
    // the media streams.
    m.chunkStreamId = streamId ? StreamCommandChunkStream : CommandChunkStream;
    m.payload = CommandMessage{name, transactionId, object, args}.encode();
    send(m);
}

void TestRtmpServerClient::sendStatus(quint32 streamId, const QString& code, const QString& level,
                                      const QString& description)
{
    QVariantMap info{{QStringLiteral("code"), code},
                     {QStringLiteral("level"), level},
                     {QStringLiteral("description"), description}};
    // Transaction 0 marks a notice that expects no answer.
    sendCommand(streamId, QStringLiteral("onStatus"), 0, QVariant(), {info});
}

void TestRtmpServerClient::onReadyRead()
{
    if (m_gone || m_stalled)
        return;
    // Feeding can itself produce output that belongs to no message here, so it is written before
    // the messages are handled.
    const auto messages = m_session.feed(m_socket->readAll());
    if (m_session.hasOutput())
        write();
    for (const auto& m : messages) {
        handle(m);
        // A message may have dropped the client; the rest of the batch is then left alone.
        if (m_gone)
            return;
    }
    // Checked last, so that messages completed before the error still count.
    if (m_session.failed()) {
        qWarning("test server: dropping a client: %s", qPrintable(m_session.error()));
        drop();
    }
}

// A command or shared-object message that cannot be decoded costs the client its connection, so a
// test notices bad encoding. Other message types are ignored.
void TestRtmpServerClient::handle(const RtmpMessage& m)
{
    switch (m.type) {
    case CommandAmf0: {
        CommandMessage c;
        QString why;
        if (!CommandMessage::decode(m.payload, c, &why)) {
            qWarning("test server: dropping a client: %s", qPrintable(why));
            return drop();
        }
        handleCommand(m, c);
        return;
    }
    case SharedObjectAmf0: {
        SharedObjectMessage so;
        QString why;
        if (!SharedObjectMessage::decode(m.payload, so, &why)) {
            qWarning("test server: dropping a client: %s (%s)", qPrintable(why), m.payload.toHex().constData());
            return drop();
        }
        m_server.handleSharedObject(*this, so);
        return;
    }
    case Audio:
    case Video:
    case DataAmf0: {
        // Media counts only on a stream whose publish was accepted; on other streams it is
        // discarded.
        auto it = m_publishing.find(m.streamId);
        if (it != m_publishing.end())
            m_server.relay(it->second, m.type, m.timestamp, m.payload);
        return;
    }
    default:
        return;
    }
}

void TestRtmpServerClient::handleConnect(const CommandMessage& c)
{
    const QString arg = c.args.value(0).toString();
    m_argument = arg;
    if (arg == QLatin1String("reject")) {
        sendCommand(0, QStringLiteral("_error"), c.transactionId, QVariant(),
                    {QVariantMap{{QStringLiteral("level"), QStringLiteral("error")},
                                 {QStringLiteral("code"), QStringLiteral("NetConnection.Connect.Rejected")},
                                 {QStringLiteral("description"), QStringLiteral("Rejected by the test server.")}}});
        // Unlike drop(), this lets the refusal go out before the connection closes.
        m_socket->disconnectFromHost();
        return;
    }
    // These two wait in the session and leave with the write() of the reply below.
    m_session.sendControl(WindowAckSize, 2500000);
    m_session.sendControl(SetPeerBandwidth, 2500000);
    sendCommand(0, QStringLiteral("_result"), c.transactionId,
                QVariantMap{{QStringLiteral("fmsVer"), QStringLiteral("TAVRIX-TEST/1,0")},
                            {QStringLiteral("capabilities"), 31.0}},
                {QVariantMap{{QStringLiteral("level"), QStringLiteral("status")},
                             {QStringLiteral("code"), QStringLiteral("NetConnection.Connect.Success")},
                             {QStringLiteral("description"), QStringLiteral("Connection succeeded.")},
                             {QStringLiteral("objectEncoding"), 0.0}}});
    sendCommand(0, QStringLiteral("onBWDone"), 0, QVariant(), {});
    // "drop:<ms>" asks to be cut off that long after the connection, as a lost network would.
    if (arg.startsWith(QLatin1String("drop:"))) {
        bool ok = false;
        // "drop:500" gives 500. Text that is no number, or a negative one, sets no timer.
        const int ms = arg.mid(5).toInt(&ok);
        if (ok && ms >= 0)
            QTimer::singleShot(ms, m_socket, [this] { drop(); });
    }
}

void TestRtmpServerClient::handleCommand(const RtmpMessage& m, const CommandMessage& c)
{
    const QString& n = c.name;
    if (n == QLatin1String("connect")) {
        handleConnect(c);
    } else if (n == QLatin1String("createStream")) {
        // Stream ids are handed out in rising order and not used again on this connection; AMF0
        // has only doubles for numbers.
        sendCommand(0, QStringLiteral("_result"), c.transactionId, QVariant(), {double(m_nextStreamId++)});
    } else if (n == QLatin1String("publish") && m.streamId) {
        const QString name = c.args.value(0).toString();
        // Whatever the stream did before ends first, which also frees its name, so publishing the
        // same name again on it works. After a refusal the earlier stream is still ended.
        endStream(m.streamId);
        if (name.isEmpty() || !m_server.publish(*this, m.streamId, name)) {
            sendStatus(m.streamId, QStringLiteral("NetStream.Publish.BadName"), QStringLiteral("error"),
                       name + QStringLiteral(" is already published."));
            return;
        }
        // Set only once the server has accepted the name, as handle() relays whatever is listed
        // here.
        m_publishing[m.streamId] = name;
        m_session.sendUserControl(StreamBegin, m.streamId);
        sendStatus(m.streamId, QStringLiteral("NetStream.Publish.Start"), QStringLiteral("status"),
                   name + QStringLiteral(" is now published."));
        // The stall begins after the Start status, so the client believes it is publishing.
        // "stall:3000" gives 3000 ms; plain "stall" leaves an empty text, which reads as 0 and
        // means no end.
        if (m_argument == QLatin1String("stall") || m_argument.startsWith(QLatin1String("stall:")))
            stallReads(m_argument.mid(6).toInt());
    } else if (n == QLatin1String("play") && m.streamId) {
        const QString name = c.args.value(0).toString();
        endStream(m.streamId);
        m_playing[m.streamId] = name;
        m_session.sendUserControl(StreamBegin, m.streamId);
        sendStatus(m.streamId, QStringLiteral("NetStream.Play.Reset"), QStringLiteral("status"),
                   QStringLiteral("Playing and resetting ") + name + QLatin1Char('.'));
        sendStatus(m.streamId, QStringLiteral("NetStream.Play.Start"), QStringLiteral("status"),
                   QStringLiteral("Started playing ") + name + QLatin1Char('.'));
        // Registered after the Start status, so that no media can reach the player ahead of it.
        m_server.play(*this, m.streamId, name);
    } else if (n == QLatin1String("closeStream")) {
        endStream(m.streamId);
    } else if (n == QLatin1String("deleteStream")) {
        // deleteStream names its stream in an argument, while closeStream uses the stream it was
        // sent on. A missing argument gives 0, which matches no stream.
        endStream(quint32(c.args.value(0).toDouble()));
    }
}

// Ends whatever the stream is doing and does nothing for an idle or unknown one. A publisher gets
// a status; a player is just taken off the list.
void TestRtmpServerClient::endStream(quint32 streamId)
{
    if (auto it = m_publishing.find(streamId); it != m_publishing.end()) {
        // Copied, because erasing the entry destroys the name it holds.
        const QString name = it->second;
        m_publishing.erase(it);
        m_server.unpublish(name);
        sendStatus(streamId, QStringLiteral("NetStream.Unpublish.Success"), QStringLiteral("status"),
                   name + QStringLiteral(" is now unpublished."));
    }
    if (auto it = m_playing.find(streamId); it != m_playing.end()) {
        m_playing.erase(it);
        m_server.stopPlaying(*this, streamId);
    }
}

} // namespace rtmptest
