#include "QUEMBOService.h"
#include "AppSettings.h"
#include "GLOB.h"
#include "InitResponse.h"
#include "OneSignalConfig.h"
#include "RecordingControlRequest.h"
#include "ServiceReply.h"
#include "platform/Runtime.h"
#include <QUrl>
#include <cmath>

namespace {

const QString kOk = QStringLiteral("OK");

// A variable whose value is unset goes as the text "null".
void add(QList<QPair<QString, QString>>& form, const QString& name, const QString& value)
{
    form.append({name, value.isNull() ? QStringLiteral("null") : value});
}

// Numbers go as the service has always seen them: whole numbers without a fraction.
QString decimal(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    return QString::number(v, 'g', 15);
}

// Base64 with a line feed after every 76 characters, as the service's image decoder has always
// received it: a last line that is full ends with one too.
QString base64Lines(const QByteArray& bytes)
{
    constexpr qsizetype kLine = 76;
    const QByteArray flat = bytes.toBase64();
    QByteArray out;
    out.reserve(flat.size() + flat.size() / kLine + 1);
    for (qsizetype i = 0; i < flat.size(); i += kLine) {
        const QByteArray line = flat.mid(i, kLine);
        out.append(line);
        if (line.size() == kLine)
            out.append('\n');
    }
    return QString::fromLatin1(out);
}

QString internetMessage(const QString& language)
{
    if (language == QLatin1String("de_DE"))
        return QStringLiteral("Überprüfen Sie bitte Ihre Internetverbindung.");
    if (language == QLatin1String("pt_BR"))
        return QStringLiteral("Verifique a sua ligação com Internet.");
    if (language == QLatin1String("es_ES"))
        return QStringLiteral("Por favor revise su conexion a internet.");
    if (language == QLatin1String("fr_FR"))
        return QStringLiteral("S'il vous plait, vérifiez votre connexion internet.");
    return QStringLiteral("Please check your internet connection.");
}

} // namespace

QUEMBOService::QUEMBOService()
{
    // There is one client per process; its making is the start of the paths it learns.
    GLOBAL_PATH = origin();
    RED5_PATH = QStringLiteral("");
    RECORDVIDEO_PATH = QStringLiteral("");
}

QUEMBOService::~QUEMBOService()
{
    if (!platform::installed())
        return;
    for (platform::RequestId id : m_inFlight)
        platform::rt().web().abort(id);
    for (platform::TimerId id : m_timers)
        platform::rt().scheduler().cancel(id);
}

QString QUEMBOService::origin()
{
    return AppSettings::origin();
}

QList<StationPair> QUEMBOService::licenses() const
{
    return firstLoginXML.licenses;
}

// ---------------------------------------------------------------------------------------------
// request mechanics

void QUEMBOService::send(std::optional<Op> op, platform::WebRequest request, ReplyHandler onReply,
                         Completion onNetworkFailure)
{
    auto& web = platform::rt().web();
    if (op) {
        // The completion given last is the one that runs; the request it replaces is dropped
        // so that its reply cannot reach the newer caller.
        auto it = m_pending.find(*op);
        if (it != m_pending.end()) {
            web.abort(it->second);
            m_inFlight.erase(it->second);
            m_pending.erase(it);
        }
    }
    auto id = std::make_shared<platform::RequestId>(0);
    auto finish = [this, op, id] {
        m_inFlight.erase(*id);
        if (op) {
            auto it = m_pending.find(*op);
            if (it != m_pending.end() && it->second == *id)
                m_pending.erase(it);
        }
    };
    *id = web.send(
        request,
        [finish, onReply](const platform::WebReply& reply) {
            finish();
            if (onReply)
                onReply(reply.body);
        },
        [finish, onNetworkFailure](const QString&) {
            finish();
            if (onNetworkFailure)
                onNetworkFailure();
        });
    m_inFlight.insert(*id);
    if (op)
        m_pending[*op] = *id;
}

