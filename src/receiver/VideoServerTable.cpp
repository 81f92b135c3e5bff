#include "VideoServerTable.h"
#include "core/BoundedXml.h"
#include <QStringList>
#include <array>

namespace {
struct Region {
    const char* name;
    const char* fallback;
};
// The order of comparison: the last equal entry wins.
constexpr std::array<Region, 5> kRegions{{{"Europa", "pathEuropaAlt"},
                                          {"USA", "pathUSAAlt"},
                                          {"Canada", "pathUSAAlt"},
                                          {"Latam", "pathUSAAlt"},
                                          {"AsiaPacific", "pathEuropaAlt"}}};
constexpr int kEntriesPerRegion = 5;
}

std::optional<VideoServerTable> VideoServerTable::parse(const QByteArray& reply)
{
    QDomDocument document;
    if (!BoundedXml::parse(reply, &document))
        return std::nullopt;
    VideoServerTable table;
    const QDomElement root = document.documentElement();
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // The first of a name counts, as a reader by name would find it.
        if (!table.m_values.contains(child.tagName()))
            table.m_values.insert(child.tagName(), BoundedXml::ownText(child).trimmed());
    }
    return table;
}

std::optional<VideoServerTable::Bases> VideoServerTable::match(const QString& mediaServer) const
{
    std::optional<Bases> found;
    for (const Region& region : kRegions) {
        for (int n = 1; n <= kEntriesPerRegion; ++n) {
            const QString number = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            const QString server = value(QStringLiteral("server") + QLatin1String(region.name) + number);
            // A missing entry reads as empty; it names no server, so not even an unknown one.
            if (server.isEmpty() || server != mediaServer)
                continue;
            found = Bases{value(QStringLiteral("path") + QLatin1String(region.name) + number),
                          value(QLatin1String(region.fallback))};
        }
    }
    return found;
}
