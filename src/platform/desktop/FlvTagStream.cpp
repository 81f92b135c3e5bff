#include "FlvTagStream.h"
#include <QtEndian>
#include <algorithm>

namespace platform {
namespace {
quint32 bigEndian32(const QByteArray& data, qsizetype at) { return qFromBigEndian<quint32>(data.constData() + at); }
constexpr int kTagHeader = 11;
constexpr int kTagTrailer = 4; // each tag is followed by its own size
}

bool FlvTagStream::feed(const QByteArray& slice, QList<FlvTagReader::Tag>* tags)
{
    if (m_refused)
        return false;
    m_buffer += slice;
    if (!m_headerRead) {
        if (!QByteArrayLiteral("FLV").startsWith(m_buffer.left(3))) {
            m_refused = true;
            return false;
        }
        if (m_buffer.size() < 9)
            return true;
        m_skip = qint64(bigEndian32(m_buffer, 5)) + kTagTrailer;
        if (m_skip < 9 + kTagTrailer) {
            m_refused = true;
            return false;
        }
        m_headerRead = true;
    }
    const qsizetype dropped = qsizetype(std::min<qint64>(m_skip, m_buffer.size()));
    m_buffer.remove(0, dropped);
    m_skip -= dropped;
    // Read only once the first tag is whole: a large tag arrives in many slices. Its size is the
    // 24 bits after the type.
    if (m_skip > 0 || m_buffer.size() < kTagHeader)
        return true;
    if (m_buffer.size() < kTagHeader + qsizetype(bigEndian32(m_buffer, 0) & 0xFFFFFF))
        return true;
    // The file reader finds the whole tags, behind a header of their own.
    static const QByteArray header("FLV\x01\x05\x00\x00\x00\x09\x00\x00\x00\x00", 13);
    QList<FlvTagReader::Tag> found;
    FlvTagReader::read(header + m_buffer, &found);
    qint64 consumed = 0;
    for (const auto& tag : found)
        consumed += kTagHeader + tag.payload.size() + kTagTrailer;
    const qsizetype taken = qsizetype(std::min<qint64>(consumed, m_buffer.size()));
    m_buffer.remove(0, taken);
    m_skip = consumed - taken; // the size after the last tag may still be on its way
    tags->append(found);
    return true;
}

} // namespace platform
