/*
 * Turns a list of FLV tags into a file and such a file back into tags. write() builds the whole
 * file in memory and hands it over in one call; read() loads it whole and steps from tag to tag by
 * the sizes in their headers. put() and get() carry the format's big-endian numbers for both.
 */
#include "FlvFile.h"
#include <QFile>

namespace {

void put(QByteArray& out, quint32 value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xff));
}

// Does not check the range: the caller makes sure that all the bytes lie within the array.
quint32 get(const QByteArray& in, qsizetype at, int bytes)
{
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | quint8(in[at + i]);
    return v;
}

} // namespace

bool FlvFile::write(const QString& path, const QList<FlvTag>& tags)
{
    bool audio = false, video = false;
    for (const FlvTag& t : tags) {
        audio = audio || t.type == kAudio;
        video = video || t.type == kVideo;
    }
    QByteArray out("FLV\x01", 4);
    out.append(char((audio ? 4 : 0) | (video ? 1 : 0)));
    put(out, 9, 4);
    // The size of the tag before the first one, which is none.
    put(out, 0, 4);
    for (const FlvTag& t : tags) {
        out.append(char(t.type));
        put(out, quint32(t.payload.size()), 3);
        put(out, t.timestampMs & 0xffffff, 3);
        // The timestamp's top byte follows its low three: 0x01020304 is written as 02 03 04 01.
        out.append(char(t.timestampMs >> 24));
        put(out, 0, 3);
        out.append(t.payload);
        put(out, quint32(11 + t.payload.size()), 4);
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

QList<FlvTag> FlvFile::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray in = file.readAll();
    if (in.size() < 13 || !in.startsWith("FLV"))
        return {};
    QList<FlvTag> tags;
    // Uses the header's own length, so a longer header is skipped too; ours gives 9 + 4 = 13.
    qsizetype at = get(in, 5, 4) + 4;
    while (at + 11 <= in.size()) {
        FlvTag tag;
        tag.type = quint8(in[at]) & 0x1f;
        const quint32 size = get(in, at + 1, 3);
        tag.timestampMs = get(in, at + 4, 3) | (quint32(quint8(in[at + 7])) << 24);
        // A tag cut short ends the reading, and the complete ones before it are kept.
        if (at + 11 + size + 4 > quint64(in.size()))
            break;
        tag.payload = in.mid(at + 11, size);
        tags.append(tag);
        at += 11 + size + 4;
    }
    return tags;
}
