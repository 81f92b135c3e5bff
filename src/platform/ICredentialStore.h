#pragma once
#include <QString>
#include <optional>

namespace platform {

// Protected storage for secrets (the stored password). Where no protected storage answers, the
// implementation keeps values in memory for the run only and says so through isProtected().
class ICredentialStore {
public:
    virtual ~ICredentialStore() = default;
    virtual bool isProtected() const = 0;
    virtual std::optional<QString> read(const QString& entry) const = 0;
    virtual bool write(const QString& entry, const QString& secret) = 0;
    virtual void remove(const QString& entry) = 0;
};

} // namespace platform
