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
    const QByteArray text = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    // A station in a reconnection loop writes a line every few seconds for as long as it runs.
    if (m_storage.size(fileName()) + text.size() > kMaxBytes)
        m_storage.rename(fileName(), oldFileName());
    // A report that cannot be written is lost; analytics never holds the application up.
    m_storage.append(fileName(), text);
}

} // namespace platform
