#pragma once
#include "platform/IExternalOpener.h"

namespace platform {

// Web pages in the desktop's browser, mail links in its mail program.
class DesktopExternalOpener : public IExternalOpener {
public:
    void openUrl(const QString& url) override;
    void openMail(const QString& to, const QString& subject) override;

    static QString mailLink(const QString& to, const QString& subject);
};

} // namespace platform
