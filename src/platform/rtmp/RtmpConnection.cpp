/*
 * Runs one RTMP client connection on the event loop, from address parsing to teardown. Once the
 * socket is up, the session's handshake runs, then sendConnect() goes out, and its reply moves the
 * state to Connected. Incoming bytes pass through onReadyRead() to dispatch(), which hands them to
 * pending replies, streams, shared objects or the client handler. Outgoing messages wait in
 * m_outbox until pump() moves them through the session into the socket, and bytesWritten calls
 * pump() again. Failures go through fault() or dead(), which tear down first and report
 * afterwards, so a listener finds the state already settled.
 */
#include "RtmpConnection.h"
#include "RtmpSharedObject.h"
#include "RtmpStream.h"
#include "SharedObjectMessage.h"
#include <QMetaObject>
#include <QNetworkInformation>
#include <QObject>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/ioctl.h>
#include <sys/socket.h>
#endif

namespace rtmp {

namespace {
const QString kSuccess = QStringLiteral("NetConnection.Connect.Success");
const QString kFailed = QStringLiteral("NetConnection.Connect.Failed");
const QString kClosed = QStringLiteral("NetConnection.Connect.Closed");
const QString kNetworkChange = QStringLiteral("NetConnection.Connect.NetworkChange");
const QString kConnectPrefix = QStringLiteral("NetConnection.Connect.");

// Looks only at the first map among the arguments. The result is an empty string when there is no
// map or the map lacks the field.
QString infoText(const QVariantList& args, const char* field)
{
    for (const auto& a : args)
        if (a.typeId() == QMetaType::QVariantMap)
            return a.toMap().value(QLatin1String(field)).toString();
    return {};
}

// Reachability is only watched where the platform has a backend for it; without one no
// network change is ever reported.
QNetworkInformation* networkInformation()
{
    // The lambda runs once per process, so a missing backend is remembered as null and loading is
    // not tried again.
    static QNetworkInformation* info = [] {
        if (!QNetworkInformation::instance())
            QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
        return QNetworkInformation::instance();
    }();
    return info;
}

// A key frame, or one the encoder made to stand for one: where a decoder can start again.
bool isKeyFrame(const RtmpMessage& m)
{
    if (m.type != Video || m.payload.isEmpty())
        return false;
    // The upper four bits of the first byte hold the frame type: 0x12 gives 1, a key frame, and
    // 0x22 gives 2, which is not one. The cast to quint8 keeps a byte of 0x80 or more from
    // shifting as a negative number.
    const int frameType = quint8(m.payload[0]) >> 4;
    return frameType == 1 || frameType == 4;
}
} // namespace

// m_context is the receiver of the posted calls, timers and socket signals, so when it is
// destroyed, whatever is still queued for this object is dropped with it.
RtmpConnection::RtmpConnection() : m_context(std::make_unique<QObject>()) { m_clock.start(); }

RtmpConnection::~RtmpConnection()
{
    // Listeners are removed before the teardown, because streams and shared objects are still told
    // of the loss there and nothing they cause may reach a listener of a half-destroyed
    // connection.
    status.disconnectAll();
    error.disconnectAll();
    teardown(true);
}

void RtmpConnection::setClientHandler(ClientHandler handler) { m_clientHandler = std::move(handler); }

void RtmpConnection::removeAllListeners()
{
    status.disconnectAll();
    error.disconnectAll();
}

void RtmpConnection::post(std::function<void()> fn)
{
    // Queued even when called on the event thread, so the function never runs inside the caller's
    // own stack, and posted calls run in the order they were posted.
    QMetaObject::invokeMethod(m_context.get(), std::move(fn), Qt::QueuedConnection);
}

void RtmpConnection::report(const QString& code, const QString& level, const QString& description)
{
    status.fire(platform::MediaStatus{code, level, description});
}

void RtmpConnection::connect(const QString& url, const QVariantList& args)
{
    if (m_state == State::Connecting || m_state == State::Connected)
        teardown(true); // a new connect replaces the old connection without a status
    m_state = State::Idle;
    m_url = QUrl(url);
    m_args = args;
    m_connectSent = false;
    m_nextTransaction = 2;
    m_pending.clear();
    m_streamIds.clear();
    const quint16 port = portOf(m_url);
    if (port == 0) {
        m_state = State::Closed;
        // Posted, so that the caller of connect() has returned before the status arrives, as it
        // would with a failure on the network.
        post([this] { report(kFailed, QStringLiteral("error"), QStringLiteral("Not an RTMP address")); });
        return;
    }
    QString path = m_url.path(QUrl::FullyEncoded);
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    // The application name is the path without its leading slashes plus the query: a path of
    // "/live/room" with the query "k=1" becomes "live/room?k=1".
    m_app = path;
    if (m_url.hasQuery())
        m_app += QLatin1Char('?') + m_url.query(QUrl::FullyEncoded);

    m_state = State::Connecting;
    m_session = std::make_unique<RtmpSession>(RtmpSession::Role::Client);
    const bool secure = m_url.scheme().compare(QLatin1String("rtmps"), Qt::CaseInsensitive) == 0;
    QSslSocket* tls = secure ? new QSslSocket() : nullptr;
    m_socket = secure ? tls : new QTcpSocket();
    QTcpSocket* s = m_socket;
    // All signals are wired before the socket starts connecting, with m_context as receiver, which
    // lets teardown() cut them off together.
    if (tls) {
        if (m_tls)
            tls->setSslConfiguration(*m_tls);
        // The handshake starts once the link is encrypted; a certificate that does not verify
        // ends the attempt through errorOccurred, as a refused connection does.
        QObject::connect(tls, &QSslSocket::encrypted, m_context.get(), [this] { onSocketConnected(); });
        // socketBacklog() counts encrypted bytes too, so their departure must also restart the
        // progress clock and make pump() look for room again.
        QObject::connect(tls, &QSslSocket::encryptedBytesWritten, m_context.get(), [this] {
            m_lastProgressMs = m_clock.elapsed();
            pump();
        });
    } else {
        QObject::connect(s, &QTcpSocket::connected, m_context.get(), [this] { onSocketConnected(); });
    }
    QObject::connect(s, &QTcpSocket::readyRead, m_context.get(), [this] { onReadyRead(); });
    QObject::connect(s, &QTcpSocket::disconnected, m_context.get(), [this] { onSocketLost(); });
    QObject::connect(s, &QTcpSocket::errorOccurred, m_context.get(), [this] { onSocketLost(); });
    QObject::connect(s, &QTcpSocket::bytesWritten, m_context.get(), [this] {
        m_lastProgressMs = m_clock.elapsed();
        pump();
    });
    if (QNetworkInformation* info = networkInformation()) {
        // This signal belongs to the process-wide object and survives a teardown. Connecting it
        // once per RtmpConnection keeps a reconnect from making onNetworkChange() run twice for
        // one change.
        if (!m_watchingNetwork)
            QObject::connect(info, &QNetworkInformation::reachabilityChanged, m_context.get(),
                             [this] { onNetworkChange(); });
        m_watchingNetwork = true;
        m_reachability = int(info->reachability());
    }
    if (tls)
        tls->connectToHostEncrypted(m_url.host(), port);
    else
        s->connectToHost(m_url.host(), port);
    // The state stays Connecting through TCP, TLS, the handshake and the connect reply, so one
    // timer covers them all. If a second connect() follows 10 s after the first, the first timer
    // still fires at 30 s, but it holds attempt 1 while m_attempt is 2, and does nothing.
    const quint64 attempt = ++m_attempt;
    QTimer::singleShot(m_connectTimeoutMs, m_context.get(), [this, attempt] {
        if (attempt == m_attempt && m_state == State::Connecting)
            fault(QStringLiteral("no answer in time"));
    });
}

quint16 RtmpConnection::portOf(const QUrl& url)
{
    // Zero doubles as "not usable" for connect(), which then fails without creating a socket.
    if (!url.isValid() || url.host().isEmpty())
        return 0;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("rtmp"))
        return quint16(url.port(kDefaultPort));
    if (scheme == QLatin1String("rtmps"))
        return quint16(url.port(kDefaultTlsPort));
    return 0;
}

