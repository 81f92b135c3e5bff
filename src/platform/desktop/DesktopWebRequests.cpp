/*
 * Sends GET and form POST requests through one QNetworkAccessManager and reports their outcome
 * through callbacks. send() files an entry in m_pending under a new id, and the signal handlers
 * look it up by that id, since it may have gone meanwhile. Arriving bytes pass through arrived(),
 * which holds them to the cap and then skips, streams or leaves them; finished() takes the entry
 * out and calls back. A refused address or an oversized reply is reported through failLater() and
 * the scheduler instead. abort() drops the entry without calling either callback.
 */
#include "DesktopWebRequests.h"
#include "DesktopTls.h"
#include "platform/IScheduler.h"
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QUrl>

namespace platform {
namespace {

QString describe(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError: return QStringLiteral("connection refused");
    case QNetworkReply::RemoteHostClosedError: return QStringLiteral("connection closed");
    case QNetworkReply::HostNotFoundError: return QStringLiteral("host not found");
    case QNetworkReply::TimeoutError:
    // The transfer timeout ends a reply as cancelled. Our own aborts disconnect the reply first,
    // so they do not end up here.
    case QNetworkReply::OperationCanceledError: return QStringLiteral("no answer in time");
    case QNetworkReply::SslHandshakeFailedError: return QStringLiteral("secure connection failed");
    case QNetworkReply::InsecureRedirectError: return QStringLiteral("redirect to an insecure address refused");
    case QNetworkReply::TooManyRedirectsError: return QStringLiteral("too many redirects");
    default: return QStringLiteral("network error %1").arg(static_cast<int>(error));
    }
}

} // namespace

DesktopWebRequests::DesktopWebRequests(IScheduler& scheduler)
    : m_scheduler(scheduler)
    , m_tlsWarmUp()
    , m_manager(new QNetworkAccessManager(this))
    , m_tls(desktopTlsConfiguration())
{
}

DesktopWebRequests::~DesktopWebRequests()
{
    // abort() erases the entry it is given, so the loop ends. It also cancels waiting failure
    // timers, whose callbacks hold this object's pointer.
    while (!m_pending.empty())
        abort(m_pending.begin()->first);
}

bool DesktopWebRequests::isWebAddress(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !parsed.host().isEmpty();
}

