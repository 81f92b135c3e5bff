#pragma once
// A TCP relay on 127.0.0.1 between a client and a server, which a test can cut: every link that
// passes through it is then reset at once, both ways, as a network that goes away would do.
// Links made afterwards pass again. Runs on the test's event loop.
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>
#include <vector>

class CuttingTcpProxy : public QObject {
public:
    CuttingTcpProxy(QString targetHost, quint16 targetPort);
    ~CuttingTcpProxy() override;
    bool listen(); // a free port
    quint16 port() const { return m_server.serverPort(); }
    // Resets every link open now; the number cut.
    int cut();
    int links() const { return int(m_links.size()); }
    int linksMade() const { return m_made; }

private:
    struct Link {
        int id;
        std::unique_ptr<QTcpSocket> client;
        std::unique_ptr<QTcpSocket> server;
    };
    void accept(QTcpSocket* client);
    void drop(int id);

    QString m_host;
    quint16 m_port;
    QTcpServer m_server;
    std::vector<std::unique_ptr<Link>> m_links;
    int m_made = 0;
};