qint64 RtmpConnection::socketBacklog() const
{
    if (!m_socket)
        return 0;
    // A secure socket encrypts at once and holds what the system has not taken on its own.
    const auto* tls = qobject_cast<const QSslSocket*>(m_socket);
    return m_socket->bytesToWrite() + (tls ? tls->encryptedBytesToWrite() : 0);
}

bool RtmpConnection::hasPendingInput() const
{
    if (!m_socket)
        return false;
    if (m_socket->bytesAvailable() > 0)
        return true;
#ifdef Q_OS_UNIX
    // The socket only reads from the system when the event loop tells it to.
    int waiting = 0;
    const qintptr fd = m_socket->socketDescriptor();
    // FIONREAD asks the kernel how many bytes are waiting without consuming them. A closed socket
    // has the descriptor -1 and counts as having no input.
    if (fd >= 0 && ::ioctl(int(fd), FIONREAD, &waiting) == 0)
        return waiting > 0;
#endif
    return false;
}

void RtmpConnection::onSocketConnected()
{
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // Starting the session puts the first handshake bytes in its output, and flush() sends them.
    // The connect command has to wait until onReadyRead() sees the session open.
    m_session->start();
    flush();
}

void RtmpConnection::flush()
{
    if (!m_socket || !m_session || !m_session->hasOutput())
        return;
    const qint64 now = m_clock.elapsed();
    // Without this, an idle link would look stalled as soon as it had to hold bytes: after 40 s of
    // silence the last progress would already be 40 s old, beyond the 30 s limit that watch()
    // applies.
    if (socketBacklog() == 0)
        m_lastProgressMs = now; // the wait for the link starts now
    const QByteArray bytes = m_session->takeOutput();
    // Only a leading part of the bytes may have gone out. If 600 of 1000 were taken, the socket
    // gets the remaining 400, starting at offset 600.
    const qint64 sent = sendDirect(bytes);
    if (sent < bytes.size()) {
        m_socket->write(bytes.constData() + sent, bytes.size() - sent);
        // Handed to the kernel now rather than at the socket's next turn of the event loop;
        // what it does not take yet stays queued.
        m_socket->flush();
    }
    m_lastSentMs = now;
}

