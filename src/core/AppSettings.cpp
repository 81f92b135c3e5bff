#include "AppSettings.h"
#include <QHostAddress>
#include <QRegularExpression>
#include <QUrl>
#include <cstdio>

namespace {

bool isFourLowercaseLetters(const QString& value)
{
    static const QRegularExpression re(QStringLiteral("^[a-z]{4}$"));
    return re.match(value).hasMatch();
}

const char* const kCaFileVariable = "TAVRIX_CA_FILE";

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QString withoutTrailingSlash(QString origin)
{
    while (origin.endsWith(QLatin1Char('/')))
        origin.chop(1);
    return origin;
}

void complain(const char* name, const char* what)
{
    std::fprintf(stderr, "tavrix: %s is not %s; the built-in value is used\n", name, what);
}

} // namespace

// The values in force: the built-in ones, then what load() took from outside.
struct AppSettings::State {
    QString origin = defaultOrigin;
    QString webSite = defaultWebSite;
    QString supportEmail = defaultSupportEmail;
    QString pushAppId = defaultPushAppId;
    QString mailSecret = defaultMailSecret;
    QString closingLine = defaultClosingLine;

    // A value that the environment and the command line can set.
    struct Setting {
        const char* variable;
        const char* option;
        const char* what;
        bool (*acceptable)(const QString&);
        QString State::*field;
        bool isOrigin;
    };
    static const Setting settings[];

    // A bad value leaves what was there: the built-in value, or the environment's when an option is bad.
    static void apply(const Setting& setting, const QString& value, const char* source)
    {
        if (!setting.acceptable(value)) {
            complain(source, setting.what);
            return;
        }
        s.*(setting.field) = setting.isOrigin ? withoutTrailingSlash(value) : value;
    }
};

AppSettings::State AppSettings::s;

const AppSettings::State::Setting AppSettings::State::settings[] = {
    {"TAVRIX_ORIGIN", "--origin", "an https origin (http only on a loopback host)", &AppSettings::isAcceptableOrigin, &State::origin, true},
    {"TAVRIX_WEBSITE", "--website", "an https origin (http only on a loopback host)", &AppSettings::isAcceptableOrigin, &State::webSite, true},
    {"TAVRIX_SUPPORT_EMAIL", "--support-email", "an e-mail address", &AppSettings::isAcceptableEmail, &State::supportEmail, false},
    {"TAVRIX_PUSH_APP_ID", "--push-app-id", "a UUID", &AppSettings::isAcceptableUuid, &State::pushAppId, false},
    {"TAVRIX_MAIL_SECRET", "--mail-secret", "four lowercase letters", &isFourLowercaseLetters, &State::mailSecret, false},
    {"TAVRIX_CLOSING_LINE", "--closing-line", "one line of at most 80 printable characters", &AppSettings::isAcceptableClosingLine, &State::closingLine, false},
};

QString AppSettings::origin() { return s.origin; }
QString AppSettings::webSite() { return s.webSite; }
QString AppSettings::supportEmail() { return s.supportEmail; }
QString AppSettings::pushAppId() { return s.pushAppId; }
QString AppSettings::mailSecret() { return s.mailSecret; }
QString AppSettings::closingLine() { return s.closingLine; }
QString AppSettings::caFile() { return qEnvironmentVariable(kCaFileVariable); }

void AppSettings::reset() { s = State{}; }

bool AppSettings::isAcceptableLink(const QString& value)
{
    const QUrl url(value, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && isLoopbackHost(url.host());
}

bool AppSettings::isAcceptablePeerLink(const QString& value)
{
    if (!isAcceptableLink(value))
        return false;
    if (QUrl(value).scheme().toLower() == QLatin1String("https"))
        return true;
    // Plain http reaches this machine only, and only while the service itself runs here: on a
    // real service a peer could otherwise make us call the local printer or router.
    return isLoopbackHost(QUrl(origin(), QUrl::StrictMode).host());
}

bool AppSettings::isAcceptableBase(const QString& value)
{
    // Paths are appended to a base: a query or a fragment would swallow them ("https://h#").
    const QUrl url(value, QUrl::StrictMode);
    return isAcceptableLink(value) && !url.hasQuery() && !url.hasFragment();
}

bool AppSettings::isAcceptableOrigin(const QString& value)
{
    const QString path = QUrl(value, QUrl::StrictMode).path();
    return isAcceptableBase(value) && (path.isEmpty() || path == QLatin1String("/"));
}

bool AppSettings::isAcceptableEmail(const QString& value)
{
    // Goes into mail links: nothing that could add a header or a second recipient.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$"));
    return re.match(value).hasMatch();
}

bool AppSettings::isAcceptableUuid(const QString& value)
{
    static const QRegularExpression re(QStringLiteral(
        "^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    return re.match(value).hasMatch();
}

bool AppSettings::isAcceptableClosingLine(const QString& value)
{
    if (value.trimmed().isEmpty() || value.size() > 80)
        return false;
    for (const QChar c : value) {
        if (!c.isPrint())
            return false;
    }
    return true;
}

QStringList AppSettings::load(const QStringList& arguments)
{
    for (const auto& setting : State::settings) {
        if (qEnvironmentVariableIsSet(setting.variable))
            State::apply(setting, qEnvironmentVariable(setting.variable), setting.variable);
    }

    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (i == 0) {
            rest << arg;
            continue;
        }
        bool taken = false;
        for (const auto& setting : State::settings) {
            const QString prefix = QLatin1String(setting.option) + QLatin1Char('=');
            if (arg.startsWith(prefix)) {
                State::apply(setting, arg.mid(prefix.size()), setting.option);
                taken = true;
                break;
            }
        }
        if (!taken && arg == QLatin1String("--test-camera")) {
            // The desktop's camera list reads the variable when it is made.
            qputenv("TAVRIX_TEST_CAMERA", "1");
            taken = true;
        }
        if (!taken && arg.startsWith(QLatin1String("--ca-file="))) {
            // The web requests of the desktop read the variable when they are made.
            qputenv(kCaFileVariable, arg.mid(10).toLocal8Bit());
            taken = true;
        }
        if (!taken)
            rest << arg;
    }
    return rest;
}
