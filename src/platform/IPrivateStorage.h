#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// The application's private storage directory (the own reaction sound "me.ws", the device id).
// Names are plain file names inside it; a name with a path separator or ".." is refused.
class IPrivateStorage {
public:
    virtual ~IPrivateStorage() = default;
    virtual QString directory() const = 0;
    virtual bool exists(const QString& name) const = 0;
    virtual std::optional<QByteArray> read(const QString& name) const = 0;
    // Replaces the file atomically; on failure the previous file stays whole and false is returned.
    virtual bool write(const QString& name, const QByteArray& data) = 0;
    virtual bool remove(const QString& name) = 0;
};

} // namespace platform
