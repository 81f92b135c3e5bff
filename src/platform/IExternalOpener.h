#pragma once
#include <QString>

namespace platform {

// Web pages and mail links in the system's own applications.
class IExternalOpener {
public:
    virtual ~IExternalOpener() = default;
    virtual void openUrl(const QString& url) = 0;
    virtual void openMail(const QString& to, const QString& subject) = 0;
};

} // namespace platform
