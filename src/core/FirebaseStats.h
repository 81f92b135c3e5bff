#pragma once
// Reports how the application is used: screens, controls, the user, new accounts, and how long
// the stations stay online, stream, record and talk. Nothing in the application depends on it.
#include "platform/IAnalytics.h"
#include <QString>
#include <optional>

class FirebaseStats {
public:
    FirebaseStats() = delete;

    static void setCurrentScreen(const QString& screenName);
    static void buttonEvents(const QString& buttonName);
    static void AppVersion(const QString& eventName);
    static void newUserAccountCreated(const QString& itemName);
    static void setUserProperty(const QString& name, const QString& value);
    static void setUserID(const QString& userId);

    static void traceReceiverOnlineTime();
    static void stopTraceReceiverOnlineTime();
    static void traceVerUzorionOnlineTime();
    static void stopTraceVerUzorionOnlineTime();
    static void traceStreamingTime();
    static void stopTraceStreamingTime();
    static void traceRecordingVideoTime();
    static void stopTraceRecordingVideoTime();
    static void traceTalkToPetTime();
    static void stopTraceTalkToPetTime();

    // Empties the trace slots (tests).
    static void reset();

private:
    // The trace started last under each name; a new start replaces it without stopping it.
    struct State {
        std::optional<platform::TraceId> receiverOnline;
        std::optional<platform::TraceId> verUzorOnline;
        std::optional<platform::TraceId> streaming;
        std::optional<platform::TraceId> recVideo;
        std::optional<platform::TraceId> talk2Pet;
    };
    static inline State s;

    static void startTrace(std::optional<platform::TraceId>& slot, const QString& name,
                           const QString& metric, bool onlyWhenCollecting);
    static void stopTrace(const std::optional<platform::TraceId>& slot);
};