void QUEMBOService::post(std::optional<Op> op, const QString& url, const Form& form,
                         ReplyHandler onReply, Completion onNetworkFailure)
{
    platform::WebRequest request;
    request.method = platform::WebRequest::Method::Post;
    request.url = url;
    request.form = form;
    send(op, std::move(request), std::move(onReply), std::move(onNetworkFailure));
}

QUEMBOService::Form QUEMBOService::myVars(bool withLicense) const
{
    Form form;
    auto addFilled = [&form](const char* name, const QString& value) {
        if (!value.isEmpty())
            form.append({QLatin1String(name), value});
    };
    addFilled("user_id", m_userId);
    addFilled("devkey", devkey);
    addFilled("device_id", m_deviceId);
    addFilled("phonetype", m_phoneType);
    addFilled("useremail", m_email);
    const bool publisher = GLOB::isPublisher();
    form.append({QStringLiteral("homestation"), publisher ? QStringLiteral("1") : QStringLiteral("0")});
    form.append({QStringLiteral("receiver"), publisher ? QStringLiteral("0") : QStringLiteral("1")});
    if (withLicense && (GLOB::licenseID.isNull() || !GLOB::licenseID.isEmpty()))
        add(form, QStringLiteral("license_id"), GLOB::licenseID);
    return form;
}

// Requests that raise the busy overlay and have no failure reaction of their own lower it
// again, so that a lost request does not leave the screen covered for good.
static void lowerBusy()
{
    GLOB::hideBusy();
}

// ---------------------------------------------------------------------------------------------
// session and account

void QUEMBOService::init()
{
    platform::WebRequest request;
    request.method = platform::WebRequest::Method::Get;
    request.url = origin() + QStringLiteral("/interfaces/init.xml");
    send(Op::Init, std::move(request),
         [](const QByteArray& body) {
             const InitResponse init = InitResponse::parse(body);
             if (init.red_url)
                 RED5_PATH = *init.red_url;
         },
         [this] { lostConnection(); });
}

void QUEMBOService::firstLogIn(const QString& userName, const QString& password,
                               TextCompletion completion,
                               std::function<void(bool warned)> onNetworkFailure)
{
    Form form;
    add(form, QStringLiteral("username"), userName);
    add(form, QStringLiteral("password"), password);
    add(form, QStringLiteral("uuid"), GLOB::UID());
    add(form, QStringLiteral("email"), GLOB::UserEmail());
    add(form, QStringLiteral("phonetype"), GLOB::PhoneType());
    add(form, QStringLiteral("system"), platform::rt().device().runtimeDescription());
    post(Op::FirstLogIn, origin() + QStringLiteral("/interfaces/login.xml"), form,
         [this, completion](const QByteArray& body) {
             GLOB::hideBusy();
             if (!takeAccountReply(body)) {
                 if (completion)
                     completion(QString());
                 return;
             }
             const LoginResponse& r = firstLoginXML;
             GLOB::devID = m_deviceId;
             GLOB::setGEOIP(r.geoip.isNull() ? QStringLiteral("") : r.geoip);
             const bool first = !r.streamingserver.isEmpty();
             const bool second = !r.streamingserver2.isEmpty();
             if (second)
                 RED5_PATH = r.streamingserver2;
             else if (first)
                 RED5_PATH = r.streamingserver;
             // Only a secure base may replace the origin of the relative paths: they carry the
             // device key, the ids and the snapshots.
             if (AppSettings::isAcceptableBase(r.webserver))
                 GLOBAL_PATH = r.webserver;
             if (!r.recordlink.isNull())
                 RECORDVIDEO_PATH = r.recordlink;
             GLOB::setUserID(m_userId);
             GLOB::setUserEmail(m_email);
             if (completion)
                 completion(QString::fromUtf8(body));
         },
         [this, onNetworkFailure] {
             GLOB::hideBusy();
             const bool warned = lostConnection();
             if (onNetworkFailure)
                 onNetworkFailure(warned);
         });
    // The typed credentials become the stored ones before any answer.
    GLOB::setUserName(userName);
    GLOB::setUserPass(password);
    GLOB::showBusy();
}

