#pragma once
// A remote shared object joined over a media connection. The slot set is kept here: the
// server's Change, Remove and Clear events edit it, our own writes edit it at once, and every
// edit raises one sync with the whole set. Servers differ in how they confirm a write (Success,
// an echoed Change, or nothing at all), so an own write only waits for its confirmation to be
// re-applied in the server's order; it never outranks what the server says after it.
#include "SharedObjectMessage.h"
#include "platform/IMedia.h"
#include <QObject>
#include <map>
#include <memory>

namespace rtmp {

class RtmpConnection;

class RtmpSharedObject : public platform::IRemoteSharedObject,
                         public std::enable_shared_from_this<RtmpSharedObject> {
public:
    // What a peer or a server may make us hold; more is ignored, with a log line.
    static constexpr int kMaxSlots = 256;
    static constexpr qsizetype kMaxValueBytes = 64 * 1024;
    // Own writes of one slot that wait for a confirmation; a server that never confirms would
    // otherwise make the list grow with every write.
    static constexpr int kMaxPendingWrites = 32;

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

    // A slot value as it came off the wire: some servers relay a list as an ECMA array or an
    // object keyed "0".."n-1", which is read back as that list.
    static platform::MediaValue slotValue(const QVariant& wire);

    // From the connection.
    void handleMessage(const SharedObjectMessage& message);
    void connectionLost(RtmpConnection* connection);

private:
    bool admits(const QString& slot, const platform::MediaValue& value) const;
    bool serverWord(const QString& slot, const platform::MediaValue& value);
    bool confirmed(const QString& slot);
    bool show(const QString& slot, const platform::MediaValue& value);
    void sendEvents(const QList<SharedObjectMessage::Event>& events);
    void raiseSync();
    void settleJoin(quint64 join, int round);

    QString m_name;
    QString m_uri;
    bool m_persistent;
    RtmpConnection* m_connection = nullptr; // set while joined; the connection tells us when it goes
    quint32 m_version = 0;
    platform::SlotMap m_data;
    // Own writes not confirmed yet, oldest first; an invalid value is a removal.
    std::map<QString, QList<platform::MediaValue>> m_pending;
    bool m_joining = false; // from our Use to the sync that carries the join's whole set
    bool m_joinAnswered = false;
    quint64 m_join = 0;     // tells a late turn of an earlier join from the current one
    MessageHandler m_handler;
    std::unique_ptr<QObject> m_context;
};

} // namespace rtmp
