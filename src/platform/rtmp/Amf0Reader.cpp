/*
 * Decodes AMF0 values from a byte buffer into QVariants. read() takes a marker byte and either
 * decodes a simple value itself or hands objects and arrays to readComplex(), which calls back
 * into read() for their members, one level deeper. The small readers check the remaining length
 * before moving m_pos. A failure is recorded by fail() and passed up as false. m_refs collects the
 * objects and arrays in the order they begin, for later references, and keeps a running total of
 * values that limits how far a message can expand.
 */
#include "Amf0Reader.h"
#include "Amf0.h"
#include <QDateTime>
#include <cstring>

namespace rtmp {

// Keeps the first reason, because readers called after a failure come here again with a text of
// their own. The false it returns lets callers fail in one statement.
bool Amf0Reader::fail(const QString& why)
{
    if (m_error.isEmpty())
        m_error = why;
    return false;
}

bool Amf0Reader::readU8(quint8& v)
{
    if (failed() || remaining() < 1)
        return fail(QStringLiteral("AMF0 value cut short"));
    v = quint8(m_data[m_pos]);
    m_pos += 1;
    return true;
}

bool Amf0Reader::readU16(quint16& v)
{
    if (failed() || remaining() < 2)
        return fail(QStringLiteral("AMF0 value cut short"));
    // Each byte goes through quint8 first: where char is signed, 0x80 would otherwise extend its
    // sign over the higher bits. The bytes 01 02 give 258.
    v = quint16((quint8(m_data[m_pos]) << 8) | quint8(m_data[m_pos + 1]));
    m_pos += 2;
    return true;
}

bool Amf0Reader::readU32(quint32& v)
{
    if (failed() || remaining() < 4)
        return fail(QStringLiteral("AMF0 value cut short"));
    v = (quint32(quint8(m_data[m_pos])) << 24) | (quint32(quint8(m_data[m_pos + 1])) << 16)
        | (quint32(quint8(m_data[m_pos + 2])) << 8) | quint32(quint8(m_data[m_pos + 3]));
    m_pos += 4;
    return true;
}

bool Amf0Reader::skip(qsizetype n)
{
    if (failed() || n < 0 || n > remaining())
        return fail(QStringLiteral("AMF0 value cut short"));
    m_pos += n;
    return true;
}

bool Amf0Reader::readDouble(double& v)
{
    quint32 hi, lo;
    if (!readU32(hi) || !readU32(lo))
        return false;
    // Put together by value, so the host's byte order does not matter: 3F F0 followed by six zero
    // bytes gives 1.0.
    const quint64 bits = (quint64(hi) << 32) | lo;
    std::memcpy(&v, &bits, sizeof v);
    return true;
}

bool Amf0Reader::readUtf8(qsizetype length, QString& out)
{
    if (failed())
        return false;
    if (length > remaining())
        return fail(QStringLiteral("AMF0 string longer than its message"));
    out = QString::fromUtf8(m_data.data() + m_pos, length);
    m_pos += length;
    return true;
}

bool Amf0Reader::readShortString(QString& v)
{
    quint16 length;
    return readU16(length) && readUtf8(length, v);
}

bool Amf0Reader::read(QVariant& out) { return read(out, 0); }

// Adds to the number of values the message stands for, with references counted at full size.
// Without this, a few bytes of references to references could multiply into a huge result.
bool Amf0Reader::count(qint64 values)
{
    m_refs->total += values;
    if (m_refs->total > kMaxValues)
        return fail(QStringLiteral("AMF0 message stands for too many values"));
    return true;
}

bool Amf0Reader::readProperties(QVariantMap& out, int depth)
{
    for (;;) {
        QString name;
        if (!readShortString(name))
            return false;
        // An empty name closes the object and must be followed by the end marker, so a property
        // cannot have an empty name.
        if (name.isEmpty()) {
            quint8 marker;
            if (!readU8(marker))
                return false;
            if (marker != Amf0::ObjectEnd)
                return fail(QStringLiteral("AMF0 object without its end marker"));
            return true;
        }
        QVariant value;
        if (!read(value, depth + 1))
            return false;
        // When a name comes twice, the later value replaces the earlier.
        out.insert(name, value);
    }
}

bool Amf0Reader::read(QVariant& out, int depth)
{
    // Limits the recursion through readComplex() and readProperties(), so that deep nesting cannot
    // use up the stack.
    if (depth > kMaxDepth)
        return fail(QStringLiteral("AMF0 value nested too deep"));
    quint8 marker;
    if (!readU8(marker) || !count(1))
        return false;
    switch (marker) {
    case Amf0::Object:
    case Amf0::TypedObject:
    case Amf0::EcmaArray:
    case Amf0::StrictArray:
        return readComplex(marker, out, depth);
    case Amf0::Reference: {
        quint16 index;
        if (!readU16(index))
            return false;
        if (index >= m_refs->values.size())
            return fail(QStringLiteral("AMF0 reference to no earlier object"));
        // the marker was counted already; the value stands for the rest
        if (!count(m_refs->sizes[index] - 1))
            return false;
        // A reference to an object or array that is still being read finds the empty placeholder
        // left by readComplex(), so no cycle can form.
        out = m_refs->values[index];
        return true;
    }
    case Amf0::Number: {
        double v;
        if (!readDouble(v))
            return false;
        out = v;
        return true;
    }
    case Amf0::Boolean: {
        quint8 v;
        if (!readU8(v))
            return false;
        out = v != 0;
        return true;
    }
    case Amf0::String:
    case Amf0::LongString:
    case Amf0::XmlDocument: {
        qsizetype length;
        if (marker == Amf0::String) {
            quint16 n;
            if (!readU16(n))
                return false;
            length = n;
        } else {
            quint32 n;
            if (!readU32(n))
                return false;
            length = qsizetype(n);
        }
        QString s;
        if (!readUtf8(length, s))
            return false;
        out = s;
        return true;
    }
    case Amf0::Null:
    case Amf0::Undefined:
    case Amf0::Unsupported:
        out = QVariant();
        return true;
    case Amf0::Date: {
        double ms;
        quint16 zone;
        // The zone is read only to get past its two bytes; the time is taken as UTC.
        if (!readDouble(ms) || !readU16(zone))
            return false;
        if (!(ms >= -8.64e15 && ms <= 8.64e15)) // NaN and dates outside the representable range
            out = QVariant();
        else
            out = QDateTime::fromMSecsSinceEpoch(qint64(ms), Qt::UTC);
        return true;
    }
    case Amf0::ObjectEnd:
        return fail(QStringLiteral("AMF0 object end outside an object"));
    default:
        return fail(QStringLiteral("AMF0 type %1 not supported").arg(marker));
    }
}

bool Amf0Reader::readComplex(quint8 marker, QVariant& out, int depth)
{
    const qsizetype index = m_refs->values.size();
    const qint64 totalBefore = m_refs->total - 1; // this value's own marker included
    // The place is taken before the members are read, so an outer value gets a lower index than
    // those inside it: an object holding an array is 0 and the array 1.
    m_refs->values.append(QVariant());
    m_refs->sizes.append(1);
    switch (marker) {
    case Amf0::Object: {
        QVariantMap map;
        if (!readProperties(map, depth))
            return false;
        out = map;
        break;
    }
    case Amf0::TypedObject: {
        QString className; // the class name carries nothing we use
        QVariantMap map;
        if (!readShortString(className) || !readProperties(map, depth))
            return false;
        out = map;
        break;
    }
    case Amf0::EcmaArray: {
        quint32 countHint; // only a hint: the properties end at the end marker
        QVariantMap map;
        if (!readU32(countHint) || !readProperties(map, depth))
            return false;
        out = map;
        break;
    }
    case Amf0::StrictArray: {
        quint32 length;
        if (!readU32(length))
            return false;
        // Checked before the loop: a length of 1000 with 20 bytes left is refused without reading
        // an item.
        if (qsizetype(length) > remaining()) // every item takes at least its marker byte
            return fail(QStringLiteral("AMF0 array longer than its message"));
        QVariantList items;
        for (quint32 i = 0; i < length; ++i) {
            QVariant item;
            if (!read(item, depth + 1))
                return false;
            items.append(item);
        }
        out = items;
        break;
    }
    }
    m_refs->values[index] = out;
    // An array of three numbers has size 4, its own marker included. A later reference to it adds
    // 1 for its marker and 4 - 1 for the rest, the same as a written-out copy.
    m_refs->sizes[index] = m_refs->total - totalBefore;
    return true;
}

} // namespace rtmp
