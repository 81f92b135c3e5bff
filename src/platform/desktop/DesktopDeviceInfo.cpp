/*
 * Answers questions about the machine from Qt, the kernel's DMI files and one id kept in the
 * private storage. What cannot be found out is mostly given as an empty optional, so callers can
 * tell it from a real value. The device id is looked for in memory, then in the storage, and is
 * drawn at random only when both fail.
 */
#include "DesktopDeviceInfo.h"
#include "DesktopPrivateStorage.h"
#include "platform/ISecureRandom.h"
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSysInfo>
#include <QUuid>
#include <cmath>

namespace platform {
namespace {

const QString kDeviceIdFile = QStringLiteral("deviceid");

std::optional<QString> readDmi(const char* field)
{
    // These are small one-line files; the read is capped at 256 bytes and the trailing newline
    // trimmed. A blank field counts as absent.
    QFile file(QStringLiteral("/sys/class/dmi/id/") + QLatin1String(field));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = QString::fromUtf8(file.read(256)).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<QString> known(const QString& text)
{
    // QSysInfo answers "unknown" where it cannot tell, which must not pass for a real name.
    if (text.isEmpty() || text == QLatin1String("unknown"))
        return std::nullopt;
    return text;
}

QScreen* primaryScreen()
{
    return qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
}

} // namespace

DesktopDeviceInfo::DesktopDeviceInfo(DesktopPrivateStorage& storage, ISecureRandom& random)
    : m_storage(storage)
    , m_random(random)
{
}

std::optional<int> DesktopDeviceInfo::densityDpi() const
{
    QScreen* screen = primaryScreen();
    if (!screen)
        return std::nullopt;
    const double dpi = screen->logicalDotsPerInch() * screen->devicePixelRatio();
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(dpi > 0))
        return std::nullopt;
    return static_cast<int>(std::lround(dpi));
}

std::optional<int> DesktopDeviceInfo::displayHeightPx() const
{
    QScreen* screen = primaryScreen();
    if (!screen)
        return std::nullopt;
    // Qt gives the geometry in device-independent pixels: a height of 1080 at ratio 2 is 2160
    // device pixels.
    return static_cast<int>(std::lround(screen->geometry().height() * screen->devicePixelRatio()));
}

std::optional<QString> DesktopDeviceInfo::vendorDeviceId() const
{
    if (m_deviceId)
        return m_deviceId;
    if (const auto stored = m_storage.read(kDeviceIdFile)) {
        const QUuid id = QUuid::fromString(QString::fromLatin1(stored->trimmed()));
        // Stored text that does not parse gives a null id; a new one is then drawn and written
        // over it.
        if (!id.isNull()) {
            m_deviceId = id.toString(QUuid::WithoutBraces);
            return m_deviceId;
        }
    }
    // A random (version 4) id from the secure source.
    QByteArray bytes(16, '\0');
    for (auto& b : bytes)
        b = static_cast<char>(m_random.below(256));
    // The version goes in the high four bits of byte 6 (0xab becomes 0x4b) and the variant in the
    // top two of byte 8 (0xff becomes 0xbf); the other bits stay random.
    bytes[6] = static_cast<char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<char>((bytes[8] & 0x3f) | 0x80);
    const QString id = QUuid::fromRfc4122(bytes).toString(QUuid::WithoutBraces);
    // Kept for this run even when it cannot be stored, so the id is at least stable until exit.
    m_storage.write(kDeviceIdFile, id.toLatin1());
    m_deviceId = id;
    return m_deviceId;
}

std::optional<QString> DesktopDeviceInfo::manufacturer() const { return readDmi("sys_vendor"); }

std::optional<QString> DesktopDeviceInfo::model() const { return readDmi("product_name"); }

std::optional<QString> DesktopDeviceInfo::osName() const { return known(QSysInfo::productType()); }

std::optional<QString> DesktopDeviceInfo::osVersion() const { return known(QSysInfo::productVersion()); }

std::optional<QString> DesktopDeviceInfo::osApiLevel() const { return known(QSysInfo::kernelVersion()); }

int DesktopDeviceInfo::densityClassFor(int dpi)
{
    // Only the upper densities are grouped: 300 gives 320 and 210 gives 240, while 96 stays 96. An
    // unknown density arrives as 0 and stays 0.
    if (dpi >= 280)
        return 320;
    if (dpi >= 200)
        return 240;
    return dpi;
}

int DesktopDeviceInfo::densityClass() const { return densityClassFor(densityDpi().value_or(0)); }

QStringList DesktopDeviceInfo::preferredLanguages() const { return QLocale::system().uiLanguages(); }

QString DesktopDeviceInfo::runtimeDescription() const
{
    return QStringLiteral("Qt %1 | %2 | %3")
        .arg(QString::fromLatin1(qVersion()), QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture());
}

} // namespace platform
