#include "RoleRelease.h"
#include "core/AppSettings.h"
#include "core/GLOB.h"
#include "core/ServiceReply.h"
#include "platform/Runtime.h"
#include <QUrl>
#include <memory>
#include <utility>

QString RoleRelease::address(Roles roles)
{
    const QString user = GLOB::UserID();
    if (user.isEmpty())
        return {};
    // The id comes from service replies: encoded as one path segment it cannot reach another
    // path or add a query.
    QString url = AppSettings::origin() + QStringLiteral("/interfaces/takeover/")
                  + QString::fromLatin1(QUrl::toPercentEncoding(user)) + QStringLiteral(".xml");
    switch (roles) {
    case Roles::HomeStation:
        url += QStringLiteral("?station=h");
        break;
    case Roles::Receiver:
        url += QStringLiteral("?station=r");
        break;
    case Roles::All:
        break;
    }
    return url;
}

bool RoleRelease::send(const QString& url, std::function<void(bool released)> done,
                       std::function<void()> onNetworkFailure)
{
    if (url.isEmpty())
        return false;
    platform::WebRequest request;
    request.method = platform::WebRequest::Method::Get;
    request.url = url;
    auto finish = std::make_shared<std::function<void(bool)>>(std::move(done));
    platform::rt().web().send(
        request,
        [finish](const platform::WebReply& reply) {
            if (!*finish)
                return;
            const ServiceReply parsed = ServiceReply::parse(reply.body);
            const bool ok = ServiceReply::childText(parsed.data(), QStringLiteral("status")) == QLatin1String("OK");
            auto fn = std::exchange(*finish, nullptr);
            fn(ok);
        },
        [finish, onNetworkFailure](const QString&) {
            auto fn = std::exchange(*finish, nullptr);
            if (onNetworkFailure)
                onNetworkFailure();
            else if (fn)
                fn(false);
        });
    return true;
}
