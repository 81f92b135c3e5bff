#pragma once
#include "platform/IAnalytics.h"
#include <QMap>
#include <QStringList>
#include <vector>

namespace platform {

// Performance traces that keep everything they were told.
class SimPerformance : public IPerformance {
public:
    struct Trace {
        QString name;
        bool running = false;
        int starts = 0;
        int stops = 0;
        QMap<QString, std::int64_t> metrics;
    };

    bool isAvailable() const override { return m_available; }
    bool isCollectionEnabled() const override { return m_collection; }
    TraceId newTrace(const QString& name) override;
    void start(TraceId id) override;
    void stop(TraceId id) override;
    bool isRunning(TraceId id) const override;
    void incrementMetric(TraceId id, const QString& metric, std::int64_t by) override;

    void setAvailable(bool on) { m_available = on; }
    void setCollectionEnabled(bool on) { m_collection = on; }
    // Every trace made, by id - 1.
    const std::vector<Trace>& traces() const { return m_traces; }
    // Every call in order, as "new <name>", "start <name>", "stop <name>", "metric <name> <metric> <by>".
    const QStringList& log() const { return m_log; }

private:
    Trace* find(TraceId id);
    bool m_available = true;
    bool m_collection = true;
    std::vector<Trace> m_traces;
    QStringList m_log;
};

} // namespace platform
