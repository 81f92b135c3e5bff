#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>

namespace platform {

// The analytics service. Reports never carry URLs, passwords, keys or tokens.
class IAnalytics {
public:
    static constexpr const char* SelectContent = "select_content";
    static constexpr const char* SignUp = "sign_up";
    static constexpr const char* ParamDestination = "destination";
    static constexpr const char* ParamItemId = "item_id";
    static constexpr const char* ParamItemName = "item_name";

    virtual ~IAnalytics() = default;
    virtual bool isAvailable() const = 0;
    virtual void logEvent(const QString& name, const QList<QPair<QString, QString>>& params) = 0;
    virtual void setCurrentScreen(const QString& name) = 0;
    virtual void setUserProperty(const QString& name, const QString& value) = 0;
    virtual void setUserId(const QString& id) = 0;
};

using TraceId = std::uint64_t;

// The performance-trace service.
class IPerformance {
public:
    virtual ~IPerformance() = default;
    virtual bool isAvailable() const = 0;
    virtual bool isCollectionEnabled() const = 0;
    virtual TraceId newTrace(const QString& name) = 0;
    virtual void start(TraceId id) = 0;
    virtual void stop(TraceId id) = 0;
    virtual bool isRunning(TraceId id) const = 0;
    virtual void incrementMetric(TraceId id, const QString& metric, std::int64_t by) = 0;
};

} // namespace platform
