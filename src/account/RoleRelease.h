#pragma once
// Frees station roles of the account on the web service, so that a device that stopped without
// logging out can be replaced. The request names the account only.
#include <QString>
#include <functional>

class RoleRelease {
public:
    RoleRelease() = delete;

    enum class Roles { HomeStation, Receiver, All };

    // The release address for the stored account id; a null QString when there is no account
    // id to name, in which case nothing may be sent.
    static QString address(Roles roles);

    // Sends the GET to `url`. `done` runs once: true when the service confirmed the release,
    // false for any other reply, and for a network failure unless `onNetworkFailure` is given,
    // which then runs instead. Returns false, without sending and without calling either, when
    // `url` is null or empty.
    static bool send(const QString& url, std::function<void(bool released)> done = {},
                     std::function<void()> onNetworkFailure = {});
};
