/*
 * Keeps each trace in a map from newTrace() until stop() writes it to the journal and drops it. An
 * id that is unknown or already stopped is ignored by every method, so callers need not track
 * which traces are still there. Metrics can be added before start() as well as while the trace
 * runs.
 */
#include "DesktopPerformance.h"
#include "AnalyticsJournal.h"
#include "platform/IScheduler.h"

namespace platform {

DesktopPerformance::DesktopPerformance(AnalyticsJournal& journal, IScheduler& scheduler)
    : m_journal(journal)
    , m_scheduler(scheduler)
{
}

TraceId DesktopPerformance::newTrace(const QString& name)
{
    // The first id is 1, and ids are not reused after a trace has stopped.
    const TraceId id = ++m_next;
    m_traces.emplace(id, Trace{name, false, 0, {}});
    return id;
}

void DesktopPerformance::start(TraceId id)
{
    auto it = m_traces.find(id);
    // Starting a running trace again keeps its first start time.
    if (it == m_traces.end() || it->second.running)
        return;
    it->second.running = true;
    it->second.startedMs = m_scheduler.nowMs();
}

void DesktopPerformance::stop(TraceId id)
{
    auto it = m_traces.find(id);
    if (it == m_traces.end() || !it->second.running)
        return;
    const Trace& trace = it->second;
    // Started at 1,000 and stopped at 1,250 on the scheduler's clock, a trace reports 250.
    QJsonObject params{{QStringLiteral("duration_ms"), static_cast<double>(m_scheduler.nowMs() - trace.startedMs)}};
    for (auto m = trace.metrics.constBegin(); m != trace.metrics.constEnd(); ++m)
        params.insert(m.key(), static_cast<double>(m.value()));
    m_journal.record(QStringLiteral("trace"), trace.name, params);
    // A trace reports once, as a device's trace does.
    m_traces.erase(it);
}

bool DesktopPerformance::isRunning(TraceId id) const
{
    const auto it = m_traces.find(id);
    return it != m_traces.end() && it->second.running;
}

void DesktopPerformance::incrementMetric(TraceId id, const QString& metric, std::int64_t by)
{
    auto it = m_traces.find(id);
    // A metric not seen before begins at 0, so a first increment by 5 leaves 5.
    if (it != m_traces.end())
        it->second.metrics[metric] += by;
}

} // namespace platform
