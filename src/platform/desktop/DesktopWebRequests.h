#pragma once
#include "DesktopTlsWarmUp.h"
#include "platform/IWebRequests.h"
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <map>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace platform {

class IScheduler;

// GET and form-encoded POST over QNetworkAccessManager, with TLS verification on. The file named
// by TAVRIX_CA_FILE, when set, adds trusted certificates (a local test service). Failure texts
// never carry the address or the body: the queries hold passwords. A body past the request's cap
// is aborted from the progress signal, as it arrives.
class DesktopWebRequests : public QObject, public IWebRequests {
    Q_OBJECT
public:
    explicit DesktopWebRequests(IScheduler& scheduler);
    ~DesktopWebRequests() override;

    RequestId send(const WebRequest& request, std::function<void(const WebReply&)> onReply,
                   std::function<void(const QString& error)> onNetworkFailure) override;
    void abort(RequestId id) override;

    static constexpr int kTimeoutMs = 30000;
    static QByteArray formBody(const QList<QPair<QString, QString>>& form);
    static bool isWebAddress(const QString& url);

private:
    struct Pending {
        QPointer<QNetworkReply> reply;
        std::uint64_t failTimer = 0;
        std::function<void(const WebReply&)> onReply;
        std::function<void(const QString&)> onFailure;
        std::function<void(const QByteArray&)> onData;
        bool discard = false;
        std::int64_t cap = 0;
        std::int64_t taken = 0; // body bytes already read out of the reply
    };

    void finished(RequestId id);
    void arrived(RequestId id);
    void deliver(RequestId id);
    void tooLarge(RequestId id);
    void failLater(RequestId id, QString error);

    IScheduler& m_scheduler;
    DesktopTlsWarmUp m_tlsWarmUp;
    QNetworkAccessManager* m_manager;
    std::optional<QSslConfiguration> m_tls;
    RequestId m_next = 0;
    std::map<RequestId, Pending> m_pending;
};

} // namespace platform
