#pragma once
// A second device on the same simulated media server, driven by a test: the other station of
// the pair. It connects, joins a shared object, writes slots, broadcasts, publishes and plays,
// and remembers what it saw.
#include "platform/IMedia.h"
#include <QList>
#include <functional>
#include <memory>

namespace platform {

class SimMedia;
class SimMediaServer;
class SimMediaStream;

class SimPeerStation {
public:
    struct Message {
        QString handler;
        QVariantList args;
    };

    explicit SimPeerStation(std::shared_ptr<SimMediaServer> server);
    ~SimPeerStation();

    // Opens a connection (answered on the event thread).
    void connect(const QString& url = QStringLiteral("rtmp://sim.media/live"), const QVariantList& args = {});
    bool isConnected() const;
    // Joins the shared object over the open connection; false when the join cannot be made.
    bool join(const QString& object);
    void write(const QString& slot, const MediaValue& value);
    void reset(const QString& slot) { write(slot, {}); }
    void broadcast(const QString& handler, const QVariantList& args);
    // The peer's local copy of the slots.
    SlotMap slotValues() const;
    // Closes the connection (writes already made reach the server first).
    void close();

    std::shared_ptr<SimMediaStream> publish(const QString& name, PublishMode mode = PublishMode::Live,
                                            bool withCamera = true);
    std::shared_ptr<SimMediaStream> play(const QString& name);

    // What it received, oldest first.
    const QList<SlotMap>& syncs() const { return m_syncs; }
    const QList<Message>& messages() const { return m_messages; }
    QStringList connectionStatus() const { return m_status; }
    // Called on every broadcast it receives (for instance to answer presence questions).
    std::function<void(const QString& handler, const QVariantList& args)> onMessage;
    std::function<void(const SlotMap& all)> onSync;

    SimMedia& media() const { return *m_media; }
    IMediaConnection* connection() const { return m_connection.get(); }
    IRemoteSharedObject* sharedObject() const { return m_object.get(); }

private:
    std::unique_ptr<SimMedia> m_media;
    std::shared_ptr<IMediaConnection> m_connection;
    std::shared_ptr<IRemoteSharedObject> m_object;
    QList<std::shared_ptr<SimMediaStream>> m_streams;
    QList<SlotMap> m_syncs;
    QList<Message> m_messages;
    QStringList m_status;
};

} // namespace platform
