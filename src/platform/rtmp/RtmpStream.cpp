/*
 * Runs one play or publish at a time over a shared connection. begin() records the mode and name,
 * ensureStreamId() obtains a stream id, waiting for the connection if need be, and start() sends
 * the command once the id is there. A zero m_streamId means there is no id, and media and buffer
 * messages are held back until one arrives. Incoming status and media are matched against that id,
 * so leftovers of an earlier name can be told apart.
 */
#include "RtmpStream.h"
#include "RtmpConnection.h"
#include <QMetaObject>

namespace rtmp {

std::shared_ptr<RtmpStream> RtmpStream::create(RtmpConnection& connection)
{
    // Registration happens here and not in the constructor, because addStream() takes a
    // shared_ptr, which exists only once construction is done. The stream itself holds the
    // connection weakly.
    auto stream = std::make_shared<RtmpStream>(connection.weak_from_this());
    connection.addStream(stream);
    return stream;
}

RtmpStream::RtmpStream(std::weak_ptr<RtmpConnection> connection)
    : m_connection(std::move(connection)), m_context(std::make_unique<QObject>())
{
}

RtmpStream::~RtmpStream() = default;

void RtmpStream::setBufferTime(double seconds)
{
    // NaN fails the comparison as well and becomes 0.
    m_bufferTime = seconds >= 0 ? seconds : 0;
    auto c = m_connection.lock();
    // Without an id the value is only stored; start() calls this again just before the play
    // command, so the server still hears of it.
    if (c && m_mode == Mode::Play && m_streamId) {
        QByteArray extra(4, '\0');
        const quint32 ms = quint32(m_bufferTime * 1000);
        // Big-endian milliseconds: 3 seconds is 3000, sent as 00 00 0B B8.
        for (int i = 0; i < 4; ++i)
            extra[i] = char(ms >> (24 - 8 * i));
        RtmpMessage m;
        m.type = UserControl;
        m.chunkStreamId = ControlChunkStream;
        // The event number for SetBufferLength. The length is given because the first byte is zero
        // and would end a plain C string. With the stream id and the time the payload is ten
        // bytes.
        m.payload = QByteArray("\0\3", 2);
        for (int i = 0; i < 4; ++i)
            m.payload.append(char(m_streamId >> (24 - 8 * i)));
        m.payload.append(extra);
        c->send(m);
    }
}

void RtmpStream::play(const QString& name) { begin(Mode::Play, name); }

void RtmpStream::publish(const QString& name, platform::PublishMode mode)
{
    m_publishMode = mode;
    begin(Mode::Publish, name);
}

void RtmpStream::attachCamera(std::shared_ptr<platform::ICamera> camera)
{
    m_camera = std::move(camera);
    mediaChanged.fire();
}

void RtmpStream::attachAudio(std::shared_ptr<platform::IMicrophone> microphone)
{
    m_microphone = std::move(microphone);
    mediaChanged.fire();
}

void RtmpStream::begin(Mode mode, const QString& name)
{
    if (m_mode != Mode::None)
        releaseStreamId(); // one name at a time: the earlier play or publish ends quietly
    m_mode = mode;
    m_name = name;
    m_publishStarted = false;
    mediaChanged.fire();
    ensureStreamId();
}

void RtmpStream::ensureStreamId()
{
    if (m_streamId) {
        start();
        return;
    }
    // A request is already out. Its reply starts whatever mode and name are set by then, so
    // calling play() twice quickly still creates one stream and plays the second name.
    if (m_creating)
        return;
    auto c = m_connection.lock();
    if (!c || !c->isConnected()) {
        m_waitingForConnection = true;
        return;
    }
    m_creating = true;
    // The reply may come after the stream is gone, so the callback holds it weakly and does
    // nothing in that case.
    std::weak_ptr<RtmpStream> weak = weak_from_this();
    c->call(QStringLiteral("createStream"), {}, [weak](bool ok, const CommandMessage& reply) {
        auto self = weak.lock();
        if (!self)
            return;
        self->m_creating = false;
        const QVariant id = reply.args.value(0);
        // Checked before the conversion, as a double outside the range of quint32 must not be
        // cast. An empty reply gives an invalid variant and is refused here, and so is 0, which
        // stands for no id.
        if (!ok || id.typeId() != QMetaType::Double || id.toDouble() < 1 || id.toDouble() > 4294967295.0) {
            self->error.fire(platform::MediaErrorKind::Async, QStringLiteral("createStream refused"));
            return;
        }
        self->m_streamId = quint32(id.toDouble());
        if (auto c = self->m_connection.lock())
            c->mapStreamId(self->m_streamId, self);
        if (self->m_mode == Mode::None)
            self->releaseStreamId(); // closed while the id was on its way
        else
            self->start();
    });
}

void RtmpStream::start()
{
    auto c = m_connection.lock();
    if (!c)
        return;
    if (m_mode == Mode::Play) {
        setBufferTime(m_bufferTime);
        c->sendCommand(m_streamId, QStringLiteral("play"), {m_name, -2.0});
    } else if (m_mode == Mode::Publish) {
        const QString mode = m_publishMode == platform::PublishMode::Record ? QStringLiteral("record")
                                                                             : QStringLiteral("live");
        c->sendCommand(m_streamId, QStringLiteral("publish"), {m_name, mode});
    }
}

void RtmpStream::releaseStreamId()
{
    m_waitingForConnection = false;
    if (!m_streamId)
        return;
    // The id is cleared before anything is sent but remembered in m_closedIds, so handleStatus()
    // can still pass on late notices about it.
    const quint32 id = std::exchange(m_streamId, 0);
    m_closedIds.insert(id);
    if (auto c = m_connection.lock()) {
        c->sendCommand(id, QStringLiteral("closeStream"), {});
        c->call(QStringLiteral("deleteStream"), {double(id)}, nullptr);
    }
}

void RtmpStream::close()
{
    const bool wasPlaying = m_mode == Mode::Play;
    releaseStreamId();
    m_mode = Mode::None;
    m_publishStarted = false;
    mediaChanged.fire();
    if (wasPlaying && !status.empty()) {
        // Queued, so handlers run after close() has returned. The name is copied because a new
        // play() may replace m_name first, and m_context as receiver makes Qt drop the call if the
        // stream is destroyed meanwhile.
        QMetaObject::invokeMethod(m_context.get(), [this, name = m_name] {
            status.fire({QStringLiteral("NetStream.Play.Stop"), QStringLiteral("status"),
                         QStringLiteral("Stopped playing %1.").arg(name)});
        }, Qt::QueuedConnection);
    }
}

void RtmpStream::sendMedia(quint8 type, quint32 timestamp, const QByteArray& payload)
{
    auto c = m_connection.lock();
    // Frames that come before the id are dropped, not queued. The server's publish confirmation is
    // not waited for.
    if (!c || m_mode != Mode::Publish || !m_streamId)
        return;
    RtmpMessage m;
    m.type = type;
    m.streamId = m_streamId;
    m.timestamp = timestamp;
    m.chunkStreamId = type == Audio ? AudioChunkStream : type == Video ? VideoChunkStream : StreamCommandChunkStream;
    m.payload = payload;
    c->send(m);
}

void RtmpStream::setCurrentFrame(const QImage& frame)
{
    m_frame = frame;
    frameChanged.fire();
}

void RtmpStream::connectionReady()
{
    // Only a begin() that found no open connection is resumed; a name that was running when the
    // connection went isn't restarted.
    if (m_waitingForConnection && m_mode != Mode::None) {
        m_waitingForConnection = false;
        ensureStreamId();
    }
}

void RtmpStream::connectionLost()
{
    const bool wasStarted = std::exchange(m_publishStarted, false);
    m_streamId = 0;
    m_creating = false;
    m_waitingForConnection = false;
    // Ids belong to the lost connection, and the next one may hand out the same numbers again.
    m_closedIds.clear();
    if (wasStarted)
        mediaChanged.fire();
}

void RtmpStream::handleStatus(quint32 streamId, const QVariantMap& info)
{
    const QString code = info.value(QStringLiteral("code")).toString();
    // A stream we closed ends with the stop we reported ourselves; its late play notices
    // would only confuse the next play.
    if (streamId != m_streamId && (m_closedIds.count(streamId) == 0 || code.startsWith(QLatin1String("NetStream.Play."))))
        return;
    // mediaChanged fires once per publish even if the notice is repeated, and m_publishStarted is
    // set before any handler runs. The status itself is reported each time.
    if (streamId == m_streamId && m_mode == Mode::Publish && code == QLatin1String("NetStream.Publish.Start")
        && !m_publishStarted) {
        m_publishStarted = true;
        mediaChanged.fire();
    }
    status.fire({code, info.value(QStringLiteral("level")).toString(),
                 info.value(QStringLiteral("description")).toString()});
}

void RtmpStream::handleMedia(const RtmpMessage& message)
{
    // Media still arriving for a closed id is dropped, so it can't mix with the next name.
    if (m_mode == Mode::Play && message.streamId == m_streamId)
        mediaReceived.fire(message.type, message.timestamp, message.payload);
}

} // namespace rtmp
