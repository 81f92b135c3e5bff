#pragma once
// A small RTMP server for tests: connect, streams relayed from a publisher to the players of the
// same name, and persistent shared objects kept for the run. Loopback only. Its shared-object
// service can be told to behave as other servers do, so that tests meet their ways too.
#include "platform/rtmp/SharedObjectMessage.h"
#include <QString>
#include <QTcpServer>
#include <QVariantMap>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace rtmptest {

class TestRtmpServerClient;

class TestRtmpServer {
public:
    struct Behaviour {
        bool splitJoin = false;       // the answer to Use: Clear, Use Success and each slot in messages of their own
        bool ecmaLists = false;       // lists go out as ECMA arrays keyed "0".."n-1"
        bool confirmByChange = false; // a writer gets its own change back as a Change, not a Success
        bool noConfirm = false;       // a writer hears nothing back for its change or removal
        QString tlsCertificate, tlsKey; // PEM files: RTMP over TLS (rtmps) with this certificate
    };
    // The command-line options that set a behaviour: "--split-join" and so on, and
    // "--tls-cert=PATH" with "--tls-key=PATH".
    static bool parseOption(const QString& option, Behaviour& behaviour);

    TestRtmpServer();
    explicit TestRtmpServer(Behaviour behaviour);
    ~TestRtmpServer();
    bool listen(quint16 port); // on 127.0.0.1; 0 takes a free port
    quint16 port() const { return m_server->serverPort(); }

    // From the clients.
    void handleSharedObject(TestRtmpServerClient& from, const rtmp::SharedObjectMessage& message);
    bool publish(TestRtmpServerClient& from, quint32 streamId, const QString& name);
    void unpublish(const QString& name);
    void play(TestRtmpServerClient& from, quint32 streamId, const QString& name);
    void stopPlaying(TestRtmpServerClient& from, quint32 streamId);
    void relay(const QString& name, quint8 type, quint32 timestamp, const QByteArray& payload);
    void clientGone(TestRtmpServerClient& client);

private:
    struct SharedObject {
        quint32 version = 0;
        QVariantMap values;
        std::set<TestRtmpServerClient*> members;
    };
    struct Player {
        TestRtmpServerClient* client;
        quint32 streamId;
        QString name;
    };
    void sendTo(TestRtmpServerClient& to, const QString& name, const SharedObject& so, quint32 flags,
                const QList<rtmp::SharedObjectMessage::Event>& events);
    QByteArray encode(const rtmp::SharedObjectMessage& message) const;

    Behaviour m_behaviour;
    std::unique_ptr<QTcpServer> m_server; // a QSslServer for TLS
    std::vector<std::unique_ptr<TestRtmpServerClient>> m_clients;
    std::map<QString, SharedObject> m_sharedObjects;
    std::map<QString, std::pair<TestRtmpServerClient*, quint32>> m_publishers;
    std::vector<Player> m_players;
};

} // namespace rtmptest
