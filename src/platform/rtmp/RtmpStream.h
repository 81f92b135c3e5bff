#pragma once
// A stream of one media connection: plays or publishes one name at a time. The stream id is
// asked for at the first play or publish and given back at close, so the same object serves
// any number of plays and publishes. Audio and video tag payloads go through sendMedia and
// mediaReceived; the codecs live elsewhere.
#include "RtmpMessage.h"
#include "platform/IMedia.h"
#include <QObject>
#include <memory>
#include <set>

namespace rtmp {

class RtmpConnection;

class RtmpStream : public platform::IMediaStream, public std::enable_shared_from_this<RtmpStream> {
public:
    // Registers the stream with its connection, which tells it when it is up or lost.
    static std::shared_ptr<RtmpStream> create(RtmpConnection& connection);
    explicit RtmpStream(std::weak_ptr<RtmpConnection> connection);
    ~RtmpStream() override;

    QImage currentFrame() const override { return m_frame; }
    void setBufferTime(double seconds) override;
    void setVolume(double volume) override { m_volume = volume; }
    void play(const QString& name) override;
    void publish(const QString& name, platform::PublishMode mode) override;
    void attachCamera(std::shared_ptr<platform::ICamera> camera) override;
    void attachAudio(std::shared_ptr<platform::IMicrophone> microphone) override;
    void close() override;

    // For the media codecs: tag payloads of message type Audio, Video or DataAmf0.
    void sendMedia(quint8 type, quint32 timestamp, const QByteArray& payload);
    platform::Signal<quint8, quint32, QByteArray> mediaReceived;
    // The codecs hand decoded pictures back here.
    void setCurrentFrame(const QImage& frame);
    // After an attach, a play, a publish, the server's start of a publish, a close and a lost
    // connection: the codecs follow it, since the status listeners belong to the application.
    platform::Signal<> mediaChanged;

    bool isPlaying() const { return m_mode == Mode::Play; }
    bool isPublishing() const { return m_mode == Mode::Publish; }
    // The server has taken the publish: media sent now reaches it.
    bool isPublishStarted() const { return m_mode == Mode::Publish && m_publishStarted; }
    QString streamName() const { return m_name; }
    double bufferTime() const { return m_bufferTime; }
    double volume() const { return m_volume; }
    std::shared_ptr<platform::ICamera> camera() const { return m_camera; }
    std::shared_ptr<platform::IMicrophone> microphone() const { return m_microphone; }

    // From the connection.
    void connectionReady();
    void connectionLost();
    void handleStatus(quint32 streamId, const QVariantMap& info);
    void handleMedia(const RtmpMessage& message);

private:
    enum class Mode { None, Play, Publish };
    void begin(Mode mode, const QString& name);
    void ensureStreamId();
    void start();
    void releaseStreamId();

    std::weak_ptr<RtmpConnection> m_connection;
    std::unique_ptr<QObject> m_context;
    Mode m_mode = Mode::None;
    QString m_name;
    platform::PublishMode m_publishMode = platform::PublishMode::Live;
    quint32 m_streamId = 0;
    bool m_creating = false;
    bool m_waitingForConnection = false;
    bool m_publishStarted = false;
    std::set<quint32> m_closedIds;
    double m_bufferTime = 0.1;
    double m_volume = 1;
    std::shared_ptr<platform::ICamera> m_camera;
    std::shared_ptr<platform::IMicrophone> m_microphone;
    QImage m_frame;
};

} // namespace rtmp
