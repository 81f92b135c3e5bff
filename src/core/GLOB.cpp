#include "GLOB.h"
#include "AppSettings.h"
#include "SettingsStore.h"
#include "platform/Runtime.h"
#include <cmath>
#include <utility>

namespace {

SettingsStore& qmbo()
{
    static SettingsStore store(QStringLiteral("qmbo"));
    return store;
}

const QString kUserPassEntry = QStringLiteral("UserPass");
const QString kLegacyUserPass = QStringLiteral("userpass");
constexpr double kPhoneMaxDiagonal = 6.5;

// The screen diagonal in inches, NaN when the device cannot tell its density.
double screenDiagonal()
{
    auto& r = platform::rt();
    r.appState().ensureNativeCoreInitialised();
    const auto& device = r.device();
    if (!device.isSupported())
        return std::numeric_limits<double>::quiet_NaN();
    const auto dpi = device.densityDpi();
    if (!dpi || *dpi <= 0)
        return std::numeric_limits<double>::quiet_NaN();
    // In device pixels, the unit the density counts.
    const double ratio = r.stage().pixelRatio() > 0 ? r.stage().pixelRatio() : 1.0;
    const double w = r.stage().widthPx() * ratio;
    const double h = r.stage().heightPx() * ratio;
    // One division after the square root keeps exact cases exact (6.5 in must be a phone).
    return std::sqrt(w * w + h * h) / *dpi;
}

QString orNull(const std::optional<QString>& v) { return v ? *v : QStringLiteral("null"); }

} // namespace

// ---- settings ----

bool GLOB::termsAccepted() { return qmbo().absentBool(QStringLiteral("termsAccepted"), false); }
void GLOB::setTermsAccepted(bool v) { qmbo().setBool(QStringLiteral("termsAccepted"), v); }

bool GLOB::firstInstall() { return qmbo().absentBool(QStringLiteral("firstInstall"), false); }
void GLOB::setFirstInstall(bool v) { qmbo().setBool(QStringLiteral("firstInstall"), v); }

bool GLOB::askPermissionsFirstInstall() { return qmbo().absentBool(QStringLiteral("askPermissionsFirstInstall"), true); }
void GLOB::setAskPermissionsFirstInstall(bool v) { qmbo().setBool(QStringLiteral("askPermissionsFirstInstall"), v); }

QString GLOB::GEOIP() { return qmbo().absentText(QStringLiteral("GEOIP"), QStringLiteral("")); }
void GLOB::setGEOIP(const QString& v) { qmbo().setText(QStringLiteral("GEOIP"), v); }

bool GLOB::AppDeactivation() { return qmbo().absentBool(QStringLiteral("AppDeactivation"), false); }
void GLOB::setAppDeactivation(bool v) { qmbo().setBool(QStringLiteral("AppDeactivation"), v); }

bool GLOB::videoDownloadReminder() { return qmbo().absentBool(QStringLiteral("videoDownloadReminder"), true); }
void GLOB::setVideoDownloadReminder(bool v) { qmbo().setBool(QStringLiteral("videoDownloadReminder"), v); }

bool GLOB::firstUseVerUzorion() { return qmbo().absentBool(QStringLiteral("firstUseVerUzorion"), true); }
void GLOB::setFirstUseVerUzorion(bool v) { qmbo().setBool(QStringLiteral("firstUseVerUzorion"), v); }

QString GLOB::selcam()
{
    if (auto stored = qmbo().truthyText(QStringLiteral("selcam")))
        return *stored;
    return platform::rt().cameras().names().size() > 1 ? QStringLiteral("1") : QStringLiteral("0");
}
void GLOB::setSelcam(const QString& v) { qmbo().setText(QStringLiteral("selcam"), v); }

bool GLOB::autonoise() { return qmbo().truthyBool(QStringLiteral("autonoise")).value_or(false); }
void GLOB::setAutonoise(bool v) { qmbo().setBool(QStringLiteral("autonoise"), v); }

bool GLOB::homestationActivated() { return qmbo().isTrue(QStringLiteral("homestatactived0")); }
void GLOB::setHomestationActivated(bool v) { qmbo().setBool(QStringLiteral("homestatactived0"), v); }

QString GLOB::UserID() { return qmbo().plainText(QStringLiteral("userid")); }
void GLOB::setUserID(const QString& v) { qmbo().setText(QStringLiteral("userid"), v); }

QString GLOB::UserName() { return qmbo().plainText(QStringLiteral("username")); }
void GLOB::setUserName(const QString& v) { qmbo().setText(QStringLiteral("username"), v); }

QString GLOB::UserEmail() { return qmbo().plainText(QStringLiteral("email")); }
void GLOB::setUserEmail(const QString& v) { qmbo().setText(QStringLiteral("email"), v); }

QString GLOB::passwordRecoverFailed() { return qmbo().plainText(QStringLiteral("failed")); }
void GLOB::setPasswordRecoverFailed(const QString& v) { qmbo().setText(QStringLiteral("failed"), v); }

QString GLOB::UserPass()
{
    auto& credentials = platform::rt().credentials();
    if (auto secret = credentials.read(kUserPassEntry)) {
        // A clear copy that an earlier version left beside the protected entry is never read
        // again; it must not stay on the device.
        if (credentials.isProtected() && qmbo().contains(kLegacyUserPass))
            qmbo().remove(kLegacyUserPass);
        return *secret;
    }
    // An earlier version kept the password in the clear; move it into protected storage the
    // first time it is read. Without protected storage the key stays, or the password is lost.
    const QString legacy = qmbo().plainText(kLegacyUserPass);
    if (legacy.isNull())
        return QString();
    if (credentials.isProtected() && credentials.write(kUserPassEntry, legacy))
        qmbo().remove(kLegacyUserPass);
    return legacy;
}

