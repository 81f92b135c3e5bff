#pragma once
#include "platform/IPrivateStorage.h"

namespace platform {

// The private storage directory: $XDG_DATA_HOME/tavrix (~/.local/share/tavrix by default). The
// stores, the device id and the analytics journal live here as well.
class DesktopPrivateStorage : public IPrivateStorage {
public:
    explicit DesktopPrivateStorage(QString directory = defaultDirectory());

    QString directory() const override { return m_directory; }
    bool exists(const QString& name) const override;
    std::optional<QByteArray> read(const QString& name) const override;
    bool write(const QString& name, const QByteArray& data) override;
    bool remove(const QString& name) override; // true when the file is gone afterwards
    // Appends to the file, creating it; not atomic, for journals only.
    bool append(const QString& name, const QByteArray& data);

    static QString defaultDirectory();
    // A plain file name: not empty, no path separator, no "..".
    static bool isPlainName(const QString& name);

private:
    QString path(const QString& name) const;
    bool ensureDirectory() const;

    QString m_directory;
};

} // namespace platform
