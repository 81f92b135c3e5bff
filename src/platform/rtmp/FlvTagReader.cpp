/*
 * Walks a byte array tag by tag, reading its big-endian numbers through one helper, and copies
 * each payload out; a tag that runs past the end stops the walk and the earlier ones are kept.
 */
#include "FlvTagReader.h"

namespace platform {

namespace {
quint32 be(const QByteArray& data, qsizetype at, int bytes)
{
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | quint8(data.at(at + i));
    return v;
}
}

bool FlvTagReader::read(const QByteArray& file, QList<Tag>* tags)
{
    tags->clear();
    if (file.size() < 9 || !file.startsWith("FLV"))
        return false;
    const quint32 headerSize = be(file, 5, 4);
    if (headerSize < 9 || headerSize > quint32(file.size()))
        return false;
    // The header, then the size of the tag before the first (zero).
    qsizetype at = qsizetype(headerSize) + 4;
    while (at + 11 <= file.size()) {
        Tag tag;
        tag.type = quint8(file.at(at)) & 0x1F;
        const qsizetype size = be(file, at + 1, 3);
        const quint32 low = be(file, at + 4, 3);
        // The fourth timestamp byte is the highest: low 0x000010 with high 0x01 gives 0x01000010,
        // which is 16777232 ms.
        const quint32 high = quint8(file.at(at + 7));
        tag.timestampMs = qint64((high << 24) | low);
        const qsizetype body = at + 11;
        if (body + size > file.size())
            break;
        tag.payload = file.mid(body, size);
        tags->append(tag);
        at = body + size + 4; // the tag, then its own size
    }
    return true;
}

} // namespace platform