// The socket's own write arms its write notifier and its flush disarms it again, and each
// change wakes the event loop once more for nothing: a picture would cost two wake-ups instead
// of one. With nothing queued in the socket, the bytes go to the kernel here, in one call;
// what it does not take, and anything on a secure socket, goes the socket's way.
qint64 RtmpConnection::sendDirect(const QByteArray& bytes)
{
#ifdef Q_OS_UNIX
    // Bytes already queued in the socket must leave first, since a direct send would overtake them
    // and scramble the stream. Returning 0 sends the whole array the socket's way.
    if (qobject_cast<QSslSocket*>(m_socket) || m_socket->state() != QAbstractSocket::ConnectedState
        || m_socket->bytesToWrite() > 0)
        return 0;
    const qintptr fd = m_socket->socketDescriptor();
    qint64 sent = 0;
    while (fd >= 0 && sent < bytes.size()) {
        // MSG_DONTWAIT keeps a full kernel buffer from blocking the event thread, and MSG_NOSIGNAL
        // turns a broken link into an error return instead of SIGPIPE.
        const ssize_t n =
            ::send(int(fd), bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0)
            sent += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break; // full, or failed: the socket finds out on its own write and reports it
    }
    return sent;
#else
    Q_UNUSED(bytes);
    return 0;
#endif
}

void RtmpConnection::pump()
{
    // The limit is tested before each message, not against its size, so a large one may overshoot
    // it: with 60000 bytes waiting, a 20000 byte message still goes, and the loop then stops until
    // the socket reports progress.
    while (m_socket && m_session && !m_outbox.empty() && socketBacklog() < kSocketBufferBytes) {
        const RtmpMessage m = std::move(m_outbox.front());
        // The message leaves the queue and the byte count before flush(), because writing to the
        // socket can emit bytesWritten and enter pump() again.
        m_outbox.pop_front();
        m_outboxBytes -= m.payload.size();
        m_session->send(m);
        flush();
    }
}

qint64 RtmpConnection::queuedBytes() const
{
    // The outbox part counts payload bytes only; chunk headers are included once a message has
    // passed through the session.
    return m_outboxBytes + socketBacklog();
}

bool RtmpConnection::admitMedia(const RtmpMessage& m)
{
    if (m.type != Video)
        return true;
    // A stream seen for the first time gets false here, so its video is admitted until trimMedia()
    // sets the flag.
    bool& skip = m_skipVideo[m.streamId];
    if (isKeyFrame(m))
        skip = false;
    return !skip; // frames after a dropped one cannot be decoded before the next key frame
}

