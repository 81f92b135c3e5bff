/*
 * Stores small files by plain name in one folder and keeps folder and files for the owner alone.
 * Every method that takes a name checks it with isPlainName() before it builds a path, so a name
 * cannot lead out of the folder. write() and append() create the folder when it is missing; the
 * reading methods do not. Failures come back as false, nullopt or -1.
 */
#include "DesktopPrivateStorage.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform {

namespace {
// The execute bit is what lets the owner enter the folder and open files in it.
constexpr QFile::Permissions kFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions kFile = QFile::ReadOwner | QFile::WriteOwner;
}

DesktopPrivateStorage::DesktopPrivateStorage(QString directory)
    : m_directory(std::move(directory))
{
    tightenExisting();
}

void DesktopPrivateStorage::tightenExisting() const
{
    const QFileInfo folder(m_directory);
    // isDir() follows links, so a linked folder is ruled out separately; changing its mode would
    // change the target's.
    if (!folder.isDir() || folder.isSymLink())
        return;
    QFile::setPermissions(m_directory, kFolder);
    // Links are left alone: their targets lie outside the folder.
    const QFileInfoList files = QDir(m_directory).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& file : files)
        QFile::setPermissions(file.filePath(), kFile);
}

QString DesktopPrivateStorage::defaultDirectory()
{
    // GenericDataLocation is $XDG_DATA_HOME when set, else ~/.local/share; AppDataLocation would
    // add organisation and application names that main may not have set yet.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tavrix");
}

bool DesktopPrivateStorage::isPlainName(const QString& name)
{
    // Two dots are refused anywhere, so "a..b" fails while "a.b" passes. A null character is
    // refused because the system would end the file name there.
    return !name.isEmpty() && name != QLatin1String(".") && !name.contains(QLatin1String(".."))
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

QString DesktopPrivateStorage::path(const QString& name) const { return m_directory + QLatin1Char('/') + name; }

bool DesktopPrivateStorage::ensureDirectory() const
{
    if (QFileInfo(m_directory).isDir())
        return true;
    // mkpath also creates missing parents, but only the last folder gets the owner's mode.
    return QDir().mkpath(m_directory) && QFile::setPermissions(m_directory, kFolder);
}

bool DesktopPrivateStorage::exists(const QString& name) const
{
    return isPlainName(name) && QFileInfo(path(name)).isFile();
}

std::optional<QByteArray> DesktopPrivateStorage::read(const QString& name) const
{
    // An empty file gives an empty array, which is different from the nullopt of a refused name or
    // a file that cannot be opened.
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
    // The data goes to a temporary file that replaces the old one at commit(), so a failure before
    // that leaves the old contents in place.
    QSaveFile file(path(name));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The mode is set before the data is written, so the contents do not sit in a file open to
    // others.
    if (!file.setPermissions(kFile) || file.write(data) != data.size()) {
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
    // A file that was not there counts as removed.
    return !file.exists() || file.remove();
}

bool DesktopPrivateStorage::append(const QString& name, const QByteArray& data)
{
    if (!isPlainName(name) || !ensureDirectory())
        return false;
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // Opening may just have created the file with the process's default mode.
    file.setPermissions(kFile);
    return file.write(data) == data.size();
}

bool DesktopPrivateStorage::rename(const QString& from, const QString& to)
{
    if (!isPlainName(from) || !isPlainName(to))
        return false;
    // QFile::rename does not overwrite, so the old target goes first. Its absence is no error:
    // only the rename decides the result.
    QFile::remove(path(to));
    return QFile::rename(path(from), path(to));
}

qint64 DesktopPrivateStorage::size(const QString& name) const
{
    if (!isPlainName(name))
        return -1;
    const QFileInfo info(path(name));
    // An empty file gives 0; a folder of that name gives -1.
    return info.isFile() ? info.size() : -1;
}

} // namespace platform
