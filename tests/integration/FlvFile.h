#pragma once
// FLV files for the tests: our payloads written as a file that the command-line tools read, and
// the tags of a file that they (or the media server) wrote, read back for our decoders.
#include <QByteArray>
#include <QList>
#include <QString>

struct FlvTag {
    quint8 type = 0; // 8 audio, 9 video, 18 script data
    quint32 timestampMs = 0;
    QByteArray payload;
};

class FlvFile {
public:
    static constexpr quint8 kAudio = 8;
    static constexpr quint8 kVideo = 9;

    // Tags must come in time order.
    static bool write(const QString& path, const QList<FlvTag>& tags);
    // Empty when the file is no FLV file; stops at the first damaged tag.
    static QList<FlvTag> read(const QString& path);
};
