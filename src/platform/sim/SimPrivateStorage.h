#pragma once
#include "platform/IPrivateStorage.h"
#include <QMap>

namespace platform {

// The private storage directory as in-memory files.
class SimPrivateStorage : public IPrivateStorage {
public:
    QString directory() const override { return QStringLiteral("/sim/private"); }
    bool exists(const QString& name) const override;
    std::optional<QByteArray> read(const QString& name) const override;
    bool write(const QString& name, const QByteArray& data) override;
    bool remove(const QString& name) override;

    // The next `count` writes fail and leave the previous file whole.
    void failWrites(int count = 1) { m_failWrites = count; }
    // Writes attempted so far, failed ones included.
    int writeCount() const { return m_writes; }
    // The files held now.
    QStringList files() const { return m_files.keys(); }

    static bool isPlainName(const QString& name);

private:
    QMap<QString, QByteArray> m_files;
    int m_failWrites = 0;
    int m_writes = 0;
};

} // namespace platform
