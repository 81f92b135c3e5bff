#pragma once
#include <QByteArray>
#include <QtGlobal>

namespace platform {

// One FLV tag body as it travels in an RTMP audio or video message: the codec header byte(s)
// followed by the codec's bitstream.
struct FlvPacket {
    QByteArray payload;
    qint64 timestampMs = 0;
    bool keyframe = false;
};

} // namespace platform