void QUEMBOService::secondLogIn(const QString& pairId, const QString& role, BoolCompletion completion,
                               Completion onNetworkFailure)
{
    GLOB::licenseID = pairId;
    GLOB::showBusy();
    Form form;
    add(form, QStringLiteral("username"), GLOB::UserName());
    add(form, QStringLiteral("password"), GLOB::UserPass());
    add(form, QStringLiteral("uuid"), GLOB::UID());
    add(form, QStringLiteral("phonetype"), GLOB::PhoneType());
    add(form, QStringLiteral("email"), GLOB::UserEmail());
    add(form, QStringLiteral("license_id"), pairId);
    add(form, QStringLiteral("licensemode"), role);
    post(Op::SecondLogIn, origin() + QStringLiteral("/interfaces/login.xml"), form,
         [completion, onNetworkFailure](const QByteArray& body) {
             GLOB::hideBusy();
             const LoginResponse r = LoginResponse::parse(body);
             // An error page or a cut-off body says nothing about the role: it is no refusal.
             if (r.status.isEmpty() && onNetworkFailure) {
                 onNetworkFailure();
                 return;
             }
             if (r.isOk()) {
                 // The station view that follows connects with its own ready callback; this
                 // one only gets the connection going.
                 if (hooks.connectMedia)
                     hooks.connectMedia();
                 if (completion)
                     completion(true);
             } else if (completion) {
                 completion(false);
             }
         },
         [onNetworkFailure] {
             GLOB::hideBusy();
             if (onNetworkFailure)
                 onNetworkFailure();
         });
}

bool QUEMBOService::takeAccountReply(const QByteArray& body)
{
    firstLoginXML = LoginResponse::parse(body);
    const LoginResponse& r = firstLoginXML;
    if (!r.isOk())
        return false;
    auto orEmpty = [](const QString& text) { return text.isNull() ? QStringLiteral("") : text; };
    m_userId = orEmpty(r.uid);
    devkey = orEmpty(r.devkey);
    m_deviceId = orEmpty(r.devid);
    m_phoneType = orEmpty(r.phonetype);
    m_email = orEmpty(r.email);
    return true;
}

void QUEMBOService::registerIn(const QString& userName, const QString& password, const QString& email,
                               const QString& phoneNumber, const QString& language,
                               const QString& petType, const QString& petRace,
                               const QString& petName, const QString& petAge,
                               TextCompletion completion, Completion onNetworkFailure)
{
    registration(Op::RegisterIn, true, userName, password, email, phoneNumber, language, petType,
                 petRace, petName, petAge, std::move(completion), std::move(onNetworkFailure));
}

void QUEMBOService::registerInEmailVerification(const QString& userName, const QString& password,
                                                const QString& email, const QString& phoneNumber,
                                                const QString& language, const QString& petType,
                                                const QString& petRace, const QString& petName,
                                                const QString& petAge, TextCompletion completion,
                                                Completion onNetworkFailure)
{
    registration(Op::RegisterInEmailVerification, false, userName, password, email, phoneNumber,
                 language, petType, petRace, petName, petAge, std::move(completion),
                 std::move(onNetworkFailure));
}

void QUEMBOService::registration(Op op, bool storeInGlob, const QString& userName,
                                 const QString& password, const QString& email,
                                 const QString& phoneNumber, const QString& language,
                                 const QString& petType, const QString& petRace,
                                 const QString& petName, const QString& petAge,
                                 TextCompletion completion, Completion onNetworkFailure)
{
    GLOB::showBusy();
    Form form;
    add(form, QStringLiteral("username"), userName);
    add(form, QStringLiteral("password"), password);
    add(form, QStringLiteral("uuid"), GLOB::UID());
    add(form, QStringLiteral("phonetype"), GLOB::PhoneType());
    add(form, QStringLiteral("email"), email);
    add(form, QStringLiteral("phonenumber"), phoneNumber);
    add(form, QStringLiteral("language"), language);
    add(form, QStringLiteral("dograce"), petType);
    add(form, QStringLiteral("dogsex"), petRace);
    add(form, QStringLiteral("dogname"), petName);
    add(form, QStringLiteral("dogage"), petAge);
    post(op, origin() + QStringLiteral("/interfaces/registerUser.xml"), form,
         [this, storeInGlob, completion](const QByteArray& body) {
             GLOB::hideBusy();
             if (!takeAccountReply(body)) {
                 if (completion)
                     completion(QString());
                 return;
             }
             if (storeInGlob) {
                 GLOB::setUserID(m_userId);
                 GLOB::setUserEmail(m_email);
             }
             if (completion)
                 completion(QString::fromUtf8(body));
         },
         [onNetworkFailure] {
             GLOB::hideBusy();
             if (onNetworkFailure)
                 onNetworkFailure();
         });
    if (storeInGlob) {
        GLOB::setUserName(userName);
        GLOB::setUserPass(password);
        GLOB::setUserEmail(email);
    }
}

