#include "FirebaseStats.h"
#include "platform/Runtime.h"

namespace {
platform::IAnalytics* analyticsIfAvailable()
{
    auto& a = platform::rt().analytics();
    return a.isAvailable() ? &a : nullptr;
}
} // namespace

void FirebaseStats::setCurrentScreen(const QString& screenName)
{
    if (auto* a = analyticsIfAvailable())
        a->setCurrentScreen(screenName);
}

void FirebaseStats::buttonEvents(const QString& buttonName)
{
    if (auto* a = analyticsIfAvailable())
        a->logEvent(QString::fromLatin1(platform::IAnalytics::SelectContent),
                    {{QString::fromLatin1(platform::IAnalytics::ParamDestination), buttonName}});
}

void FirebaseStats::AppVersion(const QString& eventName)
{
    if (auto* a = analyticsIfAvailable())
        a->logEvent(eventName, {});
}

void FirebaseStats::newUserAccountCreated(const QString& itemName)
{
    if (auto* a = analyticsIfAvailable())
        a->logEvent(QString::fromLatin1(platform::IAnalytics::SignUp),
                    {{QString::fromLatin1(platform::IAnalytics::ParamItemId), QStringLiteral("New_User")},
                     {QString::fromLatin1(platform::IAnalytics::ParamItemName), itemName}});
}

void FirebaseStats::setUserProperty(const QString& name, const QString& value)
{
    if (auto* a = analyticsIfAvailable())
        a->setUserProperty(name, value);
}

void FirebaseStats::setUserID(const QString& userId)
{
    if (auto* a = analyticsIfAvailable())
        a->setUserId(userId);
}

void FirebaseStats::startTrace(std::optional<platform::TraceId>& slot, const QString& name,
                               const QString& metric, bool onlyWhenCollecting)
{
    auto& perf = platform::rt().performance();
    if (!perf.isAvailable() || (onlyWhenCollecting && !perf.isCollectionEnabled()))
        return;
    const platform::TraceId id = perf.newTrace(name);
    slot = id;
    perf.start(id);
    perf.incrementMetric(id, metric, 1);
}

void FirebaseStats::stopTrace(const std::optional<platform::TraceId>& slot)
{
    auto& perf = platform::rt().performance();
    if (perf.isAvailable() && slot && perf.isRunning(*slot))
        perf.stop(*slot);
}

void FirebaseStats::traceReceiverOnlineTime()
{
    startTrace(s.receiverOnline, QStringLiteral("ReceiverOnlineTime"), QStringLiteral("receiver_online"), true);
}
void FirebaseStats::stopTraceReceiverOnlineTime() { stopTrace(s.receiverOnline); }

void FirebaseStats::traceVerUzorionOnlineTime()
{
    startTrace(s.verUzorOnline, QStringLiteral("VerUzorOnlineTime"), QStringLiteral("petstaion_online"), true);
}
void FirebaseStats::stopTraceVerUzorionOnlineTime() { stopTrace(s.verUzorOnline); }

void FirebaseStats::traceStreamingTime()
{
    startTrace(s.streaming, QStringLiteral("StreamingTime"), QStringLiteral("live_video"), false);
}
void FirebaseStats::stopTraceStreamingTime() { stopTrace(s.streaming); }

void FirebaseStats::traceRecordingVideoTime()
{
    startTrace(s.recVideo, QStringLiteral("RecVideoTime"), QStringLiteral("record_video"), false);
}
void FirebaseStats::stopTraceRecordingVideoTime() { stopTrace(s.recVideo); }

void FirebaseStats::traceTalkToPetTime()
{
    startTrace(s.talk2Pet, QStringLiteral("Talk2PetTime"), QStringLiteral("talking"), false);
}
void FirebaseStats::stopTraceTalkToPetTime() { stopTrace(s.talk2Pet); }

void FirebaseStats::reset() { s = State{}; }