void RtmpConnection::trimMedia(quint32 streamId, quint32 newest)
{
    // Unsigned subtraction read as signed survives the 32-bit timestamp wrapping: newest 500
    // against 4294966296 gives 1500, which is too old. An age of exactly 1000 is kept, and so is a
    // message stamped later than the newest, whose age is negative.
    auto tooOld = [&](const RtmpMessage& m) { return qint32(newest - m.timestamp) > kMaxQueuedMediaMs; };
    auto of = [&](quint8 type) { return [=](const RtmpMessage& m) { return m.type == type && m.streamId == streamId; }; };
    auto drop = [&](auto from, auto to, auto which) {
        // The partition is stable because the messages that stay must keep their order. The byte
        // count is corrected before the erase, which also invalidates iterators into the queue, so
        // callers must search again.
        auto kept = std::stable_partition(from, to, [&](const RtmpMessage& m) { return !which(m); });
        for (auto it = kept; it != to; ++it)
            m_outboxBytes -= it->payload.size();
        m_outbox.erase(kept, to);
    };
    // Audio is dropped message by message, while video below goes in whole runs up to a key frame.
    drop(m_outbox.begin(), m_outbox.end(), [&](const RtmpMessage& m) { return of(Audio)(m) && tooOld(m); });
    for (;;) {
        auto first = std::find_if(m_outbox.begin(), m_outbox.end(), of(Video));
        if (first == m_outbox.end() || !tooOld(*first))
            return;
        // The search starts after the first video message, which may be a key frame itself. With
        // key frames at 0 and 800 and newest at 1200, everything from 0 up to 800 goes, then the
        // one at 800 is only 400 old and the loop ends. Audio and commands in between stay.
        auto nextKey = std::find_if(first + 1, m_outbox.end(),
                                    [&](const RtmpMessage& m) { return of(Video)(m) && isKeyFrame(m); });
        const bool noKey = nextKey == m_outbox.end();
        drop(first, nextKey, of(Video));
        // With no later key frame queued, all of the stream's waiting video is gone, including the
        // message just added, and admitMedia() must refuse more until a key frame comes.
        if (noKey) {
            m_skipVideo[streamId] = true;
            return;
        }
    }
}

void RtmpConnection::startWatch()
{
    const qint64 now = m_clock.elapsed();
    m_lastReceivedMs = now;
    m_lastSentMs = -1;
    m_lastProgressMs = now;
    if (!m_watch) {
        m_watch = new QTimer(m_context.get());
        QObject::connect(m_watch, &QTimer::timeout, m_context.get(), [this] { watch(); });
    }
    // Checks run at a quarter of the time-out, kept between 10 ms and 1 s: 30000 gives 7500 and is
    // cut to 1000, while 20 gives 5 and is raised to 10.
    m_watch->start(std::clamp(m_linkTimeoutMs / 4, 10, 1000));
}

void RtmpConnection::watch()
{
    if (m_state != State::Connected || !m_socket)
        return;
    const qint64 now = m_clock.elapsed();
    // A link with nothing to send makes no progress either, so the first test applies only while
    // bytes are waiting.
    const bool waiting = !m_outbox.empty() || socketBacklog() > 0;
    if (waiting && now - m_lastProgressMs >= m_linkTimeoutMs)
        return dead(QStringLiteral("the link took nothing for %1 ms").arg(now - m_lastProgressMs));
    // Every presence question of a joined pair comes back at once, so a server that says
    // nothing while we go on sending is gone.
    if (m_lastSentMs >= 0 && now - m_lastReceivedMs >= m_linkTimeoutMs && now - m_lastSentMs < m_linkTimeoutMs)
        return dead(QStringLiteral("nothing received for %1 ms").arg(now - m_lastReceivedMs));
}

void RtmpConnection::dead(const QString& why)
{
    // Unlike fault(), this reports Failed for a connection that was already established; the state
    // test makes it act once.
    if (m_state != State::Connected)
        return;
    teardown(false);
    report(kFailed, QStringLiteral("error"), why);
}