void QUEMBOService::logOut(Completion completion, Completion onNetworkFailure)
{
    GLOB::showBusy();
    post(Op::LogOut, origin() + QStringLiteral("/interfaces/logout.xml"), myVars(),
         [completion](const QByteArray&) {
             GLOB::hideBusy();
             if (completion)
                 completion();
         },
         [onNetworkFailure] {
             GLOB::hideBusy();
             if (onNetworkFailure)
                 onNetworkFailure();
         });
    if (hooks.closeMedia)
        hooks.closeMedia();
}

void QUEMBOService::recoverUserDataWrong(const QString& state)
{
    GLOB::setPasswordRecoverFailed(state);
}

bool QUEMBOService::lostConnection()
{
    if (GLOB::homeStationRunning || GLOB::receiverRunning || GLOB::lostConnectionHandled)
        return false;
    // Without stored credentials the next start does not try the same login again by itself.
    GLOB::setUserName(QString());
    GLOB::setUserPass(QString());
    GLOB::lostConnectionHandled = true;
    pushNewLoginView();
    auto& dialogs = platform::rt().dialogs();
    if (!dialogs.isSupported())
        return true;
    platform::AlertRequest request;
    request.title = QStringLiteral("Internet");
    request.message = internetMessage(GLOB::getLanguage());
    request.theme = platform::DialogTheme::DeviceLight;
    request.options.append({QStringLiteral("Ok"), platform::OptionStyle::Cancel, std::nullopt});
    m_internetAlert = dialogs.createAlert(request);
    if (m_internetAlert)
        m_internetAlert->show();
    return true;
}

// ---------------------------------------------------------------------------------------------
// station use

void QUEMBOService::alive(double)
{
    Form form;
    form.append({QStringLiteral("device_id"), GLOB::devID.isNull() ? QStringLiteral("") : GLOB::devID});
    add(form, QStringLiteral("user_id"), GLOB::UserID());
    form.append({QStringLiteral("status"), decimal(GLOB::aliveStatus)});
    post(std::nullopt, origin() + QStringLiteral("/interfaces/alive.xml"), form,
         [](const QByteArray& body) { (void)ServiceReply::parse(body); }, {});
}

void QUEMBOService::newActivityIn(const QString& name, const QString& description, const QString&,
                                  const QString& loudness, const QString& actiontaken,
                                  const QString& streampath, const QString& imagepath,
                                  TextCompletion completion, double rotation)
{
    GLOB::showBusy();
    Form form = myVars(false);
    add(form, QStringLiteral("activitytime"), GLOB::ActivityTimeStamp());
    add(form, QStringLiteral("report_id"), activityID);
    add(form, QStringLiteral("license_id"), GLOB::licenseID);
    add(form, QStringLiteral("name"), name);
    add(form, QStringLiteral("description"), description);
    add(form, QStringLiteral("loudness"), loudness);
    add(form, QStringLiteral("actiontaken"), actiontaken);
    add(form, QStringLiteral("streampath"), streampath);
    add(form, QStringLiteral("imagepath"), imagepath);
    form.append({QStringLiteral("rotation"), decimal(rotation)});
    // Each save keeps its own completion: a noise activity and a snapshot's activity can be
    // under way together, and each caller must get the answer to its own save.
    post(std::nullopt, GLOBAL_PATH + QStringLiteral("/interfaces/saveActivity.xml"), form,
         [this, completion](const QByteArray& body) {
             GLOB::hideBusy();
             const ServiceReply reply = ServiceReply::parse(body);
             if (ServiceReply::childText(reply.root(), QStringLiteral("status")) == kOk
                 && ServiceReply::hasChild(reply.root(), QStringLiteral("id")))
                 activityID = ServiceReply::childText(reply.root(), QStringLiteral("id"));
             if (completion)
                 completion(QString::fromUtf8(body));
             OneSignalConfig::unregisterPush();
         },
         lowerBusy);
    OneSignalConfig::OneSignalMessaging();
}