void GLOB::setUserPass(const QString& v)
{
    auto& credentials = platform::rt().credentials();
    if (v.isNull()) {
        credentials.remove(kUserPassEntry);
        qmbo().remove(kLegacyUserPass);
        return;
    }
    const bool kept = credentials.write(kUserPassEntry, v) && credentials.isProtected();
    // Without protected storage an earlier version's copy of this same password is its only
    // lasting one (an automatic login stores the password it read); another password replaces it.
    if (kept || qmbo().plainText(kLegacyUserPass) != v)
        qmbo().remove(kLegacyUserPass);
}

bool GLOB::isPublisher()
{
    // A stored false falls back to the value of this run: the main screen sets the role anew.
    if (qmbo().truthyBool(QStringLiteral("publisher")).value_or(false))
        return true;
    return run.isPublisherMemory;
}
void GLOB::setIsPublisher(bool v)
{
    run.isPublisherMemory = v;
    qmbo().setBool(QStringLiteral("publisher"), v);
}

double GLOB::micGain()
{
    if (!isPublisher())
        return maxGain;
    return qmbo().truthyNumber(QStringLiteral("micGain")).value_or(run.micGainMemory);
}
void GLOB::setMicGain(double v)
{
    run.micGainMemory = v;
    qmbo().put(QStringLiteral("micGain"), platform::StoreValue(v));
    if (onMicGainChanged)
        onMicGainChanged(v);
    qmbo().flush();
}

double GLOB::micDetectionTime()
{
    return qmbo().truthyNumber(QStringLiteral("micDetectionTime")).value_or(run.micDetectionTimeMemory);
}
void GLOB::setMicDetectionTime(double v)
{
    run.micDetectionTimeMemory = v;
    qmbo().setNumber(QStringLiteral("micDetectionTime"), v);
}

double GLOB::selDetectionSound()
{
    return qmbo().truthyNumber(QStringLiteral("selDetectionSound")).value_or(run.selDetectionSoundMemory);
}
void GLOB::setSelDetectionSound(double v)
{
    run.selDetectionSoundMemory = v;
    qmbo().setNumber(QStringLiteral("selDetectionSound"), v);
}

// ---- constants that are settings ----

QString GLOB::AppVersionStartScreen()
{
    return QStringLiteral("Build 1.1.644 | ") + AppSettings::supportEmail() + QStringLiteral(" | ")
        + AppSettings::webSite() + QStringLiteral(" | ") + AppSettings::closingLine();
}

QString GLOB::pushNotificationID() { return AppSettings::pushAppId(); }

// ---- device, screen and language ----

bool GLOB::getIsPhone()
{
    const double diagonal = screenDiagonal();
    screenSize = diagonal;
    const bool phone = diagonal <= kPhoneMaxDiagonal; // false for NaN
    if (phone)
        platform::rt().stage().setAutoOrients(false);
    return phone;
}

bool GLOB::getIstablet()
{
    const bool tablet = screenDiagonal() > kPhoneMaxDiagonal;
    if (tablet)
        platform::rt().stage().setAutoOrients(true);
    return tablet;
}

int GLOB::DeviceResolution()
{
    auto& r = platform::rt();
    r.appState().ensureNativeCoreInitialised();
    if (!r.device().isSupported())
        return 0;
    return std::max(0, r.device().densityDpi().value_or(0));
}

int GLOB::androidScreenHeight()
{
    auto& r = platform::rt();
    r.appState().ensureNativeCoreInitialised();
    if (!r.device().isSupported())
        return 0;
    return std::max(0, r.device().displayHeightPx().value_or(0));
}

bool GLOB::getIsLandscape()
{
    const auto& stage = platform::rt().stage();
    return stage.widthPx() > stage.heightPx();
}

QString GLOB::UID()
{
    auto& r = platform::rt();
    r.appState().ensureNativeCoreInitialised();
    if (!r.device().isSupported())
        return QString();
    return r.device().vendorDeviceId().value_or(QString());
}

QString GLOB::PhoneType()
{
    auto& r = platform::rt();
    r.appState().ensureNativeCoreInitialised();
    const auto& d = r.device();
    if (!d.isSupported())
        return QString();
    return QStringLiteral("App Version: ") + AppVersion
        + QStringLiteral(" | Manufacturer: ") + orNull(d.manufacturer())
        + QStringLiteral(" | Model: ") + orNull(d.model())
        + QStringLiteral(" | OS: ") + orNull(d.osName())
        + QStringLiteral(" | OS Version: ") + orNull(d.osVersion())
        + QStringLiteral(" | osAPI Level: ") + orNull(d.osApiLevel())
        + QStringLiteral(" | DPI: ") + QString::number(DeviceResolution())
        + QStringLiteral(" | Location: ") + GEOIP();
}

QString GLOB::ActivityTimeStamp()
{
    return platform::rt().wallClock().localNow().toString(QStringLiteral("yyyy-MM-dd H:mm:ss"));
}

void GLOB::setLanguage(const QString& code) { run.language = code; }
QString GLOB::getLanguage() { return run.language; }

void GLOB::takeDeviceLanguage()
{
    auto& r = platform::rt();
    const QString first = r.device().preferredLanguages().value(0).toUpper();
    static const std::pair<const char*, const char*> codes[] = {
        {"PT", "pt_BR"}, {"DE", "de_DE"}, {"FR", "fr_FR"}, {"ES", "es_ES"}};
    for (const auto& [needle, code] : codes) {
        if (first.contains(QLatin1String(needle))) {
            run.language = QLatin1String(code);
            break;
        }
    }
    r.strings().setLocale(run.language);
}

// ---- run values ----

void GLOB::reset()
{
    dropService();
    run = RunValues{};
}
