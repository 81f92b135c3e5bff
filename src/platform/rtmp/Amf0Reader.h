#pragma once
// Reads AMF0 values from untrusted bytes. Every length is checked against the bytes that remain
// and nesting is limited, so a hostile message costs at most its own size in memory. References
// share the earlier value rather than copy it; what they stand for is still counted, so that a
// chain of references cannot make a few bytes into a value too large to walk.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>

namespace rtmp {

class Amf0Reader {
public:
    static constexpr int kMaxDepth = 32;
    // Values one message may stand for, references counted at their full size.
    static constexpr qint64 kMaxValues = 1 << 20;

    // The objects, ECMA arrays and strict arrays of one message, in the order they began, for
    // its references; the readers of one message's parts share it.
    struct References {
        QVariantList values; // invalid while the value is still being read
        QList<qint64> sizes; // values each one stands for
        qint64 total = 0;
    };

    explicit Amf0Reader(QByteArrayView data) : m_data(data), m_refs(&m_ownRefs) {}
    Amf0Reader(QByteArrayView data, References& shared) : m_data(data), m_refs(&shared) {}
    explicit Amf0Reader(QByteArray&&) = delete; // the reader keeps a view, not a copy
    Amf0Reader(const Amf0Reader&) = delete;
    Amf0Reader& operator=(const Amf0Reader&) = delete;

    // null and undefined become an invalid QVariant, objects and ECMA arrays a QVariantMap,
    // strict arrays a QVariantList, dates a UTC QDateTime, a reference the value it names (null
    // for one that names a value not complete yet, which only a cycle can). False on malformed
    // input; the reader then stays failed.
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
    bool readComplex(quint8 marker, QVariant& out, int depth);
    bool count(qint64 values);
    bool readProperties(QVariantMap& out, int depth);
    bool readUtf8(qsizetype length, QString& out);
    bool readDouble(double& v);
    bool fail(const QString& why);

    QByteArrayView m_data;
    qsizetype m_pos = 0;
    QString m_error;
    References m_ownRefs;
    References* m_refs;
};

} // namespace rtmp
