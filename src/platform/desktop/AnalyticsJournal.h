#pragma once
#include <QJsonObject>
#include <QString>

namespace platform {

class DesktopPrivateStorage;
class IWallClock;

// The local record of analytics and performance reports: one JSON object a line in
// "analytics.jsonl" of the private storage, with the time, the kind, the name and the parameters.
class AnalyticsJournal {
public:
    AnalyticsJournal(DesktopPrivateStorage& storage, IWallClock& clock);

    void record(const QString& kind, const QString& name, const QJsonObject& params = {});

    static QString fileName() { return QStringLiteral("analytics.jsonl"); }

private:
    DesktopPrivateStorage& m_storage;
    IWallClock& m_clock;
};

} // namespace platform
