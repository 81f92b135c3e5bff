/*
 * Runs AMF0 values through the writer and reader and checks fixed byte strings, malformed input,
 * nesting and references. Most tests build bytes with the writer or from hex, hand them to a
 * reader and compare the QVariant that comes out. A reader keeps its position and its table of
 * objects between reads, so the values of one message have to be read in order by the same reader.
 */
#include "platform/rtmp/Amf0Reader.h"
#include "platform/rtmp/Amf0Writer.h"
#include "platform/rtmp/SharedObjectMessage.h"
#include <QDateTime>
#include <gtest/gtest.h>
#include <cmath>

using rtmp::Amf0Reader;
using rtmp::Amf0Writer;

namespace {

// A fresh writer and reader serve each value, so no position or object table carries over. A
// failed read is reported but does not stop the caller, which then compares whatever out holds.
// atEnd() catches a value that reads correctly but leaves bytes behind.
QVariant roundTrip(const QVariant& v)
{
    Amf0Writer w;
    w.write(v);
    Amf0Reader r(w.data());
    QVariant out;
    EXPECT_TRUE(r.read(out)) << r.error().toStdString();
    EXPECT_TRUE(r.atEnd());
    return out;
}

// fromHex skips characters that are not hex digits, so the spaces in the literals only separate
// fields.
QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

} // namespace

TEST(Amf0, ValuesSurviveARoundTrip)
{
    const QVariantMap nested{{"a", 1.5}, {"b", QVariantList{true, QString("x"), QVariant()}}};
    const QVariant cases[] = {
        0.0, -2.5, 1e300, true, false, QString(), QString("feed"), QString::fromUtf8("Kätzchen ✓"),
        QVariantList{}, QVariantList{1.0, QString("1")}, nested,
        QVariantMap{{"deep", QVariantMap{{"deeper", QVariantList{QVariantMap{{"x", 0.0}}}}}}},
    };
    for (const auto& v : cases)
        EXPECT_EQ(roundTrip(v), v) << v.toString().toStdString();

    EXPECT_FALSE(roundTrip(QVariant()).isValid());
    // NaN is unequal to itself, so it cannot go in the table compared with EXPECT_EQ above.
    EXPECT_TRUE(std::isnan(roundTrip(std::nan("")).toDouble()));
    EXPECT_EQ(roundTrip(QStringList{"0", "1"}), (QVariantList{QString("0"), QString("1")}));
    EXPECT_EQ(roundTrip(7).toDouble(), 7.0); // integers travel as numbers

    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
    EXPECT_EQ(roundTrip(when).toDateTime(), when);
}

TEST(Amf0, LongTextsBecomeLongStrings)
{
    // 70000 bytes are more than a 16-bit length can hold (65535), which forces the form with a
    // 32-bit length.
    const QString big(70000, QChar('z'));
    Amf0Writer w;
    w.write(big);
    EXPECT_EQ(quint8(w.data()[0]), 0x0C);
    Amf0Reader r(w.data());
    QVariant out;
    ASSERT_TRUE(r.read(out));
    EXPECT_EQ(out.toString(), big);
}

TEST(Amf0, KnownEncodings)
{
    // number 1.0, boolean true, "ab", null, object {x: null}, ECMA array {k: false}
    Amf0Writer w;
    w.write(1.0);
    w.write(true);
    w.write(QString("ab"));
    w.write(QVariant());
    w.write(QVariantMap{{"x", QVariant()}});
    w.writeEcmaArray({{"k", false}});
    // In 0300017805000009, 03 opens the object, 0001 78 is the key x, 05 its null value, and 0000
    // 09 an empty key with the end marker. The ECMA array has the same layout after a four-byte
    // count, here 00000001.
    EXPECT_EQ(w.data().toHex().toStdString(),
              std::string("003ff0000000000000" "0101" "0200026162" "05" "0300017805000009"
                         "080000000100016b0100000009"));

    // What other peers send that we do not write ourselves: undefined, typed objects, XML.
    const QByteArray foreign = hex("06" "10 0001 43 0001 79 0101 0000 09" "0f 00000001 41");
    // The typed object carries a class name, 0001 43, ahead of its first key. The reader drops it,
    // so the result equals a plain map.
    Amf0Reader r(foreign);
    QVariant undefined, typed, xml;
    ASSERT_TRUE(r.read(undefined) && r.read(typed) && r.read(xml)) << r.error().toStdString();
    EXPECT_FALSE(undefined.isValid());
    EXPECT_EQ(typed, (QVariantMap{{"y", true}}));
    EXPECT_EQ(xml.toString(), "A");
}

