#pragma once
// The tags of an FLV file held in memory. The file comes from the network: a damaged header
// gives nothing, a damaged or cut tag ends the list there.
#include <QByteArray>
#include <QList>

namespace platform {

class FlvTagReader {
public:
    struct Tag {
        quint8 type = 0; // 8 audio, 9 video, 18 script data
        qint64 timestampMs = 0;
        QByteArray payload;
    };
    static constexpr quint8 kAudio = 8;
    static constexpr quint8 kVideo = 9;

    // False when the data does not start as an FLV file.
    static bool read(const QByteArray& file, QList<Tag>* tags);
};

} // namespace platform
