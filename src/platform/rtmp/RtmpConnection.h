#pragma once
// A media connection over TCP, or over TLS for an rtmps address: the protocol core fed from a
// QTcpSocket (a QSslSocket, verifying the server as the web requests do) on the event thread.
// Every status reaches the listeners on the event thread, in the order it arose; whatever the
// server sends ends, at worst, in "NetConnection.Connect.Failed" (while connecting) or
// "NetConnection.Connect.Closed" (afterwards). A server that accepts and then stalls the
// handshake or the connect's answer fails the attempt after kConnectTimeoutMs.
// Once connected, what waits to be sent is bounded: media beyond about a second is dropped
// (video up to its next key frame), commands and shared-object messages never are. A link that
// takes nothing for kLinkTimeoutMs while we have bytes for it, or that brings nothing back for
// that long while we go on sending, is dead: "NetConnection.Connect.Failed".
#include "CommandMessage.h"
#include "RtmpSession.h"
#include "platform/IMedia.h"
#include <QElapsedTimer>
#include <QPointer>
#include <QSslConfiguration>
#include <QUrl>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QTcpSocket;
class QObject;
class QTimer;

namespace rtmp {

class RtmpStream;
class RtmpSharedObject;

class RtmpConnection : public platform::IMediaConnection,
                       public std::enable_shared_from_this<RtmpConnection> {
public:
    static constexpr quint16 kDefaultPort = 1935;
    static constexpr quint16 kDefaultTlsPort = 443;
    // The port an address names, or its scheme's default; 0 for an address that is not ours.
    static quint16 portOf(const QUrl& url);
    static constexpr int kConnectTimeoutMs = 30000;
    static constexpr int kLinkTimeoutMs = 30000;
    static constexpr int kMaxQueuedMediaMs = 1000;
    // Handed to the socket at most; the rest waits with us, where media can still be dropped.
    static constexpr qint64 kSocketBufferBytes = 64 * 1024;

    RtmpConnection();
    ~RtmpConnection() override;

    void setClientHandler(ClientHandler handler) override;
    void connect(const QString& url, const QVariantList& args) override;
    bool isConnected() const override { return m_state == State::Connected; }
    void close() override;
    void removeAllListeners() override;

    QString uri() const { return m_url.toString(); }
    // The TLS settings of rtmps connections (the runtime's trusted certificates); without one,
    // Qt's defaults. Applies to the next connect().
    void setTlsConfiguration(const QSslConfiguration& configuration) { m_tls = configuration; }
    // For tests: how long an attempt may wait for the server; applies to the next connect().
    void setConnectTimeout(int ms) { m_connectTimeoutMs = ms; }
    // For tests: how long a connected link may take nothing or bring nothing back; applies to
    // the next connect().
    void setLinkTimeout(int ms) { m_linkTimeoutMs = ms; }
    // Bytes and messages still to go out: ours and the socket's.
    qint64 queuedBytes() const;

    // For the streams and shared objects of this connection.
    using Reply = std::function<void(bool ok, const CommandMessage& reply)>;
    void call(const QString& name, const QVariantList& args, Reply reply);
    void sendCommand(quint32 streamId, const QString& name, const QVariantList& args);
    // False when the message cannot go: too long for the chunk stream, or not connected. Media
    // may be dropped on the way when the link is too slow; that is no error.
    bool send(const RtmpMessage& message);
    void addStream(const std::shared_ptr<RtmpStream>& stream);
    void mapStreamId(quint32 streamId, const std::shared_ptr<RtmpStream>& stream);
    void addSharedObject(const QString& name, const std::shared_ptr<RtmpSharedObject>& object);
    void removeSharedObject(const QString& name, const RtmpSharedObject* object);
    // Bytes from the server that are in the socket and not read yet.
    bool hasPendingInput() const;
    // Runs `fn` on the event thread after the current event, unless this connection is gone.
    void post(std::function<void()> fn);

private:
    enum class State { Idle, Connecting, Connected, Closed };
    void onSocketConnected();
    void onReadyRead();
    void onSocketLost();
    void onNetworkChange();
    void dispatch(const RtmpMessage& m);
    void dispatchCommand(const RtmpMessage& m, const CommandMessage& c);
    void sendConnect();
    void flush();
    qint64 sendDirect(const QByteArray& bytes);
    void pump();
    qint64 socketBacklog() const;
    bool admitMedia(const RtmpMessage& m);
    void trimMedia(quint32 streamId, quint32 newest);
    void startWatch();
    void watch();
    void dead(const QString& why);
    void fault(const QString& why);
    void teardown(bool flushWrites);
    void report(const QString& code, const QString& level, const QString& description = {});
    template <typename Fn> void forEachStream(Fn fn);

    State m_state = State::Idle;
    QUrl m_url;
    QString m_app;
    QVariantList m_args;
    ClientHandler m_clientHandler;
    std::unique_ptr<QObject> m_context; // owns the queued calls and signal connections
    QTcpSocket* m_socket = nullptr;
    std::optional<QSslConfiguration> m_tls;
    std::unique_ptr<RtmpSession> m_session;
    bool m_connectSent = false;
    double m_nextTransaction = 2; // 1 is connect
    std::map<double, Reply> m_pending;
    std::vector<std::weak_ptr<RtmpStream>> m_streams;
    std::map<quint32, std::weak_ptr<RtmpStream>> m_streamIds;
    std::map<QString, std::weak_ptr<RtmpSharedObject>> m_sharedObjects;
    int m_connectTimeoutMs = kConnectTimeoutMs;
    int m_linkTimeoutMs = kLinkTimeoutMs;
    std::deque<RtmpMessage> m_outbox; // waits for room in the socket
    qint64 m_outboxBytes = 0;
    std::map<quint32, bool> m_skipVideo; // per stream: video dropped until the next key frame
    QElapsedTimer m_clock;
    qint64 m_lastReceivedMs = 0;
    qint64 m_lastSentMs = -1;     // bytes last handed to the socket; -1: not since the last receipt
    qint64 m_lastProgressMs = 0;  // the socket last took bytes, or began to hold some
    QTimer* m_watch = nullptr;    // owned by m_context
    quint64 m_attempt = 0; // tells a time-out of an earlier attempt from the current one
    int m_reachability = -1;
    bool m_watchingNetwork = false;
};

} // namespace rtmp