QByteArray DesktopWebRequests::formBody(const QList<QPair<QString, QString>>& form)
{
    QByteArray body;
    for (const auto& [name, value] : form) {
        if (!body.isEmpty())
            body += '&';
        // Names and values are encoded before joining, so their own separators cannot split a
        // field: the pair "a b", "1&2" becomes a%20b=1%262.
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

RequestId DesktopWebRequests::send(const WebRequest& request, std::function<void(const WebReply&)> onReply,
                                   std::function<void(const QString& error)> onNetworkFailure)
{
    // Ids start at 1 and are not reused while the object lives.
    const RequestId id = ++m_next;
    // The reference stays valid when other requests are added, as std::map does not move its
    // entries.
    Pending& pending = m_pending[id];
    pending.onReply = std::move(onReply);
    pending.onFailure = std::move(onNetworkFailure);

    if (!isWebAddress(request.url)) {
        // Reported from the scheduler, so that the caller has the id before its failure callback
        // runs.
        failLater(id, QStringLiteral("not an http or https address"));
        return id;
    }

    QNetworkRequest http(QUrl(request.url, QUrl::StrictMode));
    http.setTransferTimeout(kTimeoutMs);
    // Redirects are followed, but never from https down to http.
    http.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (m_tls)
        http.setSslConfiguration(*m_tls);

    QNetworkReply* reply = nullptr;
    if (request.method == WebRequest::Method::Post) {
        http.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded; charset=UTF-8"));
        reply = m_manager->post(http, formBody(request.form));
    } else {
        reply = m_manager->get(http);
    }
    pending.reply = reply;
    pending.onData = request.onData;
    pending.discard = request.body == WebRequest::Body::Discard;
    pending.cap = request.maxBytes;
    // Checked as the bytes arrive, not once the body is whole: a hostile reply must not get the
    // chance to fill memory first. The progress signal is throttled, so every arrival counts too,
    // and a kept body may not buffer much past its cap. A declared length past the cap ends the
    // request before any body.
    if (!pending.discard && !pending.onData)
        reply->setReadBufferSize(pending.cap + 1);
    connect(reply, &QNetworkReply::downloadProgress, this, [this, id](qint64 received, qint64 total) {
        auto it = m_pending.find(id);
        if (it != m_pending.end() && (received > it->second.cap || total > it->second.cap))
            tooLarge(id);
    });
    connect(reply, &QIODevice::readyRead, this, [this, id] { arrived(id); });
    connect(reply, &QNetworkReply::finished, this, [this, id] { finished(id); });
    return id;
}

void DesktopWebRequests::arrived(RequestId id)
{
    auto it = m_pending.find(id);
    if (it == m_pending.end() || !it->second.reply)
        return;
    Pending& pending = it->second;
    QNetworkReply* reply = pending.reply;
    // A kept body is not read until the end, so taken stays 0 and bytesAvailable() is all that has
    // come; for the other two, taken holds what was already removed. With a cap of 1000, 900 taken
    // and 101 waiting end the request before the receiver sees those 101.
    if (pending.taken + reply->bytesAvailable() > pending.cap) {
        tooLarge(id);
        return;
    }
    if (pending.discard)
        pending.taken += reply->skip(reply->bytesAvailable());
    else if (pending.onData)
        deliver(id);
}

void DesktopWebRequests::deliver(RequestId id)
{
    auto it = m_pending.find(id);
    if (it == m_pending.end() || !it->second.reply || !it->second.onData || it->second.discard)
        return;
    QNetworkReply* reply = it->second.reply;
    const auto onData = it->second.onData; // the receiver may abort the request from inside
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray slice = reply->readAll();
    // Counted before the receiver is called, because an abort from inside it erases the entry.
    it->second.taken += slice.size();
    // The body of a refusal is no part of what was asked for.
    if (!slice.isEmpty() && status >= 200 && status < 300)
        onData(slice);
}

void DesktopWebRequests::tooLarge(RequestId id)
{
    auto it = m_pending.find(id);
    if (it == m_pending.end() || !it->second.reply)
        return;
    QNetworkReply* reply = it->second.reply;
    // A null reply tells arrived(), deliver() and finished() that the transfer is over, while the
    // entry stays to carry the failure callback and to let abort() cancel it.
    it->second.reply = nullptr;
    // Must come before abort(), which emits finished and would run finished() for this id from in
    // here.
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
    failLater(id, QStringLiteral("reply too large"));
}

void DesktopWebRequests::failLater(RequestId id, QString error)
{
    m_pending[id].failTimer = m_scheduler.singleShot(0, [this, id, error] {
        auto it = m_pending.find(id);
        if (it == m_pending.end())
            return;
        // Moved out and the entry erased before the call, so the callback may send or abort
        // requests without touching an entry in use.
        auto onFailure = std::move(it->second.onFailure);
        m_pending.erase(it);
        if (onFailure)
            onFailure(error);
    });
}

void DesktopWebRequests::finished(RequestId id)
{
    // The last bytes count against the cap too, and what is left of a streamed body goes first.
    // Either may end the request: past the cap, or aborted by the body's receiver.
    arrived(id);
    auto it = m_pending.find(id);
    if (it == m_pending.end() || !it->second.reply)
        return;
    // The entry leaves the map before a callback runs; an abort() of this id from inside the
    // callback then finds nothing.
    Pending pending = std::move(it->second);
    m_pending.erase(it);
    QNetworkReply* reply = pending.reply;
    if (!reply)
        return;
    reply->deleteLater();

    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
    if (status >= 200 && status < 300 && reply->error() == QNetworkReply::NoError) {
        // A streamed body has already gone out in slices and a discarded one was skipped, so only
        // a kept body has content here.
        WebReply answer{status, pending.onData ? QByteArray() : reply->readAll()};
        if (pending.onReply)
            pending.onReply(answer);
        return;
    }
    // A 404 gives "HTTP status 404"; a 200 whose connection broke midway, or no status at all, is
    // described by the network error.
    const QString error = status > 0 && (status < 200 || status >= 300) ? QStringLiteral("HTTP status %1").arg(status)
                                                                         : describe(reply->error());
    if (pending.onFailure)
        pending.onFailure(error);
}

void DesktopWebRequests::abort(RequestId id)
{
    auto it = m_pending.find(id);
    if (it == m_pending.end())
        return;
    Pending pending = std::move(it->second);
    m_pending.erase(it);
    // Zero means that no failure is waiting to be delivered.
    if (pending.failTimer)
        m_scheduler.cancel(pending.failTimer);
    if (QNetworkReply* reply = pending.reply) {
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
}

} // namespace platform
