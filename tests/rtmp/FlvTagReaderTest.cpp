/*
 * Joins a hand-built FLV header and tags into byte strings and checks what FlvTagReader::read
 * makes of them, whole or damaged. header() comes first and each tag() adds one tag with its
 * trailing size; the damage test then cuts or patches bytes at offsets worked out from that
 * layout.
 */
#include "platform/rtmp/FlvTagReader.h"
#include <gtest/gtest.h>

namespace {

using platform::FlvTagReader;

QByteArray header()
{
    QByteArray h("FLV\x01\x05\x00\x00\x00\x09", 9);
    h.append(QByteArray(4, '\0')); // size of the tag before the first
    return h;
}

QByteArray tag(quint8 type, quint32 timestamp, const QByteArray& payload)
{
    QByteArray t;
    t.append(char(type));
    const int size = payload.size();
    t.append(char(size >> 16)).append(char(size >> 8)).append(char(size));
    t.append(char(timestamp >> 16)).append(char(timestamp >> 8)).append(char(timestamp));
    // The top timestamp byte comes after the low three: 0x01000010 is written as 00 00 10 01.
    t.append(char(timestamp >> 24));
    t.append(QByteArray(3, '\0'));
    t.append(payload);
    const int whole = 11 + size;
    t.append(char(whole >> 24)).append(char(whole >> 16)).append(char(whole >> 8)).append(char(whole));
    return t;
}

TEST(FlvTagReaderTest, ReadsTagsWithTheirTypesAndExtendedTimestamps)
{
    const QByteArray file = header() + tag(9, 0, "key") + tag(8, 40, "snd") + tag(9, 0x01000010, "late");
    QList<FlvTagReader::Tag> tags;
    ASSERT_TRUE(FlvTagReader::read(file, &tags));
    ASSERT_EQ(tags.size(), 3);
    EXPECT_EQ(tags[0].type, FlvTagReader::kVideo);
    EXPECT_EQ(tags[0].payload, "key");
    EXPECT_EQ(tags[1].type, FlvTagReader::kAudio);
    EXPECT_EQ(tags[1].timestampMs, 40);
    EXPECT_EQ(tags[2].timestampMs, 0x01000010);
}

TEST(FlvTagReaderTest, DamagedInput)
{
    QList<FlvTagReader::Tag> tags;
    EXPECT_FALSE(FlvTagReader::read("", &tags));
    EXPECT_FALSE(FlvTagReader::read("<html>404</html>", &tags));
    EXPECT_FALSE(FlvTagReader::read(QByteArray("FLV\x01\x05\xFF\xFF\xFF\xFF", 9), &tags));

    // A tag that claims more than the file holds ends the list; what came before stays.
    QByteArray cut = header() + tag(9, 0, "one") + tag(9, 33, "two");
    // The last tag takes 11 + 3 + 4 = 18 bytes; losing 6 removes its trailing size and leaves only
    // "t" of "two".
    cut.chop(6);
    ASSERT_TRUE(FlvTagReader::read(cut, &tags));
    ASSERT_EQ(tags.size(), 1);
    EXPECT_EQ(tags[0].payload, "one");

    QByteArray huge = header() + tag(9, 0, "x");
    // The size goes from 1 to 0xFF0001, far more than the file holds.
    huge[13 + 1] = char(0xFF); // size high byte
    ASSERT_TRUE(FlvTagReader::read(huge, &tags));
    // The list still held "one" from the read before, so read() must also have emptied it.
    EXPECT_TRUE(tags.isEmpty());
}

} // namespace
