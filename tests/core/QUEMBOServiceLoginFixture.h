#pragma once
// The web-service client's session: the paths its requests go to, and a first login answered
// with a given reply.
#include "ServiceFixture.h"
#include <optional>

const QString kInit = QStringLiteral("/interfaces/init.xml");
const QString kRegister = QStringLiteral("/interfaces/registerUser.xml");
const QString kLogout = QStringLiteral("/interfaces/logout.xml");

class QUEMBOServiceLoginTest : public ServiceFixture {
protected:
    const platform::SimWebRequests::Request* last() { return web().all().empty() ? nullptr : &web().all().back(); }

    // Logs in with the given reply and returns what the completion got (nullopt: not called).
    std::optional<QString> login(const QByteArray& reply, const QString& user = QStringLiteral("rex"),
                                 const QString& pass = QStringLiteral("secret-pw"))
    {
        std::optional<QString> got;
        ser().firstLogIn(user, pass, [&got](const QString& r) { got = r; });
        web().answerNext(kLogin, reply);
        return got;
    }
};