void RtmpConnection::sendConnect()
{
    m_connectSent = true;
    QVariantMap object;
    object.insert(QStringLiteral("app"), m_app);
    object.insert(QStringLiteral("type"), QStringLiteral("nonprivate"));
    object.insert(QStringLiteral("flashVer"), QStringLiteral("TAVRIX 1,1,644,0"));
    object.insert(QStringLiteral("tcUrl"), m_url.toString());
    object.insert(QStringLiteral("fpad"), false);
    object.insert(QStringLiteral("capabilities"), 15.0);
    object.insert(QStringLiteral("audioCodecs"), 3191.0);
    object.insert(QStringLiteral("videoCodecs"), 252.0);
    object.insert(QStringLiteral("videoFunction"), 1.0);
    object.insert(QStringLiteral("objectEncoding"), 0.0);
    CommandMessage c{QStringLiteral("connect"), 1, object, m_args};
    RtmpMessage m;
    m.type = CommandAmf0;
    m.payload = c.encode();
    // Goes straight to the session, because send() refuses everything until the state is
    // Connected, and that depends on the reply to this very message.
    m_session->send(m);
    m_pending[1] = [this](bool ok, const CommandMessage& reply) {
        const QString code = infoText(reply.args, "code");
        const QString description = infoText(reply.args, "description");
        if (ok) {
            // The state changes before the report so that a listener can call or send from within
            // the Success status.
            m_state = State::Connected;
            startWatch();
            if (QNetworkInformation* info = networkInformation())
                m_reachability = int(info->reachability());
            report(kSuccess, QStringLiteral("status"), description);
            // A listener may have closed the connection during the report, and then the streams
            // must not be told that it is ready.
            if (m_state == State::Connected)
                forEachStream([](RtmpStream& s) { s.connectionReady(); });
            return;
        }
        // The server's own refusal code is passed on when it is one of ours; the attempt
        // always ends in Failed, which is what the callers wait for.
        teardown(false);
        // A refusal code such as "NetConnection.Connect.Rejected" is reported first and Failed
        // follows. Success and Closed would contradict the refusal and are held back, and Failed
        // itself is reported just once.
        const bool known = code.startsWith(kConnectPrefix) && code != kSuccess && code != kClosed;
        if (known && code != kFailed)
            report(code, QStringLiteral("error"), description);
        report(kFailed, QStringLiteral("error"), description);
    };
}

void RtmpConnection::onReadyRead()
{
    if (!m_socket || !m_session)
        return;
    // A listener may drop its last reference to us; stay alive until this event is done.
    const std::shared_ptr<RtmpConnection> self = weak_from_this().lock();
    QTcpSocket* socket = m_socket;
    const QByteArray bytes = socket->readAll();
    if (!bytes.isEmpty()) {
        m_lastReceivedMs = m_clock.elapsed();
        // Any receipt clears the mark, so watch() applies its silence test only when something was
        // sent after the last bytes arrived.
        m_lastSentMs = -1;
    }
    std::vector<RtmpMessage> messages = m_session->feed(bytes);
    RtmpSession* session = m_session.get();
    flush();
    if (session->isOpen() && !m_connectSent) {
        sendConnect();
        flush();
    }
    for (const auto& m : messages) {
        dispatch(m);
        if (m_session.get() != session)
            return; // torn down by the message or by a listener
    }
    flush();
    // Tested after the loop, so messages that were complete before the session failed are still
    // delivered.
    if (session->failed())
        fault(session->error());
}

void RtmpConnection::onSocketLost()
{
    // One loss can raise both errorOccurred and disconnected. The first clears m_socket through
    // teardown(), so the loss is reported once.
    if (m_socket)
        fault(m_socket->errorString());
}

void RtmpConnection::onNetworkChange()
{
    QNetworkInformation* info = networkInformation();
    if (!info)
        return;
    const int now = int(info->reachability());
    // The reading is stored whatever the state, so the next change is compared with the latest
    // value and not with one from before a disconnect.
    const int before = std::exchange(m_reachability, now);
    // The backend's first reading is no change of network.
    if (m_state == State::Connected && before != int(QNetworkInformation::Reachability::Unknown)
        && before != -1 && before != now)
        report(kNetworkChange, QStringLiteral("status"));
}

void RtmpConnection::fault(const QString& why)
{
    // Remembered because teardown() overwrites the state, and the old one decides between Failed
    // and Closed.
    const State was = m_state;
    if (was != State::Connecting && was != State::Connected)
        return;
    teardown(false);
    if (was == State::Connecting)
        report(kFailed, QStringLiteral("error"), why);
    else
        report(kClosed, QStringLiteral("status"), why);
}