TEST(Amf0, MalformedInputFailsWithoutReadingPastTheEnd)
{
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"number cut short", hex("00 3ff000")},
        {"boolean without its byte", hex("01")},
        {"string longer than the message", hex("02 0010 6162")},
        {"long string of 4 GiB", hex("0c ffffffff 61")},
        {"object without end marker", hex("03 0001 78 0101")},
        {"object end marker wrong", hex("03 0000 08")},
        {"strict array count past the end", hex("0a 7fffffff 05")},
        {"ECMA array cut short", hex("08 00000001 0001 6b")},
        {"reference to no earlier object", hex("07 0000")},
        {"reference past the objects seen", hex("03 0001 61 07 0001 000009")},
        {"AMF3 switch", hex("11 01")},
        {"unknown marker", hex("2a")},
        {"stray object end", hex("09")},
        {"date cut short", hex("0b 0000000000000000")},
    };
    for (const auto& c : cases) {
        Amf0Reader r(c.bytes);
        QVariant out;
        EXPECT_FALSE(r.read(out)) << c.what;
        EXPECT_TRUE(r.failed()) << c.what;
        // A declared length must not move the position beyond the bytes present, as with the
        // string that announces 16 bytes and has 2.
        EXPECT_LE(r.position(), c.bytes.size()) << c.what;
    }
}

TEST(Amf0, NestingIsLimited)
{
    // Wraps one null in depth containers of a single element. Depth 2 with marker 0x03 gives
    // 03000161 03000161 05 000009 000009. Strict arrays are closed by their count, so only objects
    // get end markers.
    auto nested = [](int depth, char marker) {
        QByteArray b;
        for (int i = 0; i < depth; ++i)
            b += marker == 0x0a ? hex("0a00000001") : hex("03000161");
        b += hex("05");
        for (int i = 0; i < depth && marker == 0x03; ++i)
            b += hex("000009");
        return b;
    };
    for (char marker : {char(0x03), char(0x0a)}) {
        QVariant out;
        // Exactly kMaxDepth containers must still read, which pins the limit from below; 100000
        // must end in an error, not in exhausted stack.
        const QByteArray limit = nested(Amf0Reader::kMaxDepth, marker), tooDeep = nested(100000, marker);
        Amf0Reader ok(limit);
        EXPECT_TRUE(ok.read(out)) << ok.error().toStdString();
        Amf0Reader deep(tooDeep);
        EXPECT_FALSE(deep.read(out));
        EXPECT_EQ(deep.error(), "AMF0 value nested too deep");
    }
}

TEST(Amf0, ReferencesReadAsTheEarlierObjectOfTheSameMessage)
{
    // {a: 1}, then [{x: true}, ref 2, ref 0]: objects count in the order they begin, the
    // outer array included
    const QVariantMap a{{"a", 1.0}};
    const QVariantMap x{{"x", true}};
    const QByteArray bytes = hex("03 0001 61 003ff0000000000000 000009"
                                 "0a 00000003 03 0001 78 0101 000009 07 0002 07 0000");
    // The object a has index 0, the outer array 1 and {x: true} 2. The second read finds index 0
    // only because the same reader did the first.
    Amf0Reader r(bytes);
    QVariant first, second;
    ASSERT_TRUE(r.read(first) && r.read(second)) << r.error().toStdString();
    EXPECT_EQ(first, a);
    EXPECT_EQ(second, (QVariantList{x, x, a}));

    // an object that names itself cannot be a value: the reference reads as null
    const QByteArray selfNamed = hex("03 0004 73656c66 07 0000 000009");
    Amf0Reader cycle(selfNamed);
    QVariant self;
    ASSERT_TRUE(cycle.read(self)) << cycle.error().toStdString();
    EXPECT_EQ(self.toMap().size(), 1);
    EXPECT_FALSE(self.toMap().value("self").isValid());

    // one table for all the events of a shared-object message
    QByteArray so = hex("0001 73 00000000 00000000 00000000");
    const QByteArray change1 = hex("0002 6b31 03 0001 61 003ff0000000000000 000009");
    const QByteArray change2 = hex("0002 6b32 07 0000");
    for (const QByteArray& body : {change1, change2}) {
        // Each event is a type byte, a four-byte length and the body. Only the last length byte is
        // filled in, so a body must stay under 256 bytes; these have 20 and 7.
        so += hex("04");
        so += hex("000000") + char(body.size());
        so += body;
    }
    rtmp::SharedObjectMessage message;
    QString error;
    ASSERT_TRUE(rtmp::SharedObjectMessage::decode(so, message, &error)) << error.toStdString();
    ASSERT_EQ(message.events.size(), 2);
    EXPECT_EQ(message.events[1].key, "k2");
    EXPECT_EQ(message.events[1].value, a);
}

TEST(Amf0, ReferencesCannotMakeAFewBytesStandForAHugeValue)
{
    // each object names the one before it twice: 40 of them would stand for 2^40 values
    QByteArray bytes = hex("03 0000 09");
    for (int i = 1; i < 40; ++i) {
        // The index is written as two bytes, high byte first. Object i refers to object i - 1
        // under both a and b, doubling what it stands for.
        const QByteArray ref = hex("07") + char((i - 1) >> 8) + char(i - 1);
        bytes += hex("03 0001 61") + ref + hex("0001 62") + ref + hex("000009");
    }
    Amf0Reader r(bytes);
    QVariant out;
    // read() also returns false once the bytes run out, so the loop ends either way. The error
    // text shows that the value limit stopped it.
    while (r.read(out)) {
    }
    EXPECT_EQ(r.error(), "AMF0 message stands for too many values");
}
