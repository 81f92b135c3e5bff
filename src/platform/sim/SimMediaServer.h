#pragma once
// An in-memory media server that several simulated devices share: this device's SimMedia and
// any peer a test attaches to it. Every message between a client and the server travels through
// the runtime scheduler (one hop each way, `latency` ms each), so the virtual clock orders them and
// nothing is delivered inside the call that sent it.
#include "platform/IMedia.h"
#include <QImage>
#include <QList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace platform {

class SimMediaConnection;
class SimMediaStream;
class SimSharedObject;

class SimMediaServer : public std::enable_shared_from_this<SimMediaServer> {
public:
    enum class ConnectAnswer { Accept, Reject, Fail, Silent };

    struct Attempt {
        QString url;
        QVariantList args;
    };
    struct SlotWrite {
        int connection;
        QString slot;
        MediaValue value;
    };
    struct Message {
        int connection;
        QString handler;
        QVariantList args;
    };
    struct Recording {
        bool video = false;
        bool audio = false;
    };

    // ---- what a test sets ----
    void setConnectAnswer(ConnectAnswer answer) { m_answer = answer; }
    void setLatency(int ms) { m_latency = ms < 0 ? 0 : ms; }
    int latency() const { return m_latency; }
    // A non-empty text makes every join fail with it (the join error of the set-up); empty clears.
    void setJoinError(const QString& message) { m_joinError = message; }
    const QString& joinError() const { return m_joinError; }

    // The server drops one connection, or all, with the given status code.
    void drop(int connection, const QString& code = QStringLiteral("NetConnection.Connect.Closed"));
    void dropAll(const QString& code = QStringLiteral("NetConnection.Connect.Closed"));
    // Drops every connection and ends every live stream; persistent shared objects and recordings stay.
    void restart();

    // Writes a slot as the server itself would, sending the change to every member.
    void setSlot(const QString& object, const QString& slot, const MediaValue& value);
    // Calls a client handler of a connection ("onBWDone", ...).
    void callClient(int connection, const QString& method, const QVariantList& args);

    // ---- what a test reads ----
    const QList<Attempt>& attempts() const { return m_attempts; }
    // The client connection that made attempt n (counted from 0), while it still exists; a test
    // that holds it can make it report late, after its owner replaced it.
    std::shared_ptr<SimMediaConnection> clientOf(int attempt) const;
    QList<int> connections() const;
    SlotMap slotsOf(const QString& object) const;
    const QList<SlotWrite>& history(const QString& object) const;
    const QList<Message>& messages(const QString& object) const;
    int memberCount(const QString& object) const;
    bool isLive(const QString& name) const { return m_live.count(name) > 0; }
    QStringList liveNames() const;
    std::optional<PublishMode> liveMode(const QString& name) const;
    bool hasRecording(const QString& name) const { return m_recordings.count(name) > 0; }
    Recording recording(const QString& name) const;
    QStringList recordings() const;
    QStringList players(const QString& name) const; // one entry per playing stream, by connection id

    // ---- used by the simulated clients ----
    void post(std::function<void()> fn) const;
    int nextStreamId() { return ++m_nextStream; }
    void clientConnect(std::weak_ptr<SimMediaConnection> client, const QString& url, const QVariantList& args);
    void clientClose(int connection);
    bool clientJoin(int connection, const QString& object, bool persistent, std::weak_ptr<SimSharedObject> client,
                    QString* error);
    void clientWrite(int connection, const QString& object, const QString& slot, const MediaValue& value);
    void clientSend(int connection, const QString& object, const QString& handler, const QVariantList& args);
    void clientPublish(int connection, int stream, std::weak_ptr<SimMediaStream> client, const QString& name,
                       PublishMode mode, bool video, bool audio);
    void clientUnpublish(int stream, bool report);
    void clientMediaChanged(int stream, bool video, bool audio);
    void clientPlay(int connection, int stream, std::weak_ptr<SimMediaStream> client, const QString& name);
    void clientStopPlay(int stream);
    QImage frameOf(const QString& name) const;

private:
    struct Conn {
        std::weak_ptr<SimMediaConnection> client;
    };
    struct Member {
        int connection;
        std::weak_ptr<SimSharedObject> client;
    };
    struct Object {
        SlotMap values;
        bool persistent = true;
        std::vector<Member> members;
        QList<SlotWrite> history;
        QList<Message> messages;
    };
    struct Publisher {
        int connection;
        int stream;
        std::weak_ptr<SimMediaStream> client;
        PublishMode mode;
        bool video;
        bool audio;
    };
    struct Player {
        int connection;
        std::weak_ptr<SimMediaStream> client;
        QString name;
    };

    // A member's own writes of a slot that have not come back to it yet: until they do, every
    // change of that slot sent to it carries its latest write, as a real client keeps its
    // unconfirmed changes. Otherwise the echo of an older write would undo a newer one in its copy,
    // and a following write of the older value would look unchanged and never be sent.
    struct Unconfirmed {
        int sent = 0;     // writes sent, numbered from 1
        int returned = 0; // the newest of them whose echo reached the member
        MediaValue latest;
    };
    using UnconfirmedKey = std::tuple<int, QString, QString>; // connection, object, slot
    MediaValue seenBy(int connection, const QString& object, const QString& slot, const MediaValue& value) const;
    void returned(int connection, const QString& object, const QString& slot, int write);

    void forget(int connection);
    void endLive(const QString& name);
    void toStream(const std::weak_ptr<SimMediaStream>& client, const QString& code, const QString& level);
    void toPlayers(const QString& name, const QString& code);
    // Keeps a changed slot (a value that holds nothing deletes it) and the write in the history.
    static void store(Object& object, int writer, const QString& slot, const MediaValue& value);
    // Sends a change to the members (only to `onlyTo` when set); `writer` and `write` name the
    // member's write it answers, if any.
    void fanOut(Object& object, const QString& name, const QString& slot, const MediaValue& value, int onlyTo,
                int writer = 0, int write = 0);

    ConnectAnswer m_answer = ConnectAnswer::Accept;
    int m_latency = 0;
    QString m_joinError;
    int m_nextConnection = 0;
    int m_nextStream = 0;
    QList<Attempt> m_attempts;
    std::vector<std::weak_ptr<SimMediaConnection>> m_attemptClients;
    std::map<int, Conn> m_conns;
    std::map<QString, Object> m_objects;
    std::map<QString, Publisher> m_live;
    std::map<int, Player> m_players; // by stream id
    std::map<QString, Recording> m_recordings;
    std::map<UnconfirmedKey, Unconfirmed> m_unconfirmed;
    std::map<QString, QImage> m_recordedFrames;
};

} // namespace platform
