#pragma once
// The tags of an FLV file read as its slices arrive over the network, so that playing can start
// before the file is whole. Only the part of a tag still incomplete is held here.
#include "platform/rtmp/FlvTagReader.h"
#include <QByteArray>
#include <QList>

namespace platform {

class FlvTagStream {
public:
    // Appends the tags that `slice` completes to `tags`; false once the data does not start as an
    // FLV file.
    bool feed(const QByteArray& slice, QList<FlvTagReader::Tag>* tags);
    void reset() { *this = FlvTagStream(); }
    bool sawHeader() const { return m_headerRead; }

private:
    QByteArray m_buffer;
    bool m_headerRead = false;
    bool m_refused = false;
    qint64 m_skip = 0; // bytes still to drop before the next tag
};

} // namespace platform
