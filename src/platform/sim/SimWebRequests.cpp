/*
 * Plays the server for the requests the application sends. send() gives each request an id and
 * keeps the request in a deque and its callbacks in a map under that id. answer() and fail()
 * settle a pending request by changing its state, taking its callbacks out and then running one of
 * them, while abort() drops them unheard. Automatic replies go through answer() as well, from a
 * timer.
 */
#include "SimWebRequests.h"
#include "SimScheduler.h"
#include <QUrl>
#include <QUrlQuery>

namespace platform {
namespace {
bool isWebAddress(const QString& url)
{
    // An address such as "/login" has no scheme and is refused.
    const QUrl u(url, QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    return u.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !u.host().isEmpty();
}
} // namespace

QString SimWebRequests::Request::path() const { return QUrl(request.url).path(); }

QString SimWebRequests::Request::query(const QString& name) const
{
    // The query is split while still encoded, so "a=x%26y" gives "x&y" for a instead of breaking
    // at the ampersand.
    const QUrlQuery q(QUrl(request.url).query(QUrl::FullyEncoded));
    if (!q.hasQueryItem(name))
        return {};
    return q.queryItemValue(name, QUrl::FullyDecoded);
}

std::optional<QString> SimWebRequests::Request::form(const QString& name) const
{
    for (const auto& [key, value] : request.form)
        if (key == name)
            return value;
    return std::nullopt;
}

QStringList SimWebRequests::Request::formNames() const
{
    QStringList names;
    for (const auto& pair : request.form)
        names << pair.first;
    return names;
}

SimWebRequests::SimWebRequests(SimScheduler& scheduler)
    : m_scheduler(scheduler)
{
}

RequestId SimWebRequests::send(const WebRequest& request, std::function<void(const WebReply&)> onReply,
                               std::function<void(const QString& error)> onNetworkFailure)
{
    const RequestId id = ++m_nextId;
    if (!isWebAddress(request.url)) {
        m_rejected << request.url;
        const auto timer = m_scheduler.singleShot(0, [this, id, fail = std::move(onNetworkFailure)] {
            // Forgotten before the callback runs, so an abort() from inside it finds no timer to
            // cancel.
            m_rejections.erase(id);
            if (fail)
                fail(QStringLiteral("Protocol is unknown"));
        });
        m_rejections.emplace(id, timer);
        return id;
    }
    Request r;
    r.id = id;
    r.request = request;
    m_requests.push_back(r);
    m_callbacks.emplace(id, Callbacks{std::move(onReply), std::move(onNetworkFailure)});
    sent.fire(m_requests.back());
    // Looked up after sent has fired, so a listener that calls respondTo() there still reaches
    // this request.
    const auto responder = m_responders.constFind(r.path());
    if (responder != m_responders.constEnd()) {
        // The copy keeps this reply even if the responders change before the timer runs; if the
        // request was aborted by then, answer() just returns false.
        const Responder reply = *responder;
        m_scheduler.singleShot(0, [this, id, reply] { answer(id, reply.body, reply.status); });
    }
    return id;
}

void SimWebRequests::abort(RequestId id)
{
    // An id is either a waiting rejection or a recorded request. Cancelling the timer keeps the
    // failure callback from running.
    if (auto rejection = m_rejections.find(id); rejection != m_rejections.end()) {
        m_scheduler.cancel(rejection->second);
        m_rejections.erase(rejection);
        return;
    }
    Request* r = findMutable(id);
    if (!r || r->state != State::Pending)
        return;
    r->state = State::Aborted;
    m_callbacks.erase(id);
}

std::vector<const SimWebRequests::Request*> SimWebRequests::pending() const
{
    std::vector<const Request*> out;
    for (const auto& r : m_requests)
        if (r.state == State::Pending)
            out.push_back(&r);
    return out;
}

const SimWebRequests::Request* SimWebRequests::next(const QString& path) const
{
    for (const auto& r : m_requests)
        if (r.state == State::Pending && (path.isEmpty() || r.path() == path))
            return &r;
    return nullptr;
}

const SimWebRequests::Request* SimWebRequests::find(RequestId id) const
{
    return const_cast<SimWebRequests*>(this)->findMutable(id);
}

SimWebRequests::Request* SimWebRequests::findMutable(RequestId id)
{
    // Ids grow with the deque, but rejected addresses take ids too, so search.
    for (auto& r : m_requests)
        if (r.id == id)
            return &r;
    return nullptr;
}

int SimWebRequests::count(const QString& path) const
{
    int n = 0;
    for (const auto& r : m_requests)
        n += r.path() == path ? 1 : 0;
    return n;
}

// Moves the callbacks out of the map, so they run at most once; an unknown id gives empty ones.
SimWebRequests::Callbacks SimWebRequests::take(RequestId id)
{
    Callbacks cb;
    if (auto it = m_callbacks.find(id); it != m_callbacks.end()) {
        cb = std::move(it->second);
        m_callbacks.erase(it);
    }
    return cb;
}

bool SimWebRequests::answer(RequestId id, const QByteArray& body, int status)
{
    Request* r = findMutable(id);
    if (!r || r->state != State::Pending)
        return false;
    const bool discard = r->request.body == WebRequest::Body::Discard;
    const auto onData = r->request.onData;
    // A body of exactly maxBytes still passes, and the cap holds for discarded bodies too.
    const bool tooLarge = body.size() > r->request.maxBytes;
    const bool streamed = onData && !discard && !tooLarge && status >= 200 && status <= 299;
    if (streamed && !body.isEmpty()) {
        onData(body); // still pending: its receiver may abort it from inside
        r = findMutable(id);
        // The receiver has had the data, so this counts as answered although no reply callback
        // follows.
        if (r->state != State::Pending)
            return true;
    }
    r->state = State::Answered;
    r->status = status;
    Callbacks cb = take(id); // the request is settled before any callback can send or abort
    // The status is judged before the size: an oversized body with status 404 fails as "HTTP
    // status 404".
    if (status < 200 || status > 299) {
        if (cb.onFailure)
            cb.onFailure(QStringLiteral("HTTP status %1").arg(status));
    } else if (tooLarge) {
        if (cb.onFailure)
            cb.onFailure(QStringLiteral("reply too large"));
    } else if (cb.onReply) {
        // A streamed body already went to onData, so the reply carries an empty one.
        cb.onReply(WebReply{status, discard || streamed ? QByteArray() : body});
    }
    return true;
}

bool SimWebRequests::answerNext(const QString& path, const QByteArray& body, int status)
{
    const Request* r = next(path);
    return r && answer(r->id, body, status);
}

bool SimWebRequests::fail(RequestId id, const QString& error)
{
    Request* r = findMutable(id);
    if (!r || r->state != State::Pending)
        return false;
    // Settled first, so answering or failing it again from the callback returns false.
    r->state = State::Failed;
    r->error = error;
    Callbacks cb = take(id);
    if (cb.onFailure)
        cb.onFailure(error);
    return true;
}

void SimWebRequests::respondTo(const QString& path, const QByteArray& body, int status)
{
    // Replaces an earlier reply for the same path. Requests already sent are not affected, since
    // send() does the lookup.
    m_responders.insert(path, Responder{status, body});
}

} // namespace platform
