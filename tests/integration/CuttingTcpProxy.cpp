/*
 * Relays TCP bytes both ways between clients on a loopback port and one target, and can break all
 * open connections on demand. Each accepted client is paired in a Link with its own socket to the
 * target, and m_links owns the links. A disconnect or error on either side queues drop() for that
 * link's id, while cut() drops the links at once. The server keeps listening after a cut, so
 * clients can connect again.
 */
#include "CuttingTcpProxy.h"
#include <QMetaObject>
#include <algorithm>

CuttingTcpProxy::CuttingTcpProxy(QString targetHost, quint16 targetPort)
    : m_host(std::move(targetHost)), m_port(targetPort)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = m_server.nextPendingConnection())
            accept(s);
    });
}

CuttingTcpProxy::~CuttingTcpProxy() { cut(); }

bool CuttingTcpProxy::listen() { return m_server.listen(QHostAddress::LocalHost, 0); }

void CuttingTcpProxy::accept(QTcpSocket* client)
{
    auto link = std::make_unique<Link>();
    link->client.reset(client);
    // A pending connection is a child of m_server; the link owns it now, and two owners would
    // delete it twice.
    client->setParent(nullptr);
    link->server = std::make_unique<QTcpSocket>();
    Link* l = link.get();
    // Queued drops carry the id, not the pointer: when both sides report an end, the second drop
    // finds nothing and returns.
    const int id = link->id = ++m_made;
    // What the client sends before the server side is up waits in the client socket.
    const auto pump = [](QTcpSocket* from, QTcpSocket* to) {
        if (to->state() == QAbstractSocket::ConnectedState)
            to->write(from->readAll());
    };
    connect(l->client.get(), &QTcpSocket::readyRead, this, [l, pump] { pump(l->client.get(), l->server.get()); });
    connect(l->server.get(), &QTcpSocket::readyRead, this, [l, pump] { pump(l->server.get(), l->client.get()); });
    connect(l->server.get(), &QTcpSocket::connected, this, [l, pump] { pump(l->client.get(), l->server.get()); });
    // One side gone ends the link; queued, since the socket that tells it is still in its call.
    for (QTcpSocket* s : {l->client.get(), l->server.get()}) {
        connect(s, &QTcpSocket::disconnected, this, [this, id] {
            QMetaObject::invokeMethod(this, [this, id] { drop(id); }, Qt::QueuedConnection);
        });
        connect(s, &QTcpSocket::errorOccurred, this, [this, id] {
            QMetaObject::invokeMethod(this, [this, id] { drop(id); }, Qt::QueuedConnection);
        });
    }
    m_links.push_back(std::move(link));
    l->server->connectToHost(m_host, m_port);
}

void CuttingTcpProxy::drop(int id)
{
    const auto it = std::find_if(m_links.begin(), m_links.end(), [id](const auto& l) { return l->id == id; });
    if (it == m_links.end())
        return;
    std::unique_ptr<Link> gone = std::move(*it);
    m_links.erase(it);
    for (QTcpSocket* s : {gone->client.get(), gone->server.get()}) {
        // Disconnecting first keeps abort() from signalling back into this object about a link
        // already removed.
        s->disconnect(this);
        s->abort();
    }
}

int CuttingTcpProxy::cut()
{
    // The ids are copied first because drop() erases from m_links, which would invalidate a loop
    // over it.
    std::vector<int> open;
    for (const auto& l : m_links)
        open.push_back(l->id);
    for (int id : open)
        drop(id);
    return int(open.size());
}
