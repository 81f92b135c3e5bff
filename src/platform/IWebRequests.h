#pragma once
// GET and form-encoded POST. A request fails on the network when no HTTP response arrives
// (resolution, connection, TLS, reset, no answer within 30 s), when the status is not 2xx, or at
// once when the address is not absolute http or https. Exactly one of the two callbacks runs, on
// the event thread, never from inside send(); none runs after abort().
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>
#include <functional>

namespace platform {

using RequestId = std::uint64_t;

struct WebRequest {
    enum class Method { Get, Post };
    enum class Body { Keep, Discard }; // Discard: the body is dropped as it arrives
    Method method = Method::Get;
    QString url;                                 // query already encoded by the caller
    QList<QPair<QString, QString>> form;         // POST variables in order, sent url-encoded (UTF-8)
    Body body = Body::Keep;
};

struct WebReply {
    int status = 0;
    QByteArray body;
};

class IWebRequests {
public:
    virtual ~IWebRequests() = default;
    virtual RequestId send(const WebRequest& request, std::function<void(const WebReply&)> onReply,
                           std::function<void(const QString& error)> onNetworkFailure) = 0;
    virtual void abort(RequestId id) = 0;
};

} // namespace platform
