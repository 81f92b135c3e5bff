/*
 * Runs the client end of a connection as a small state machine: connect() posts a request, and the
 * server's later answer moves it to Connected or Closed and fires the statuses. The server's
 * callbacks check the state first, so an answer that finds the connection closed leaves it closed.
 * Posted steps hold the connection weakly and do not keep it alive.
 */
#include "SimMediaConnection.h"
#include "SimMediaServer.h"
#include "platform/Runtime.h"

namespace platform {

SimMediaConnection::SimMediaConnection(std::shared_ptr<SimMediaServer> server) : m_server(std::move(server)) {}

void SimMediaConnection::connect(const QString& url, const QVariantList& args)
{
    if (m_state == State::Connected)
        m_server->clientClose(m_id);
    m_state = State::Connecting;
    m_id = 0;
    m_url = url;
    m_args = args;
    ++m_attempt;
    // The request itself travels to the server like every other message.
    const int attempt = m_attempt;
    m_server->post([self = weak_from_this(), attempt, url, args] {
        auto c = self.lock();
        // Connecting twice gives attempts 1 and 2, and the request of attempt 1 stops here.
        if (!c || c->m_attempt != attempt || c->m_state != State::Connecting)
            return;
        c->m_server->clientConnect(self, url, args);
    });
}

void SimMediaConnection::close()
{
    const State was = m_state;
    m_state = State::Closed;
    ++m_attempt;
    if (was == State::Connected) {
        // Posted behind the writes and broadcasts already sent, so the server receives them first.
        m_server->post([server = m_server, id = m_id] { server->clientClose(id); });
    }
    if (was == State::Connected || was == State::Connecting) {
        // Fired from the scheduler, so listeners hear it after close() has returned; a second
        // close() fires nothing.
        rt().scheduler().singleShot(0, [self = weak_from_this()] {
            if (auto c = self.lock())
                c->status.fire({QStringLiteral("NetConnection.Connect.Closed"), QStringLiteral("status"), {}});
        });
    }
}

void SimMediaConnection::removeAllListeners()
{
    status.disconnectAll();
    error.disconnectAll();
}

void SimMediaConnection::serverAccepted(int id)
{
    if (m_state != State::Connecting) {
        // closed meanwhile: the server forgets it
        m_server->clientClose(id);
        return;
    }
    // State and id are set before the status fires, so a listener can already use the connection.
    m_state = State::Connected;
    m_id = id;
    status.fire({QStringLiteral("NetConnection.Connect.Success"), QStringLiteral("status"), {}});
    // The server measures the bandwidth right after the connect, as media servers commonly do.
    m_server->callClient(id, QStringLiteral("onBWDone"), {});
}

void SimMediaConnection::serverRefused(const QList<MediaStatus>& statuses)
{
    if (m_state != State::Connecting)
        return;
    m_state = State::Closed;
    for (const auto& s : statuses)
        status.fire(s);
}

void SimMediaConnection::serverDropped(const QString& code)
{
    if (m_state != State::Connected)
        return;
    m_state = State::Closed;
    // NetConnection.Connect.Closed is reported at level status, NetConnection.Connect.Failed at
    // level error.
    status.fire({code, code.endsWith(QLatin1String("Closed")) ? QStringLiteral("status") : QStringLiteral("error"), {}});
}

void SimMediaConnection::serverCall(const QString& method, const QVariantList& args)
{
    if (m_state != State::Connected)
        return;
    // Without a handler the call is still recorded, with a default answer.
    const MediaValue answer = m_handler ? m_handler(method, args) : MediaValue{};
    m_calls.append({method, args, answer});
}

} // namespace platform
