#pragma once
#include "platform/IMedia.h"
#include <memory>

namespace platform {

class SimMediaConnection;
class SimMediaServer;

// A stream of the simulated media server: publishes a name or plays one.
class SimMediaStream : public IMediaStream, public std::enable_shared_from_this<SimMediaStream> {
public:
    enum class Mode { Idle, Publishing, Playing };

    explicit SimMediaStream(std::shared_ptr<SimMediaConnection> connection);
    ~SimMediaStream() override;

    QImage currentFrame() const override;
    void setBufferTime(double seconds) override { m_bufferTime = seconds; }
    void setVolume(double volume) override { m_volume = volume; }
    void play(const QString& name) override;
    void publish(const QString& name, PublishMode mode) override;
    void attachCamera(std::shared_ptr<ICamera> camera) override;
    void attachAudio(std::shared_ptr<IMicrophone> microphone) override;
    void close() override;

    Mode mode() const { return m_mode; }
    const QString& streamName() const { return m_name; }
    PublishMode publishMode() const { return m_publishMode; }
    double bufferTime() const { return m_bufferTime; }
    double volume() const { return m_volume; }
    const std::shared_ptr<ICamera>& camera() const { return m_camera; }
    const std::shared_ptr<IMicrophone>& microphone() const { return m_microphone; }
    int id() const { return m_id; }
    const QStringList& statusLog() const { return m_log; } // every code it reported, in order
    // A status as if the server had sent it (on the event thread, later).
    void injectStatus(const QString& code, const QString& level = QStringLiteral("status"));

    // ---- from the server ----
    void serverStatus(const QString& code, const QString& level);

private:
    void stop(bool report);
    // The connection to play or publish on; null, with the error on its way, when it is not open.
    std::shared_ptr<SimMediaConnection> openConnection();

    std::weak_ptr<SimMediaConnection> m_connection;
    std::shared_ptr<SimMediaServer> m_server;
    int m_id;
    Mode m_mode = Mode::Idle;
    QString m_name;
    PublishMode m_publishMode = PublishMode::Live;
    double m_bufferTime = 0.1;
    double m_volume = 1.0;
    std::shared_ptr<ICamera> m_camera;
    std::shared_ptr<IMicrophone> m_microphone;
    QStringList m_log;
};

} // namespace platform
