/*
 * Publishes or plays one named stream on the simulated media server, doing one of these at a time.
 * The mode is the shared state: starting either activity first stops the previous one, then needs
 * an open connection, and only then records the new mode and tells the server. Camera and
 * microphone changes made while publishing are passed on to the server. Statuses come back through
 * one method that logs them and fires the signal.
 */
#include "SimMediaStream.h"
#include "SimMediaConnection.h"
#include "SimMediaServer.h"
#include "SimMicrophone.h"
#include "platform/Runtime.h"

namespace platform {

// The connection must not be null, since it is dereferenced here. The server is declared before
// the id in the class, so it is already set when the id is drawn from it.
SimMediaStream::SimMediaStream(std::shared_ptr<SimMediaConnection> connection)
    : m_connection(connection), m_server(connection->serverPtr()), m_id(m_server->nextStreamId())
{
}

SimMediaStream::~SimMediaStream()
{
    // Dropped without a close: the server notices the publisher or player is gone.
    if (m_mode == Mode::Publishing)
        m_server->clientUnpublish(m_id, false);
    else if (m_mode == Mode::Playing)
        m_server->clientStopPlay(m_id);
    if (auto* mic = dynamic_cast<SimMicrophone*>(m_microphone.get()))
        mic->setHeldByStream(false);
}

QImage SimMediaStream::currentFrame() const
{
    // A publisher sees its own camera directly, while a player asks the server for the frame of
    // the name it plays.
    if (m_mode == Mode::Publishing)
        return m_camera ? m_camera->currentFrame() : QImage{};
    if (m_mode == Mode::Playing)
        return m_server->frameOf(m_name);
    return {};
}

std::shared_ptr<SimMediaConnection> SimMediaStream::openConnection()
{
    auto c = m_connection.lock();
    if (c && c->isConnected())
        return c;
    // The error is posted rather than fired here, so the caller hears it only after play or
    // publish has returned; the weak pointer drops it if the stream has gone by then.
    rt().scheduler().singleShot(0, [self = weak_from_this()] {
        if (auto s = self.lock())
            s->error.fire(MediaErrorKind::Async, QStringLiteral("the connection is not open"));
    });
    return nullptr;
}

void SimMediaStream::play(const QString& name)
{
    // This runs before the connection check, so a failed play still ends the previous activity and
    // leaves the stream idle.
    stop(false);
    auto c = openConnection();
    if (!c)
        return;
    m_mode = Mode::Playing;
    m_name = name;
    m_server->clientPlay(c->id(), m_id, weak_from_this(), name);
}

void SimMediaStream::publish(const QString& name, PublishMode mode)
{
    stop(false);
    auto c = openConnection();
    if (!c)
        return;
    m_mode = Mode::Publishing;
    m_name = name;
    m_publishMode = mode;
    m_server->clientPublish(c->id(), m_id, weak_from_this(), name, mode, m_camera != nullptr, m_microphone != nullptr);
}

void SimMediaStream::attachCamera(std::shared_ptr<ICamera> camera)
{
    m_camera = std::move(camera);
    if (m_mode == Mode::Publishing)
        m_server->clientMediaChanged(m_id, m_camera != nullptr, m_microphone != nullptr);
}

void SimMediaStream::attachAudio(std::shared_ptr<IMicrophone> microphone)
{
    // The old microphone is let go before the new one is held. In the other order, attaching the
    // same microphone again would leave it marked as not held.
    if (auto* mic = dynamic_cast<SimMicrophone*>(m_microphone.get()))
        mic->setHeldByStream(false);
    m_microphone = std::move(microphone);
    if (auto* mic = dynamic_cast<SimMicrophone*>(m_microphone.get()))
        mic->setHeldByStream(true);
    if (m_mode == Mode::Publishing)
        m_server->clientMediaChanged(m_id, m_camera != nullptr, m_microphone != nullptr);
}

void SimMediaStream::close()
{
    stop(true);
}

void SimMediaStream::stop(bool report)
{
    if (m_mode == Mode::Publishing) {
        m_server->clientUnpublish(m_id, report);
    } else if (m_mode == Mode::Playing) {
        m_server->clientStopPlay(m_id);
        // An ended publish leaves the report to the server, but an ended play posts its own stop
        // status. An idle stream reports nothing.
        if (report)
            rt().scheduler().singleShot(0, [self = weak_from_this()] {
                if (auto s = self.lock())
                    s->serverStatus(QStringLiteral("NetStream.Play.Stop"), QStringLiteral("status"));
            });
    }
    m_mode = Mode::Idle;
}

void SimMediaStream::injectStatus(const QString& code, const QString& level)
{
    rt().scheduler().singleShot(0, [self = weak_from_this(), code, level] {
        if (auto s = self.lock())
            s->serverStatus(code, level);
    });
}

void SimMediaStream::serverStatus(const QString& code, const QString& level)
{
    // Logged before firing, so a listener that reads the log already finds this code.
    m_log << code;
    status.fire({code, level, {}});
}

} // namespace platform
