/*
 * Records performance traces and logs each call that reaches a known trace. Ids are positions in
 * the trace list plus one, so traces are never removed, and calls with an unknown id are ignored.
 */
#include "SimPerformance.h"

namespace platform {

SimPerformance::Trace* SimPerformance::find(TraceId id)
{
    // Id 1 is the first element and 0 is never valid. The pointer holds only until the next new
    // trace, which may move the vector.
    return id >= 1 && id <= m_traces.size() ? &m_traces[id - 1] : nullptr;
}

TraceId SimPerformance::newTrace(const QString& name)
{
    m_traces.push_back(Trace{name, false, 0, 0, {}});
    m_log << QStringLiteral("new ") + name;
    return m_traces.size();
}

void SimPerformance::start(TraceId id)
{
    if (Trace* t = find(id)) {
        t->running = true;
        ++t->starts;
        m_log << QStringLiteral("start ") + t->name;
    }
}

void SimPerformance::stop(TraceId id)
{
    if (Trace* t = find(id)) {
        t->running = false;
        ++t->stops;
        m_log << QStringLiteral("stop ") + t->name;
    }
}

bool SimPerformance::isRunning(TraceId id) const
{
    return id >= 1 && id <= m_traces.size() && m_traces[id - 1].running;
}

void SimPerformance::incrementMetric(TraceId id, const QString& metric, std::int64_t by)
{
    if (Trace* t = find(id)) {
        t->metrics[metric] += by;
        m_log << QStringLiteral("metric %1 %2 %3").arg(t->name, metric).arg(by);
    }
}

} // namespace platform
