#pragma once
// The table that pairs each known media server with the web address its recorded videos lie
// under, region by region, with a fallback address per region.
#include <QHash>
#include <QString>
#include <optional>

class VideoServerTable {
public:
    struct Bases {
        QString videoViewPath;
        QString videoViewPathAlt;
    };

    static inline const QString path = QStringLiteral("/tavrix/recordvideoview.xml");

    // Null when the reply is not XML.
    static std::optional<VideoServerTable> parse(const QByteArray& reply);

    // The bases of the last entry equal to `mediaServer` (exact text, case counting); none when
    // no entry is. Empty entries match nothing.
    std::optional<Bases> match(const QString& mediaServer) const;

    // A child of the root by name, trimmed; empty when missing.
    QString value(const QString& element) const { return m_values.value(element); }

private:
    QHash<QString, QString> m_values;
};
