/*
 * Serves generated samples as a read-only byte stream. readData() copies out of m_block and calls
 * refill() when it is used up, so the provider runs inside the sink's read; once it gives no
 * frames, m_finished ends the stream for good.
 */
#include "GeneratedSoundDevice.h"
#include <algorithm>
#include <cstring>

namespace platform {

GeneratedSoundDevice::GeneratedSoundDevice(ISoundOutput::FrameProvider provider, QObject* parent)
    : QIODevice(parent), m_provider(std::move(provider))
{
    open(QIODevice::ReadOnly);
}

qint64 GeneratedSoundDevice::bytesAvailable() const
{
    const qint64 left = qint64(m_block.size()) * qint64(sizeof(float)) - m_offset;
    // Until the end, one block still to be made is counted too (8192 * 2 * 4 = 65536 bytes);
    // otherwise the device would look empty before its first read.
    return left + QIODevice::bytesAvailable() + (m_finished ? 0 : qint64(framesPerBlock) * 2 * qint64(sizeof(float)));
}

void GeneratedSoundDevice::refill()
{
    m_block.resize(framesPerBlock * 2);
    const int frames = m_provider ? std::clamp(m_provider(m_block.data(), framesPerBlock), 0, framesPerBlock) : 0;
    // A short block is cut to the frames given, so stale samples are not played.
    m_block.resize(frames * 2);
    m_offset = 0;
    if (frames == 0)
        m_finished = true;
}

qint64 GeneratedSoundDevice::readData(char* data, qint64 maxSize)
{
    qint64 written = 0;
    while (written < maxSize && !m_finished) {
        const qint64 left = qint64(m_block.size()) * qint64(sizeof(float)) - m_offset;
        if (left <= 0) {
            refill();
            continue;
        }
        const qint64 n = std::min(left, maxSize - written);
        std::memcpy(data + written, reinterpret_cast<const char*>(m_block.constData()) + m_offset, size_t(n));
        m_offset += n;
        written += n;
    }
    return written;
}

} // namespace platform
