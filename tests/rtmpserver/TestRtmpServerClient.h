#pragma once
// One client of the test server: its socket, the protocol core in the server role, its streams.
// The client's connect argument may ask for the ways of a failing link:
//   "reject"     the connect is refused
//   "drop:<ms>"  the connection is cut that long after the connect
//   "silent"     once its Use is answered, the client gets nothing more, though it is still read
//   "stall[:<ms>]" once its publish has started, the client is no longer read (for good, or
//                that long), so what it sends backs up as on a link slower than its encoder;
//                it still gets a ping request every 200 ms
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
    void joined(); // a Use of this client has been answered
    bool gone() const { return m_gone; }

private:
    void onReadyRead();
    void handle(const rtmp::RtmpMessage& m);
    void handleCommand(const rtmp::RtmpMessage& m, const rtmp::CommandMessage& c);
    void handleConnect(const rtmp::CommandMessage& c);
    void endStream(quint32 streamId);
    void write();
    void stallReads(int ms);
    void resumeReads();

    TestRtmpServer& m_server;
    QTcpSocket* m_socket;
    rtmp::RtmpSession m_session{rtmp::RtmpSession::Role::Server};
    quint32 m_nextStreamId = 1;
    std::map<quint32, QString> m_publishing; // stream id to name
    std::map<quint32, QString> m_playing;
    bool m_gone = false;
    QString m_argument; // of the connect
    bool m_silent = false;
    bool m_stalled = false;
};

} // namespace rtmptest
