#pragma once
#include <QJsonObject>
#include <QString>

namespace platform {

class DesktopPrivateStorage;
class IWallClock;

// The local record of analytics and performance reports: one JSON object a line in
// "analytics.jsonl" of the private storage, with the time, the kind, the name and the parameters.
// A line that would take the file past 1 MiB first moves it to "analytics.jsonl.1", replacing the
// copy kept there.
class AnalyticsJournal {
public:
    AnalyticsJournal(DesktopPrivateStorage& storage, IWallClock& clock);

    void record(const QString& kind, const QString& name, const QJsonObject& params = {});

    static QString fileName() { return QStringLiteral("analytics.jsonl"); }
    static QString oldFileName() { return QStringLiteral("analytics.jsonl.1"); }
    static constexpr qint64 kMaxBytes = 1024 * 1024;

private:
    DesktopPrivateStorage& m_storage;
    IWallClock& m_clock;
};

} // namespace platform
