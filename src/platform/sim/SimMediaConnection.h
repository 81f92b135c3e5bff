#pragma once
#include "platform/IMedia.h"
#include <memory>

namespace platform {

class SimMediaServer;

// A client connection to the simulated media server.
class SimMediaConnection : public IMediaConnection, public std::enable_shared_from_this<SimMediaConnection> {
public:
    enum class State { Idle, Connecting, Connected, Closed };

    explicit SimMediaConnection(std::shared_ptr<SimMediaServer> server);

    void setClientHandler(ClientHandler handler) override { m_handler = std::move(handler); }
    void connect(const QString& url, const QVariantList& args) override;
    bool isConnected() const override { return m_state == State::Connected; }
    void close() override;
    void removeAllListeners() override;

    State state() const { return m_state; }
    int id() const { return m_id; } // the server's id once connected, else 0
    const QString& url() const { return m_url; }
    const QVariantList& args() const { return m_args; }
    SimMediaServer& server() const { return *m_server; }
    std::shared_ptr<SimMediaServer> serverPtr() const { return m_server; }
    // The calls the server made into this client, and their answers.
    struct Call {
        QString method;
        QVariantList args;
        MediaValue answer;
    };
    const QList<Call>& calls() const { return m_calls; }

    // A status that comes off the wire after the connection ended or was replaced (a late
    // packet): reported to whoever still listens, whatever the state.
    void reportLate(const QString& code) { status.fire({code, QStringLiteral("status"), {}}); }

    // ---- from the server ----
    void serverAccepted(int id);
    void serverRefused(const QList<MediaStatus>& statuses);
    void serverDropped(const QString& code);
    void serverCall(const QString& method, const QVariantList& args);

private:
    std::shared_ptr<SimMediaServer> m_server;
    ClientHandler m_handler;
    State m_state = State::Idle;
    int m_id = 0;
    int m_attempt = 0; // answers to an attempt that close() or a newer connect() replaced are ignored
    QString m_url;
    QVariantList m_args;
    QList<Call> m_calls;
};

} // namespace platform
