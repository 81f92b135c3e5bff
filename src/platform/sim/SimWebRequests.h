#pragma once
#include "platform/IWebRequests.h"
#include "platform/Signal.h"
#include <QHash>
#include <QStringList>
#include <deque>
#include <optional>
#include <unordered_map>

namespace platform {

class SimScheduler;

// The simulated web service. Every request with an http or https address is recorded and stays
// pending until the test answers it, fails it or the application aborts it. When the test answers
// or fails a request, its callback runs at once, inside that call (never inside send()). A reply
// with a status outside 2xx, or with a body past the request's cap, reaches the application as a
// network failure; a streamed request gets the whole body as one slice. An address that is not
// absolute http or https is not recorded: it fails at the next turn of the event loop.
class SimWebRequests : public IWebRequests {
public:
    enum class State { Pending, Answered, Failed, Aborted };

    struct Request {
        RequestId id = 0;                // what send() returned
        WebRequest request;              // method, URL, form variables in order, body mode
        State state = State::Pending;
        int status = 0;  // the status the test answered with, 0 otherwise
        QString error;   // the failure the test gave, "" otherwise

        bool isPost() const { return request.method == WebRequest::Method::Post; }
        const QString& url() const { return request.url; }
        QString path() const;                             // the URL's path, without query
        QString query(const QString& name) const;         // a decoded query value; null when absent
        std::optional<QString> form(const QString& name) const; // the first form variable of that name
        QStringList formNames() const;                    // the form variables' names in order
    };

    explicit SimWebRequests(SimScheduler& scheduler);

    RequestId send(const WebRequest& request, std::function<void(const WebReply&)> onReply,
                   std::function<void(const QString& error)> onNetworkFailure) override;
    void abort(RequestId id) override;

    // Every recorded request in the order sent (references stay valid for the runtime's life).
    const std::deque<Request>& all() const { return m_requests; }
    // The pending requests in the order sent.
    std::vector<const Request*> pending() const;
    // The first pending request whose path is `path` (any path when empty); null when none.
    const Request* next(const QString& path = {}) const;
    // A recorded request by id; null when unknown.
    const Request* find(RequestId id) const;
    // How many requests were sent to `path`, whatever their state.
    int count(const QString& path) const;
    // Answers a pending request (status 200 unless given); false when it is not pending.
    bool answer(RequestId id, const QByteArray& body, int status = 200);
    // Answers the first pending request to `path`; false when there is none.
    bool answerNext(const QString& path, const QByteArray& body, int status = 200);
    // Fails a pending request on the network; false when it is not pending.
    bool fail(RequestId id, const QString& error = QStringLiteral("Connection refused"));
    // From now on every request to `path` is answered with this reply at the next event-loop turn.
    void respondTo(const QString& path, const QByteArray& body, int status = 200);
    // Removes every automatic reply.
    void clearResponders() { m_responders.clear(); }
    // The addresses refused at once because they were not absolute http or https.
    const QStringList& rejected() const { return m_rejected; }
    // Fired inside send() once a request is recorded, so a test sees what else had happened by then.
    Signal<const Request&> sent;

private:
    struct Callbacks {
        std::function<void(const WebReply&)> onReply;
        std::function<void(const QString&)> onFailure;
    };
    struct Responder {
        int status;
        QByteArray body;
    };
    Request* findMutable(RequestId id);
    Callbacks take(RequestId id);

    SimScheduler& m_scheduler;
    RequestId m_nextId = 0;
    std::deque<Request> m_requests;
    std::unordered_map<RequestId, Callbacks> m_callbacks;
    std::unordered_map<RequestId, std::uint64_t> m_rejections; // request id -> timer
    QHash<QString, Responder> m_responders;
    QStringList m_rejected;
};

} // namespace platform
