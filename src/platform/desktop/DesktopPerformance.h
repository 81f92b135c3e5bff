#pragma once
#include "platform/IAnalytics.h"
#include <QMap>
#include <map>

namespace platform {

class AnalyticsJournal;
class IScheduler;

// Performance traces timed on the runtime clock; a stopped trace goes to the analytics journal
// with its duration and metrics.
class DesktopPerformance : public IPerformance {
public:
    DesktopPerformance(AnalyticsJournal& journal, IScheduler& scheduler);

    bool isAvailable() const override { return true; }
    bool isCollectionEnabled() const override { return true; }
    TraceId newTrace(const QString& name) override;
    void start(TraceId id) override;
    void stop(TraceId id) override;
    bool isRunning(TraceId id) const override;
    void incrementMetric(TraceId id, const QString& metric, std::int64_t by) override;

private:
    struct Trace {
        QString name;
        bool running = false;
        std::int64_t startedMs = 0;
        QMap<QString, std::int64_t> metrics;
    };

    AnalyticsJournal& m_journal;
    IScheduler& m_scheduler;
    TraceId m_next = 0;
    std::map<TraceId, Trace> m_traces;
};

} // namespace platform
