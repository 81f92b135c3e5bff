/*
 * Turns each analytics call into one journal record with its own kind: "event", "screen",
 * "user_property" or "user_id". Nothing is kept here between calls.
 */
#include "DesktopAnalytics.h"
#include "AnalyticsJournal.h"

namespace platform {

DesktopAnalytics::DesktopAnalytics(AnalyticsJournal& journal)
    : m_journal(journal)
{
}

void DesktopAnalytics::logEvent(const QString& name, const QList<QPair<QString, QString>>& params)
{
    QJsonObject object;
    // insert() replaces an existing key, so of two parameters with the same name the later value
    // is the one recorded.
    for (const auto& p : params)
        object.insert(p.first, p.second);
    m_journal.record(QStringLiteral("event"), name, object);
}

void DesktopAnalytics::setCurrentScreen(const QString& name) { m_journal.record(QStringLiteral("screen"), name); }

void DesktopAnalytics::setUserProperty(const QString& name, const QString& value)
{
    m_journal.record(QStringLiteral("user_property"), name, {{QStringLiteral("value"), value}});
}

void DesktopAnalytics::setUserId(const QString& id) { m_journal.record(QStringLiteral("user_id"), id); }

} // namespace platform
