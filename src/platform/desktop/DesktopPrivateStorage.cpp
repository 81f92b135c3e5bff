#include "DesktopPrivateStorage.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform {

DesktopPrivateStorage::DesktopPrivateStorage(QString directory)
    : m_directory(std::move(directory))
{
}

QString DesktopPrivateStorage::defaultDirectory()
{
    // GenericDataLocation is $XDG_DATA_HOME when set, else ~/.local/share; AppDataLocation would
    // add organisation and application names that main may not have set yet.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tavrix");
}

bool DesktopPrivateStorage::isPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && !name.contains(QLatin1String(".."))
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

QString DesktopPrivateStorage::path(const QString& name) const { return m_directory + QLatin1Char('/') + name; }

bool DesktopPrivateStorage::ensureDirectory() const { return QDir().mkpath(m_directory); }

bool DesktopPrivateStorage::exists(const QString& name) const
{
    return isPlainName(name) && QFileInfo(path(name)).isFile();
}

std::optional<QByteArray> DesktopPrivateStorage::read(const QString& name) const
{
    if (!isPlainName(name))
        return std::nullopt;
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool DesktopPrivateStorage::write(const QString& name, const QByteArray& data)
{
    if (!isPlainName(name) || !ensureDirectory())
        return false;
    QSaveFile file(path(name));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool DesktopPrivateStorage::remove(const QString& name)
{
    if (!isPlainName(name))
        return false;
    QFile file(path(name));
    return !file.exists() || file.remove();
}

bool DesktopPrivateStorage::append(const QString& name, const QByteArray& data)
{
    if (!isPlainName(name) || !ensureDirectory())
        return false;
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    return file.write(data) == data.size();
}

} // namespace platform
