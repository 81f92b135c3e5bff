/*
 * Appends reports to one list and filters it on request.
 */
#include "SimAnalytics.h"

namespace platform {

QString SimAnalytics::Report::param(const QString& key) const
{
    // With a repeated key the first pair wins.
    for (const auto& [k, v] : params)
        if (k == key)
            return v;
    return {};
}

void SimAnalytics::logEvent(const QString& name, const QList<QPair<QString, QString>>& params)
{
    m_reports.push_back({Kind::Event, name, {}, params});
}

// Returns copies, so the result stays valid after clear().
std::vector<SimAnalytics::Report> SimAnalytics::events() const
{
    std::vector<Report> out;
    for (const auto& r : m_reports)
        if (r.kind == Kind::Event)
            out.push_back(r);
    return out;
}

} // namespace platform
