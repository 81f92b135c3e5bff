#pragma once
#include "platform/IPrivateStorage.h"

namespace platform {

// The private storage directory: $XDG_DATA_HOME/tavrix (~/.local/share/tavrix by default). The
// stores, the device id and the analytics journal live here as well. They hold the account's
// values, so the folder is the owner's alone (0700) and so is every file in it (0600); a folder
// left more open by an earlier version is tightened when the storage is made.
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
    // Renames a file inside the folder, replacing `to`.
    bool rename(const QString& from, const QString& to);
    qint64 size(const QString& name) const; // -1 when there is no such file

    static QString defaultDirectory();
    // A plain file name: not empty, no path separator, no "..".
    static bool isPlainName(const QString& name);

private:
    QString path(const QString& name) const;
    bool ensureDirectory() const;
    void tightenExisting() const;

    QString m_directory;
};

} // namespace platform