void RtmpConnection::teardown(bool flushWrites)
{
    m_state = m_state == State::Idle ? State::Idle : State::Closed;
    if (m_watch)
        m_watch->stop();
    // On an orderly end the whole outbox is passed on in order, without the usual socket limit,
    // because pump() will not run again for this socket.
    if (flushWrites && m_session)
        for (const RtmpMessage& m : m_outbox)
            m_session->send(m);
    m_outbox.clear();
    m_outboxBytes = 0;
    m_skipVideo.clear();
    if (m_socket) {
        QTcpSocket* s = std::exchange(m_socket, nullptr);
        if (flushWrites && m_session && m_session->hasOutput())
            s->write(m_session->takeOutput());
        // Our handlers are cut off before the socket is closed or aborted below; otherwise those
        // steps would come back as a lost connection.
        s->disconnect(m_context.get());
        QObject::disconnect(s, nullptr, nullptr, nullptr);
        // The socket outlives us until what was written has gone out.
        QObject::connect(s, &QAbstractSocket::disconnected, s, &QObject::deleteLater);
        QObject::connect(s, &QAbstractSocket::errorOccurred, s, &QObject::deleteLater);
        if (flushWrites && s->state() == QAbstractSocket::ConnectedState) {
            s->flush();
            s->disconnectFromHost();
            if (s->state() == QAbstractSocket::UnconnectedState)
                s->deleteLater();
        } else {
            // Discards what was not sent. Deletion is deferred because this can run inside one of
            // the socket's own signals.
            s->abort();
            s->deleteLater();
        }
    }
    m_session.reset();
    // Replies still outstanding are dropped without being called, so callers learn of the loss
    // through the status or connectionLost().
    m_pending.clear();
    m_streamIds.clear();
    // The map is emptied before the objects are told, so one that calls removeSharedObject() in
    // response does not alter the map being walked.
    auto objects = std::exchange(m_sharedObjects, {});
    for (auto& [name, weak] : objects)
        if (auto o = weak.lock())
            o->connectionLost(this);
    forEachStream([](RtmpStream& s) { s.connectionLost(); });
}

void RtmpConnection::close()
{
    if (m_state != State::Connecting && m_state != State::Connected)
        return;
    teardown(true);
    // With no listener at this moment nothing is posted, so one added right after close() hears no
    // Closed status for it.
    if (status.empty())
        return;
    post([this] { report(kClosed, QStringLiteral("status")); });
}

template <typename Fn> void RtmpConnection::forEachStream(Fn fn)
{
    // Works on a copy because the callback may add streams. The locked pointer keeps each stream
    // alive during its call, and expired entries are swept afterwards.
    auto streams = m_streams;
    for (auto& weak : streams)
        if (auto s = weak.lock())
            fn(*s);
    std::erase_if(m_streams, [](const auto& w) { return w.expired(); });
}

void RtmpConnection::addStream(const std::shared_ptr<RtmpStream>& stream) { m_streams.push_back(stream); }

void RtmpConnection::mapStreamId(quint32 streamId, const std::shared_ptr<RtmpStream>& stream)
{
    m_streamIds[streamId] = stream;
}

void RtmpConnection::addSharedObject(const QString& name, const std::shared_ptr<RtmpSharedObject>& object)
{
    m_sharedObjects[name] = object;
}

void RtmpConnection::removeSharedObject(const QString& name, const RtmpSharedObject* object)
{
    auto it = m_sharedObjects.find(name);
    // The name may have been taken over by a newer object, which an older one must not unregister.
    if (it != m_sharedObjects.end() && it->second.lock().get() == object)
        m_sharedObjects.erase(it);
}

bool RtmpConnection::send(const RtmpMessage& message)
{
    if (!m_session || m_state != State::Connected || message.payload.size() > ChunkWriter::kMaxPayload)
        return false;
    const bool media = message.type == Audio || message.type == Video;
    if (media && !admitMedia(message))
        return true;
    // Queued before trimming, so the message's own timestamp sets the age limit and it can itself
    // be dropped; trimming before pump() keeps stale media from using up room in the socket.
    m_outbox.push_back(message);
    m_outboxBytes += message.payload.size();
    if (media)
        trimMedia(message.streamId, message.timestamp);
    pump();
    return true;
}