void QUEMBOService::myActivities(TextCompletion completion)
{
    GLOB::showBusy();
    post(Op::MyActivities, GLOBAL_PATH + QStringLiteral("/interfaces/myActivities.xml"), myVars(),
         [completion](const QByteArray& body) {
             GLOB::hideBusy();
             if (!completion)
                 return;
             try {
                 completion(QString::fromUtf8(body));
             } catch (...) {
                 // a failing list screen must not take the client down with it
             }
         },
         [this] {
             GLOB::hideBusy();
             lostConnection();
         });
}

void QUEMBOService::sendImage(const QByteArray& jpegBytes, TextCompletion completion)
{
    if (activityID.isEmpty()) {
        if (completion)
            completion(QString());
        return;
    }
    GLOB::showBusy();
    Form form = myVars();
    add(form, QStringLiteral("report_id"), activityID);
    form.append({QStringLiteral("image"), base64Lines(jpegBytes)});
    add(form, QStringLiteral("activitytime"), GLOB::ActivityTimeStamp());
    post(Op::SendImage, GLOBAL_PATH + QStringLiteral("/interfaces/saveImage.xml"), form,
         [completion](const QByteArray& body) {
             GLOB::hideBusy();
             if (completion)
                 completion(QString::fromUtf8(body));
         },
         lowerBusy);
}

void QUEMBOService::newStreamName(TextCompletion completion, Completion noName)
{
    GLOB::showBusy();
    post(Op::NewStreamName, GLOBAL_PATH + QStringLiteral("/interfaces/getNewNameForFile.xml"),
         myVars(),
         [completion, noName](const QByteArray& body) {
             GLOB::hideBusy();
             const ServiceReply reply = ServiceReply::parse(body);
             if (!reply.wellFormed() || reply.data().isNull()) {
                 if (noName)
                     noName();
                 return;
             }
             if (completion)
                 completion(ServiceReply::childText(reply.data(), QStringLiteral("path")));
         },
         [this, noName] {
             GLOB::hideBusy();
             lostConnection();
             if (noName)
                 noName();
         });
}

void QUEMBOService::recordVideoWowza()
{
    const QString value = RecordingControlRequest::encodedValue(RECORDVIDEO_PATH, GLOB::videoFileName);
    post(std::nullopt, origin() + QStringLiteral("/rex19.php?q=") + value, {},
         [](const QByteArray& body) { (void)ServiceReply::parse(body); }, {});
}

void QUEMBOService::RegisterNotification(const QString& token)
{
    m_pushToken = token;
    if (!m_userId.isEmpty()) {
        sendPushToken();
        return;
    }
    // Each call waits on its own, so every registration before the first login is sent once.
    auto id = std::make_shared<platform::TimerId>(0);
    *id = platform::rt().scheduler().singleShot(5000, [this, token, id] {
        m_timers.erase(*id);
        RegisterNotification(token);
    });
    m_timers.insert(*id);
}

void QUEMBOService::sendPushToken()
{
    Form form;
    add(form, QStringLiteral("device_id"), GLOB::UID());
    add(form, QStringLiteral("token_id"), m_pushToken);
    post(std::nullopt, origin() + QStringLiteral("/apns/registerNotificationToken.xml"), form, {},
         [this] { lostConnection(); });
}
