#include "AnalyticsJournal.h"
#include "DesktopPrivateStorage.h"
#include "platform/IWallClock.h"
#include <QJsonDocument>

namespace platform {

AnalyticsJournal::AnalyticsJournal(DesktopPrivateStorage& storage, IWallClock& clock)
    : m_storage(storage)
    , m_clock(clock)
{
}

void AnalyticsJournal::record(const QString& kind, const QString& name, const QJsonObject& params)
{
    const QJsonObject line{
        {QStringLiteral("time"), m_clock.localNow().toString(Qt::ISODateWithMs)},
        {QStringLiteral("kind"), kind},
        {QStringLiteral("name"), name},
        {QStringLiteral("params"), params},
    };
    // A report that cannot be written is lost; analytics never holds the application up.
    m_storage.append(fileName(), QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
}

} // namespace platform
