#pragma once
// GET and form-encoded POST. A request fails on the network when no HTTP response arrives
// (resolution, connection, TLS, reset, no answer within 30 s), when the status is not 2xx, when
// its body grows past the request's cap, or at once when the address is not absolute http or
// https. Exactly one of the two callbacks runs, on the event thread, never from inside send();
// none runs after abort().
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>
#include <functional>

namespace platform {

using RequestId = std::uint64_t;

// Replies come from outside and are held in memory, so each kind has a ceiling.
inline constexpr std::int64_t kXmlReplyCap = 2 * 1024 * 1024;
inline constexpr std::int64_t kPictureReplyCap = 20 * 1024 * 1024;
inline constexpr std::int64_t kVideoReplyCap = 128 * 1024 * 1024;

struct WebRequest {
    enum class Method { Get, Post };
    enum class Body { Keep, Discard }; // Discard: the body is dropped as it arrives
    Method method = Method::Get;
    QString url;                                 // query already encoded by the caller
    QList<QPair<QString, QString>> form;         // POST variables in order, sent url-encoded (UTF-8)
    Body body = Body::Keep;
    // Body bytes past which the request is aborted and fails on the network (discarded bytes count).
    std::int64_t maxBytes = kXmlReplyCap;
    // When set, the body is handed over slice by slice as it arrives and the reply's body is empty.
    std::function<void(const QByteArray& slice)> onData;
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
