#pragma once
#include "platform/IExternalOpener.h"
#include <QList>
#include <QPair>
#include <QStringList>

namespace platform {

// Records the web pages and mail links the application asked the system to open.
class SimExternalOpener : public IExternalOpener {
public:
    void openUrl(const QString& url) override { m_urls << url; }
    void openMail(const QString& to, const QString& subject) override { m_mails.append({to, subject}); }

    // Every openUrl() address in order.
    const QStringList& urls() const { return m_urls; }
    // Every openMail() as (to, subject) in order.
    const QList<QPair<QString, QString>>& mails() const { return m_mails; }

private:
    QStringList m_urls;
    QList<QPair<QString, QString>> m_mails;
};

} // namespace platform
