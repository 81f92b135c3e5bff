#pragma once
// Appends AMF0 values to a byte buffer. Lists of texts go as strict arrays, maps as objects;
// an invalid QVariant is null.
#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace rtmp {

class Amf0Writer {
public:
    void write(const QVariant& value);
    void writeNumber(double v);
    void writeBoolean(bool v);
    void writeString(const QString& v); // a long string when it does not fit 16 bits
    void writeNull();
    void writeUndefined();
    void writeObject(const QVariantMap& properties);
    void writeEcmaArray(const QVariantMap& properties);
    void writeStrictArray(const QVariantList& items);
    void writeDate(const QDateTime& when);

    // Unmarked fields of the shared-object and control messages, big-endian.
    void writeU8(quint8 v);
    void writeU16(quint16 v);
    void writeU32(quint32 v);
    void writeShortString(const QString& v); // u16 length and UTF-8, no marker
    void writeRaw(QByteArrayView bytes) { m_data.append(bytes.data(), bytes.size()); }

    const QByteArray& data() const { return m_data; }
    QByteArray take() { return std::exchange(m_data, {}); }

private:
    void writeProperties(const QVariantMap& properties);
    void write(const QVariant& value, int depth);
    QByteArray m_data;
};

} // namespace rtmp
