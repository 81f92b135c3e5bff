#pragma once
// One client of the test server: its socket, the protocol core in the server role, its streams.
#include "platform/rtmp/CommandMessage.h"
#include "platform/rtmp/RtmpSession.h"
#include <QTcpSocket>
#include <map>

namespace rtmptest {

class TestRtmpServer;

class TestRtmpServerClient {
public:
    TestRtmpServerClient(TestRtmpServer& server, QTcpSocket* socket);
    ~TestRtmpServerClient();

    void send(const rtmp::RtmpMessage& message);
    void sendCommand(quint32 streamId, const QString& name, double transactionId, const QVariant& object,
                     const QVariantList& args);
    void sendStatus(quint32 streamId, const QString& code, const QString& level, const QString& description);
    void drop(); // ends the connection at once, as a lost network would
    bool gone() const { return m_gone; }

private:
    void onReadyRead();
    void handle(const rtmp::RtmpMessage& m);
    void handleCommand(const rtmp::RtmpMessage& m, const rtmp::CommandMessage& c);
    void handleConnect(const rtmp::CommandMessage& c);
    void endStream(quint32 streamId);

    TestRtmpServer& m_server;
    QTcpSocket* m_socket;
    rtmp::RtmpSession m_session{rtmp::RtmpSession::Role::Server};
    quint32 m_nextStreamId = 1;
    std::map<quint32, QString> m_publishing; // stream id to name
    std::map<quint32, QString> m_playing;
    bool m_gone = false;
};

} // namespace rtmptest
