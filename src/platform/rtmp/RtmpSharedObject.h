#pragma once
// A remote shared object joined over a media connection. The slot set is kept here: the
// server's Change, Remove and Clear events edit it, our own writes edit it at once (the server
// only confirms them), and every edit raises one sync with the whole set.
#include "SharedObjectMessage.h"
#include "platform/IMedia.h"
#include <QObject>
#include <memory>

namespace rtmp {

class RtmpConnection;

class RtmpSharedObject : public platform::IRemoteSharedObject,
                         public std::enable_shared_from_this<RtmpSharedObject> {
public:
    RtmpSharedObject(const QString& name, const QString& uri, bool persistent);
    ~RtmpSharedObject() override;

    QString name() const override { return m_name; }
    QString uri() const { return m_uri; }
    bool connect(platform::IMediaConnection& connection, QString* error = nullptr) override;
    const platform::SlotMap& data() const override { return m_data; }
    void setProperty(const QString& slot, const platform::MediaValue& value) override;
    void send(const QString& handler, const QVariantList& args) override;
    void setClientHandler(MessageHandler handler) override { m_handler = std::move(handler); }

    bool isJoined() const { return m_connection != nullptr; }

    // From the connection.
    void handleMessage(const SharedObjectMessage& message);
    void connectionLost(RtmpConnection* connection);

private:
    void sendEvents(const QList<SharedObjectMessage::Event>& events);
    void raiseSync();

    QString m_name;
    QString m_uri;
    bool m_persistent;
    RtmpConnection* m_connection = nullptr; // set while joined; the connection tells us when it goes
    quint32 m_version = 0;
    platform::SlotMap m_data;
    platform::SlotMap m_unconfirmed; // own writes the server has not confirmed; null is a removal
    MessageHandler m_handler;
    std::unique_ptr<QObject> m_context;
};

} // namespace rtmp
