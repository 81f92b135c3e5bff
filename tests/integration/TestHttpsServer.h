#pragma once
// A small HTTPS/1.1 server on 127.0.0.1 for the web-request tests: one request per connection,
// answered by a handler that the test gives.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSslServer>
#include <QString>
#include <functional>
#include <optional>

class TestHttpsServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray target; // path and query
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };
    struct Response {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        // Without a length, `body` sent again and again until the client goes away.
        bool endless = false;
        // Past the body's size: that length is declared, `body` sent and the rest held back.
        qint64 declaredLength = -1;
    };
    // No value: the request is held unanswered.
    using Handler = std::function<std::optional<Response>(const Request&)>;

    TestHttpsServer(const QString& certificatePem, const QString& keyPem);
    // Makes a self-signed certificate for 127.0.0.1 and its key with openssl; false if it could not.
    static bool makeLoopbackCertificate(const QString& certificatePem, const QString& keyPem);
    bool listen();
    quint16 port() const { return m_server.serverPort(); }
    QString origin() const;
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    const QList<Request>& requests() const { return m_requests; }
    // Body bytes written by endless responses so far.
    qint64 endlessBytesSent() const { return m_endlessBytes; }

private:
    void serve(QSslSocket* socket);

    QSslServer m_server;
    Handler m_handler;
    QList<Request> m_requests;
    qint64 m_endlessBytes = 0;
};
