/*
 * Answers HTTP requests over TLS from the test's own event loop, which must run for anything to be
 * served. Each socket's bytes are gathered until a whole request is in; the request is recorded,
 * and the handler then chooses its answer. That answer goes out complete, cut short or without
 * end, or the request stays unanswered but still listed.
 */
#include "TestHttpsServer.h"
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>

namespace {
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TestHttpsServer::TestHttpsServer(const QString& certificatePem, const QString& keyPem)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(readAll(certificatePem), QSsl::Pem));
    // The key is read as an elliptic-curve key, the kind that makeLoopbackCertificate produces.
    tls.setPrivateKey(QSslKey(readAll(keyPem), QSsl::Ec, QSsl::Pem));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(tls);
    m_handler = [](const Request&) { return Response{200, "ok", {}}; };
    connect(&m_server, &QSslServer::pendingConnectionAvailable, this, [this] {
        // One signal may stand for several waiting connections, so the queue is drained each time.
        while (m_server.hasPendingConnections())
            if (auto* socket = qobject_cast<QSslSocket*>(m_server.nextPendingConnection()))
                serve(socket);
    });
}

// Port 0 lets the system pick a free port, so port() and origin() are of use only after this
// succeeds.
bool TestHttpsServer::listen() { return m_server.listen(QHostAddress::LocalHost, 0); }

QString TestHttpsServer::origin() const { return QStringLiteral("https://127.0.0.1:%1").arg(port()); }

void TestHttpsServer::serve(QSslSocket* socket)
{
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    // Shared because connect() below stores a copy of the lambda while the direct call uses the
    // local one; both must add to the same bytes.
    auto buffer = std::make_shared<QByteArray>();
    auto onData = [this, socket, buffer] {
        *buffer += socket->readAll();
        const int end = buffer->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        Request request;
        // Splitting at the line feed leaves a carriage return on the lines, which trimmed()
        // removes. "GET /a?b=1 HTTP/1.1" gives the method GET and the target /a?b=1.
        const QList<QByteArray> lines = buffer->left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        const int length = request.headers.value("content-length", "0").toInt();
        // With the blank line found at offset 100 and a content length of 20, the request is whole
        // at 124 bytes. Until then the next readyRead tries again from the start.
        if (buffer->size() < end + 4 + length)
            return;
        request.body = buffer->mid(end + 4, length);
        buffer->clear();
        m_requests << request;
        const std::optional<Response> response = m_handler(request);
        if (!response)
            return;
        QByteArray out = "HTTP/1.1 " + QByteArray::number(response->status) + " Test\r\n";
        for (const auto& [name, value] : response->headers)
            out += name + ": " + value + "\r\n";
        if (response->endless) {
            socket->write(out + "Connection: close\r\n\r\n");
            const QByteArray slice = response->body;
            // Topped up as the client reads, so that the sent count follows what it took.
            auto more = [this, socket, slice] {
                // Keeps about four slices queued: with a 1000-byte body, writing stops once 4000
                // bytes wait. An empty body never enters the loop, since 0 is not less than 0.
                while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * slice.size()) {
                    socket->write(slice);
                    m_endlessBytes += slice.size();
                }
            };
            connect(socket, &QSslSocket::encryptedBytesWritten, this, more);
            more();
            return;
        }
        // Declaring 10 bytes for a body of 4 leaves the client waiting for 6 more, as the socket
        // is not closed here. The default of -1 never takes this branch.
        if (response->declaredLength > response->body.size()) {
            socket->write(out + "Content-Length: " + QByteArray::number(response->declaredLength) + "\r\n\r\n"
                          + response->body);
            return;
        }
        out += "Content-Length: " + QByteArray::number(response->body.size()) + "\r\nConnection: close\r\n\r\n";
        out += response->body;
        socket->write(out);
        // Qt closes the socket only after the queued bytes have been written, so the answer is not
        // cut off.
        socket->disconnectFromHost();
    };
    connect(socket, &QSslSocket::readyRead, this, onData);
    // Data that arrived before the connection to readyRead was made may raise no further signal,
    // so it is handled now.
    if (socket->bytesAvailable() > 0)
        onData();
}

bool TestHttpsServer::makeLoopbackCertificate(const QString& certificatePem, const QString& keyPem)
{
    const QStringList args{"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                           "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                           "subjectAltName=IP:127.0.0.1", "-keyout", keyPem, "-out", certificatePem};
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), args);
    return openssl.waitForFinished(10000) && openssl.exitCode() == 0;
}
