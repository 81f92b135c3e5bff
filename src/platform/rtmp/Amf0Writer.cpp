/*
 * Encodes QVariant values as AMF0 by appending to one buffer, each value as a marker byte followed
 * by a big-endian body. The public write() starts at depth 0; the private overload picks the
 * encoding from the variant's type, handing scalars to the single-value writers and calling itself
 * for the members of lists and maps. Nothing is buffered apart, so the order of calls is the order
 * on the wire.
 */
#include "Amf0Writer.h"
#include "Amf0.h"
#include <QStringList>
#include <cstring>

namespace rtmp {

namespace {
// Values built by our own code never nest this deep; a cycle-free but absurd value is cut off
// as null rather than overflowing the stack.
constexpr int kMaxWriteDepth = 64;

QByteArray utf8Limited(const QString& s, qsizetype limit)
{
    QByteArray bytes = s.toUtf8();
    if (bytes.size() > limit)
        bytes.truncate(limit);
    return bytes;
}
} // namespace

void Amf0Writer::writeU8(quint8 v) { m_data.append(char(v)); }

void Amf0Writer::writeU16(quint16 v)
{
    const char b[2] = {char(v >> 8), char(v)};
    m_data.append(b, 2);
}

void Amf0Writer::writeU32(quint32 v)
{
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    m_data.append(b, 4);
}

void Amf0Writer::writeShortString(const QString& v)
{
    // Cut before the length is written, so that the prefix equals the bytes that follow. An uncut
    // 65536 would wrap to 0 in the u16, and the text would be read as the next fields.
    const QByteArray bytes = utf8Limited(v, 0xFFFF);
    writeU16(quint16(bytes.size()));
    m_data.append(bytes);
}

void Amf0Writer::writeNumber(double v)
{
    quint64 bits;
    // Copying the bits and sending the high half first gives big-endian order on any host: 1.0 is
    // 0x3FF0000000000000 and goes out as 3F F0 and six zero bytes.
    std::memcpy(&bits, &v, sizeof bits);
    writeU8(Amf0::Number);
    writeU32(quint32(bits >> 32));
    writeU32(quint32(bits));
}

void Amf0Writer::writeBoolean(bool v)
{
    writeU8(Amf0::Boolean);
    writeU8(v ? 1 : 0);
}

void Amf0Writer::writeString(const QString& v)
{
    const QByteArray bytes = v.toUtf8();
    // The size counts UTF-8 bytes, not characters: 40000 two-byte characters make 80000 bytes and
    // need the long form.
    if (bytes.size() <= 0xFFFF) {
        writeU8(Amf0::String);
        writeU16(quint16(bytes.size()));
    } else {
        writeU8(Amf0::LongString);
        writeU32(quint32(bytes.size()));
    }
    m_data.append(bytes);
}

void Amf0Writer::writeNull() { writeU8(Amf0::Null); }
void Amf0Writer::writeUndefined() { writeU8(Amf0::Undefined); }

void Amf0Writer::writeObject(const QVariantMap& properties)
{
    writeU8(Amf0::Object);
    writeProperties(properties);
}

void Amf0Writer::writeEcmaArray(const QVariantMap& properties)
{
    writeU8(Amf0::EcmaArray);
    writeU32(quint32(properties.size()));
    writeProperties(properties);
}

void Amf0Writer::writeStrictArray(const QVariantList& items)
{
    writeU8(Amf0::StrictArray);
    writeU32(quint32(items.size()));
    for (const auto& item : items)
        write(item);
}

void Amf0Writer::writeDate(const QDateTime& when)
{
    writeNumber(double(when.toMSecsSinceEpoch()));
    // A date has the body of a number, so the marker writeNumber() put before its 8 bytes, 9 from
    // the end, is replaced.
    m_data[m_data.size() - 9] = char(Amf0::Date);
    writeU16(0); // the time zone field is reserved and sent as 0
}

void Amf0Writer::write(const QVariant& value) { write(value, 0); }

void Amf0Writer::writeProperties(const QVariantMap& properties)
{
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        if (it.key().isEmpty())
            continue; // an empty name would read as the end of the object
        writeShortString(it.key());
        write(it.value());
    }
    writeU16(0);
    writeU8(Amf0::ObjectEnd);
}

void Amf0Writer::write(const QVariant& value, int depth)
{
    // Depths 0 to 64 are written and 65 becomes null. The null still fills the place of the value,
    // so array counts and name/value pairs stay in step.
    if (depth > kMaxWriteDepth || !value.isValid() || value.isNull()) {
        writeNull();
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        writeBoolean(value.toBool());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // AMF0 numbers are doubles, so integers beyond 2^53 may be rounded.
        writeNumber(value.toDouble());
        return;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        writeString(value.toString());
        return;
    case QMetaType::QDateTime:
        writeDate(value.toDateTime());
        return;
    case QMetaType::QStringList: {
        const QStringList items = value.toStringList();
        writeU8(Amf0::StrictArray);
        writeU32(quint32(items.size()));
        for (const auto& s : items)
            writeString(s);
        return;
    }
    case QMetaType::QVariantList: {
        const QVariantList items = value.toList();
        writeU8(Amf0::StrictArray);
        writeU32(quint32(items.size()));
        for (const auto& item : items)
            write(item, depth + 1);
        return;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        const QVariantMap map = value.toMap();
        writeU8(Amf0::Object);
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (it.key().isEmpty())
                continue;
            writeShortString(it.key());
            write(it.value(), depth + 1);
        }
        writeU16(0);
        writeU8(Amf0::ObjectEnd);
        return;
    }
    default:
        // A type without an encoding still has to produce one value, since its count or property
        // name is already in the buffer.
        writeNull();
        return;
    }
}

} // namespace rtmp
