#include "VerificationCodeCreation.h"
#include "PendingRegistrationStore.h"
#include "RecoverPasswordResponse.h"
#include "core/RequestFailedNotice.h"
#include "core/AppSettings.h"
#include "core/GLOB.h"
#include "platform/Runtime.h"
#include <QUrl>

namespace {

using Query = QList<QPair<const char*, QString>>;

// Every value is encoded as a component, so that "&" or "+" in a name or an address reaches
// the service as typed and cannot add fields of its own.
QString withQuery(const QString& path, const Query& query)
{
    QString url = AppSettings::origin() + path;
    QChar separator = QLatin1Char('?');
    for (const auto& [key, value] : query) {
        url += separator + QLatin1String(key) + QLatin1Char('=')
               + QString::fromLatin1(QUrl::toPercentEncoding(value));
        separator = QLatin1Char('&');
    }
    return url;
}

platform::WebRequest get(const QString& url)
{
    platform::WebRequest request;
    request.method = platform::WebRequest::Method::Get;
    request.url = url;
    return request;
}

} // namespace

VerificationCodeCreation::State& VerificationCodeCreation::state()
{
    static State st;
    return st;
}

void VerificationCodeCreation::createVerificationCode()
{
    auto& random = platform::rt().random();
    QString code;
    for (int i = 0; i < 6; ++i)
        code += QChar(QLatin1Char('0').unicode() + random.below(10));
    PendingRegistrationStore::setVerificationCode(code);
}

void VerificationCodeCreation::send(platform::RequestId& slot, platform::WebRequest request,
                                    std::function<void(const QByteArray&)> onReply)
{
    auto& web = platform::rt().web();
    if (slot != 0)
        web.abort(slot);
    GLOB::showBusy();
    platform::RequestId* const where = &slot;
    auto id = std::make_shared<platform::RequestId>(0);
    *id = web.send(
        request,
        [where, id, onReply](const platform::WebReply& reply) {
            if (*where == *id)
                *where = 0;
            GLOB::hideBusy();
            onReply(reply.body);
        },
        [where, id](const QString&) {
            if (*where == *id)
                *where = 0;
            GLOB::hideBusy();
            RequestFailedNotice::show();
        });
    slot = *id;
}

void VerificationCodeCreation::sendCode(std::function<void()> onReply)
{
    const QString url = withQuery(QStringLiteral("/validierung/verify.php"),
                                  {{"secret", AppSettings::mailSecret()},
                                   {"email", userEmail},
                                   {"user", userName},
                                   {"lang", GLOB::getLanguage()},
                                   {"code", PendingRegistrationStore::verificationCode()}});
    send(state().codeMail, get(url), [onReply](const QByteArray& body) {
        emailData = ServiceReply::parse(body);
        if (onReply)
            onReply();
    });
}

bool VerificationCodeCreation::codeMailSent()
{
    return emailData && ServiceReply::childText(emailData->root(), QStringLiteral("status")) == QLatin1String("OK");
}

void VerificationCodeCreation::checkUserEmail(std::function<void()> onNotFound)
{
    platform::WebRequest request;
    request.method = platform::WebRequest::Method::Post;
    request.url = withQuery(QStringLiteral("/interfaces/recoverpwd.xml"), {{"userid", userEmail}});
    send(state().check, std::move(request), [onNotFound](const QByteArray& body) {
        const RecoverPasswordResponse r = RecoverPasswordResponse::parse(body);
        emailOfUserNotExisting = r.isNotFound();
        if (r.isNotFound()) {
            if (onNotFound)
                onNotFound();
            return;
        }
        // Only a found account means "registered already"; an error page or an unknown
        // answer is no reason to tell the user the address is taken.
        if (!r.isFound())
            return;
        platform::AlertRequest request;
        request.title = QStringLiteral("Info");
        request.message = emailExistsAlert;
        request.theme = platform::DialogTheme::DeviceLight;
        request.options.append({QStringLiteral("OK"), platform::OptionStyle::Cancel, 1});
        state().existsAlert = platform::rt().dialogs().createAlert(request);
        if (state().existsAlert)
            state().existsAlert->show();
    });
}

void VerificationCodeCreation::sendUserData()
{
    const QString url = withQuery(QStringLiteral("/validierung/userdata.php"),
                                  {{"secret", AppSettings::mailSecret()},
                                   {"email", userEmail},
                                   {"lang", GLOB::getLanguage()},
                                   {"user", userName},
                                   {"user_email", userEmail},
                                   {"password", userPass},
                                   {"pettype", userPetType},
                                   {"petrace", userPetRace},
                                   {"petname", userPetName},
                                   {"petage", userPetAge}});
    send(state().dataMail, get(url), [](const QByteArray& body) { userData = ServiceReply::parse(body); });
}

void VerificationCodeCreation::reset()
{
    if (platform::installed()) {
        auto& web = platform::rt().web();
        for (platform::RequestId id : {state().codeMail, state().check, state().dataMail})
            if (id != 0)
                web.abort(id);
    }
    state().existsAlert.reset();
    state() = State{};
    for (QString* text : {&userName, &userPass, &userEmail, &userPetType, &userPetRace, &userPetName, &userPetAge})
        *text = QStringLiteral("");
    emailData.reset();
    userData.reset();
    emailOfUserNotExisting = false;
    emailExistsAlert = QStringLiteral("");
}
