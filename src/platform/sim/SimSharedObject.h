#pragma once
#include "platform/IMedia.h"
#include <memory>

namespace platform {

class SimMediaConnection;

// A remote shared object of the simulated media server, as one client sees it: a local copy of
// the slots that follows the server, writes sent to the server, broadcasts through it.
class SimSharedObject : public IRemoteSharedObject, public std::enable_shared_from_this<SimSharedObject> {
public:
    SimSharedObject(const QString& name, const QString& uri, bool persistent);

    QString name() const override { return m_name; }
    bool connect(IMediaConnection& connection, QString* error = nullptr) override;
    const SlotMap& data() const override { return m_data; }
    void setProperty(const QString& slot, const MediaValue& value) override;
    void send(const QString& handler, const QVariantList& args) override;
    void setClientHandler(MessageHandler handler) override { m_handler = std::move(handler); }

    const QString& uri() const { return m_uri; }
    bool isJoined() const;
    int syncCount() const { return m_syncs; }

    // ---- from the server ----
    void serverSync(int connection, const SlotMap& all);
    void serverChange(int connection, const QString& slot, const MediaValue& value);
    void serverMessage(int connection, const QString& handler, const QVariantList& args);

private:
    QString m_name;
    QString m_uri;
    bool m_persistent;
    std::weak_ptr<SimMediaConnection> m_connection;
    int m_connectionId = 0;
    SlotMap m_data;
    MessageHandler m_handler;
    int m_syncs = 0;
};

} // namespace platform
