#include "PasswordReset.h"
#include "RecoverPasswordResponse.h"
#include "core/RequestFailedNotice.h"
#include "core/AppSettings.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/Runtime.h"
#include "platform/ui/Navigator.h"
#include <QUrl>

namespace {

// No "d", "i", "l" or "o", which are easily misread in a mail; "h" stands twice, as it always has
// for the passwords the service has mailed.
const QString kAlphabet = QStringLiteral("abchefghjkmnpqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString kRecoverPath = QStringLiteral("/interfaces/recoverpwd.xml");

QString encoded(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

platform::DialogTextField addressField()
{
    platform::DialogTextField field;
    field.keyboard = platform::KeyboardKind::EmailAddress;
    field.hideText = false;
    return field;
}

// A found account that the reply does not name cannot get a new password: the request would
// go out for no account, the stored account id would be lost, and the user would be told that a
// password is on its way.
bool namesAccount(const RecoverPasswordResponse& r)
{
    return r.isFound() && !r.uid.isEmpty();
}

// The reset cannot go on from this reply. A reply that names no account for its "OK", or that
// cannot be read at all, is no answer to the user's question, and is said to be one.
void endReset(const RecoverPasswordResponse& r)
{
    GLOB::hideBusy(); // the overlay must not stay up for good
    if (r.isFound() || r.status.isNull())
        RequestFailedNotice::show();
}

} // namespace

PasswordReset::State& PasswordReset::state()
{
    static State st;
    return st;
}

void PasswordReset::checkUserIDStart()
{
    platform::rt().appState().ensureNativeCoreInitialised();
    if (!platform::rt().dialogs().isSupported())
        return;
    checkEmailofUser();
}

QString PasswordReset::createRandomPassword()
{
    auto& random = platform::rt().random();
    QString password;
    for (int i = 0; i < 10; ++i)
        password += kAlphabet.at(random.below(std::uint32_t(kAlphabet.size())));
    return password;
}

void PasswordReset::showDialog(const platform::AlertRequest& request, void (*onClosed)(int, const QString&))
{
    state().dialog = platform::rt().dialogs().createAlert(request);
    if (!state().dialog)
        return;
    state().dialog->closed.connect([onClosed](int index, const QString& text) { onClosed(index, text); });
    state().dialog->show();
}

void PasswordReset::checkEmailofUser()
{
    platform::AlertRequest request;
    request.title = userdata_headline;
    request.message = userdata_email_input;
    request.theme = platform::DialogTheme::DeviceLight;
    request.field = addressField();
    request.options.append({QStringLiteral("OK"), platform::OptionStyle::Positive, std::nullopt});
    showDialog(request, [](int, const QString& text) {
        userEmail = text;
        loadUserDataFirstTime();
    });
}

void PasswordReset::loadUserDataFirstTime() { lookup(&xmlLoadedFirstTime); }
void PasswordReset::loadUserDataSecondTime() { lookup(&xmlLoadedSecondTime); }

void PasswordReset::lookup(void (*onReply)(const QByteArray&))
{
    auto& web = platform::rt().web();
    if (state().lookup != 0)
        web.abort(state().lookup);
    GLOB::showBusy();
    platform::WebRequest request;
    request.method = platform::WebRequest::Method::Post;
    request.url = AppSettings::origin() + kRecoverPath + QStringLiteral("?userid=") + encoded(userEmail);
    state().lookup = web.send(
        request,
        [onReply](const platform::WebReply& reply) {
            state().lookup = 0;
            onReply(reply.body);
        },
        [](const QString&) {
            state().lookup = 0;
            GLOB::hideBusy();
            RequestFailedNotice::show();
        });
}

void PasswordReset::xmlLoadedFirstTime(const QByteArray& body)
{
    const RecoverPasswordResponse r = RecoverPasswordResponse::parse(body);
    if (r.isNotFound())
        checkEmailofUser01();
    else if (namesAccount(r))
        sendNewPassword(r.uid);
    else
        endReset(r);
}

void PasswordReset::xmlLoadedSecondTime(const QByteArray& body)
{
    const RecoverPasswordResponse r = RecoverPasswordResponse::parse(body);
    if (r.isNotFound())
        notRecognised();
    else if (namesAccount(r))
        sendNewPassword(r.uid);
    else
        endReset(r);
}

void PasswordReset::checkEmailofUser01()
{
    GLOB::hideBusy();
    platform::AlertRequest request;
    request.title = userdata_headline;
    request.message = userdata_email_wrong + QLatin1Char('\n') + userdata_email_wrong01;
    request.field = addressField();
    request.options.append({QStringLiteral("OK"), platform::OptionStyle::Positive, 1});
    request.options.append({QStringLiteral("Support"), platform::OptionStyle::Cancel, 2});
    showDialog(request, [](int index, const QString& text) {
        userEmail = text;
        if (index == 1) {
            loadUserDataSecondTime();
            return;
        }
        GLOB::showBusy();
        notRecognised();
    });
}

void PasswordReset::notRecognised()
{
    // The busy overlay stays up until the notice opens.
    GLOB::SER()->recoverUserDataWrong(QStringLiteral("falsch"));
    auto& scheduler = platform::rt().scheduler();
    if (state().infoDelay != 0)
        scheduler.cancel(state().infoDelay);
    state().infoDelay = scheduler.singleShot(1000, [] {
        state().infoDelay = 0;
        emailPasswordResetInfo();
    });
}

void PasswordReset::sendNewPassword(const QString& uid)
{
    GLOB::setUserID(uid);
    const QString password = createRandomPassword();
    auto& web = platform::rt().web();
    if (state().newPassword != 0)
        web.abort(state().newPassword);
    platform::WebRequest request;
    request.method = platform::WebRequest::Method::Post;
    request.url = AppSettings::origin() + kRecoverPath + QStringLiteral("?userid=") + encoded(uid)
                  + QStringLiteral("&password=") + encoded(password);
    // What the service answered is not read, but "on its way" is only said once it answered.
    state().newPassword = web.send(
        request,
        [](const platform::WebReply&) {
            state().newPassword = 0;
            emailSentToUser();
        },
        [](const QString&) {
            state().newPassword = 0;
            GLOB::hideBusy();
            RequestFailedNotice::show();
        });
}

void PasswordReset::emailSentToUser()
{
    GLOB::hideBusy();
    platform::AlertRequest request;
    request.title = verified_01;
    request.message = QStringList{verified_02, verified_03, verified_04, verified_05}.join(QLatin1Char('\n'));
    request.theme = platform::DialogTheme::DeviceLight;
    request.options.append({QStringLiteral("OK"), platform::OptionStyle::Positive, 1});
    showDialog(request, [](int, const QString&) {
        GLOB::SER()->recoverUserDataWrong(QStringLiteral("erhalten2"));
        pushLoginView();
    });
}

void PasswordReset::emailPasswordResetInfo()
{
    GLOB::hideBusy();
    platform::AlertRequest request;
    request.title = QStringLiteral("INFO");
    request.message = emailPasswordResetInfo01 + QLatin1Char('\n') + emailPasswordResetInfo02;
    request.theme = platform::DialogTheme::DeviceLight;
    request.cancelable = false;
    request.options.append({emailPasswordResetInfoSend, platform::OptionStyle::Positive, 1});
    request.options.append({emailPasswordResetInfoCancel, platform::OptionStyle::Cancel, 2});
    showDialog(request, [](int index, const QString&) {
        if (index == 1)
            platform::rt().opener().openMail(AppSettings::supportEmail(),
                                             QStringLiteral("Passwort Reset, email not recognized"));
        pushLoginView();
    });
}

void PasswordReset::pushLoginView()
{
    QUEMBOService::pushNewLoginView();
}

void PasswordReset::reset()
{
    if (platform::installed()) {
        if (state().lookup != 0)
            platform::rt().web().abort(state().lookup);
        if (state().newPassword != 0)
            platform::rt().web().abort(state().newPassword);
        if (state().infoDelay != 0)
            platform::rt().scheduler().cancel(state().infoDelay);
    }
    state().dialog.reset();
    state() = State{};
    for (QString* text : {&userdata_headline, &userdata_email_input, &userdata_email_wrong,
                          &userdata_email_wrong01, &userdata_email_try01, &userdata_email_try02,
                          &verified_01, &verified_02, &verified_03, &verified_04, &verified_05,
                          &emailPasswordResetInfo01, &emailPasswordResetInfo02,
                          &emailPasswordResetInfoCancel, &emailPasswordResetInfoSend})
        *text = QString();
    userEmail = QStringLiteral("");
}