void RtmpConnection::call(const QString& name, const QVariantList& args, Reply reply)
{
    if (!m_session || m_state != State::Connected)
        return;
    const double id = m_nextTransaction++;
    // Replies are matched by this number alone. When not connected, the early return above means
    // the reply is never called.
    if (reply)
        m_pending[id] = std::move(reply);
    RtmpMessage m;
    m.type = CommandAmf0;
    m.payload = CommandMessage{name, id, QVariant(), args}.encode();
    send(m);
}

void RtmpConnection::sendCommand(quint32 streamId, const QString& name, const QVariantList& args)
{
    RtmpMessage m;
    m.type = CommandAmf0;
    m.streamId = streamId;
    m.chunkStreamId = streamId ? StreamCommandChunkStream : CommandChunkStream;
    // Transaction 0 marks a command that expects no answer, so nothing is entered in m_pending.
    m.payload = CommandMessage{name, 0, QVariant(), args}.encode();
    send(m);
}

void RtmpConnection::dispatch(const RtmpMessage& m)
{
    switch (m.type) {
    case CommandAmf0:
    case CommandAmf3: {
        // An AMF3 command starts with one format byte and then reads as AMF0.
        QByteArrayView payload = m.payload;
        if (m.type == CommandAmf3 && !payload.isEmpty())
            payload = payload.sliced(1);
        CommandMessage c;
        QString why;
        if (!CommandMessage::decode(payload, c, &why))
            return fault(QStringLiteral("malformed command: ") + why);
        dispatchCommand(m, c);
        return;
    }
    case SharedObjectAmf0: {
        SharedObjectMessage so;
        QString why;
        if (!SharedObjectMessage::decode(m.payload, so, &why))
            return fault(QStringLiteral("malformed shared-object message: ") + why);
        auto it = m_sharedObjects.find(so.name);
        if (it != m_sharedObjects.end())
            if (auto object = it->second.lock())
                object->handleMessage(so);
        return;
    }
    case Audio:
    case Video:
    case DataAmf0: {
        // Media for an id that was never mapped, or whose stream is gone, is ignored without
        // ending the connection.
        auto it = m_streamIds.find(m.streamId);
        if (it != m_streamIds.end())
            if (auto s = it->second.lock())
                s->handleMedia(m);
        return;
    }
    default:
        return; // user control events, aggregates and AMF3 data carry nothing we use
    }
}

void RtmpConnection::dispatchCommand(const RtmpMessage& m, const CommandMessage& c)
{
    if (c.name == QLatin1String("_result") || c.name == QLatin1String("_error")) {
        auto it = m_pending.find(c.transactionId);
        if (it == m_pending.end())
            return;
        // Moved out and erased before the call, because the reply may run teardown(), which clears
        // m_pending and would destroy the function while it is executing.
        Reply reply = std::move(it->second);
        m_pending.erase(it);
        reply(c.name == QLatin1String("_result"), c);
        return;
    }
    if (c.name == QLatin1String("onStatus")) {
        const QVariantMap info = c.args.value(0).toMap();
        if (m.streamId == 0) {
            const QString code = info.value(QStringLiteral("code")).toString();
            // The server's Closed or Failed ends the connection through fault(), so the code
            // reported follows our state: a Failed that arrives while connected reaches listeners
            // as Closed.
            if (code == kClosed || code == kFailed)
                return fault(info.value(QStringLiteral("description")).toString());
            report(code, info.value(QStringLiteral("level")).toString(),
                   info.value(QStringLiteral("description")).toString());
            return;
        }
        auto it = m_streamIds.find(m.streamId);
        if (it != m_streamIds.end())
            if (auto s = it->second.lock())
                s->handleStatus(m.streamId, info);
        return;
    }
    if (m_state != State::Connected && m_state != State::Connecting)
        return;
    platform::MediaValue result;
    if (m_clientHandler)
        result = m_clientHandler(c.name, c.args);
    // The handler may have closed the connection, so the session is tested again after it. The
    // answer skips the outbox and goes ahead of anything waiting there.
    if (c.transactionId != 0 && m_session) {
        RtmpMessage answer;
        answer.type = CommandAmf0;
        answer.payload = CommandMessage{QStringLiteral("_result"), c.transactionId, QVariant(), {result}}.encode();
        m_session->send(answer);
        flush();
    }
}

} // namespace rtmp
