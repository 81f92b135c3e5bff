/*
 * Keeps files in a map by name and admits only names that fit one flat directory.
 */
#include "SimPrivateStorage.h"

namespace platform {

bool SimPrivateStorage::isPlainName(const QString& name)
{
    // Two dots in a row are refused anywhere, so "a..b" is no plain name, while "a.b" is.
    return !name.isEmpty() && name != QLatin1String(".") && !name.contains(QLatin1Char('/'))
        && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1String(".."));
}

bool SimPrivateStorage::exists(const QString& name) const { return isPlainName(name) && m_files.contains(name); }

std::optional<QByteArray> SimPrivateStorage::read(const QString& name) const
{
    if (!exists(name))
        return std::nullopt;
    return m_files.value(name);
}

bool SimPrivateStorage::write(const QString& name, const QByteArray& data)
{
    ++m_writes;
    if (!isPlainName(name))
        return false;
    // A name refused above uses up none of the planned failures, though it counts as a write.
    if (m_failWrites > 0) {
        --m_failWrites;
        return false;
    }
    m_files.insert(name, data);
    return true;
}

bool SimPrivateStorage::remove(const QString& name)
{
    if (!isPlainName(name))
        return false;
    return m_files.remove(name) > 0;
}

} // namespace platform
