#pragma once
#include "platform/IAnalytics.h"
#include <vector>

namespace platform {

// Analytics that records every report in order.
class SimAnalytics : public IAnalytics {
public:
    enum class Kind { Event, Screen, UserProperty, UserId };
    struct Report {
        Kind kind = Kind::Event;
        QString name;   // event name, screen name, property name or user id
        QString value;  // the property's value
        QList<QPair<QString, QString>> params;
        QString param(const QString& key) const; // null when absent
    };

    bool isAvailable() const override { return m_available; }
    void logEvent(const QString& name, const QList<QPair<QString, QString>>& params) override;
    void setCurrentScreen(const QString& name) override { m_reports.push_back({Kind::Screen, name, {}, {}}); }
    void setUserProperty(const QString& name, const QString& value) override { m_reports.push_back({Kind::UserProperty, name, value, {}}); }
    void setUserId(const QString& id) override { m_reports.push_back({Kind::UserId, id, {}, {}}); }

    void setAvailable(bool on) { m_available = on; }
    // Every report in order.
    const std::vector<Report>& reports() const { return m_reports; }
    // The logged events only, in order.
    std::vector<Report> events() const;
    void clear() { m_reports.clear(); }

private:
    bool m_available = true;
    std::vector<Report> m_reports;
};

} // namespace platform
