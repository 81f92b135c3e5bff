#pragma once
// Reads AMF0 values from untrusted bytes. Every length is checked against the bytes that remain
// and nesting is limited, so a hostile message costs at most its own size in memory.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>

namespace rtmp {

class Amf0Reader {
public:
    static constexpr int kMaxDepth = 32;

    explicit Amf0Reader(QByteArrayView data) : m_data(data) {}
    explicit Amf0Reader(QByteArray&&) = delete; // the reader keeps a view, not a copy

    // null and undefined become an invalid QVariant, objects and ECMA arrays a QVariantMap,
    // strict arrays a QVariantList, dates a UTC QDateTime. False on malformed input; the
    // reader then stays failed.
    bool read(QVariant& out);

    bool readU8(quint8& v);
    bool readU16(quint16& v);
    bool readU32(quint32& v);
    bool readShortString(QString& v); // u16 length and UTF-8, no marker
    bool skip(qsizetype n);

    bool atEnd() const { return m_pos >= m_data.size(); }
    qsizetype position() const { return m_pos; }
    qsizetype remaining() const { return m_data.size() - m_pos; }
    bool failed() const { return !m_error.isEmpty(); }
    const QString& error() const { return m_error; }

private:
    bool read(QVariant& out, int depth);
    bool readProperties(QVariantMap& out, int depth);
    bool readUtf8(qsizetype length, QString& out);
    bool readDouble(double& v);
    bool fail(const QString& why);

    QByteArrayView m_data;
    qsizetype m_pos = 0;
    QString m_error;
};

} // namespace rtmp
