/*
 * Checks the shared-object message format in both directions, working on bytes alone. One test
 * pins the exact bytes of encode(), one sends events through encode() and decode() and compares
 * them, and two feed hand-written hex to decode(). The fixed bytes matter because a round trip
 * alone would still pass if both directions shared the same mistake.
 */
#include "platform/rtmp/SharedObjectMessage.h"
#include <gtest/gtest.h>

using rtmp::SharedObjectMessage;
using Event = SharedObjectMessage::Event;

// After the name come version 7, flags 2 and four zero bytes, then the event: type 3 and a length
// of 0x10. Those 16 bytes are the key (2 + 7) and the value (1 + 2 + 4), where 02 is the AMF0
// string marker. The key, like the name, has only a length in front of it.
TEST(SharedObjectMessage, WireLayoutOfAChangeRequest)
{
    SharedObjectMessage so;
    so.name = "user_42";
    so.version = 7;
    so.flags = SharedObjectMessage::kPersistent;
    so.events = {Event{SharedObjectMessage::RequestChange, "command", QString("feed")}};
    EXPECT_EQ(so.encode().toHex().toStdString(),
              "0007" "757365725f3432" // name without a marker
              "00000007" "00000002" "00000000"
              "03" "00000010" "0007" "636f6d6d616e64" "020004" "66656564");
}

// Each event type fills only some of the fields. The comparison covers all of them, so a field
// that an event does not carry must come back at its default.
TEST(SharedObjectMessage, EveryEventSurvivesARoundTrip)
{
    SharedObjectMessage so;
    so.name = "user_1";
    so.version = 3;
    so.flags = 2;
    // This event is made of a handler name and arguments, and has no key or value.
    Event send{SharedObjectMessage::SendMessage};
    send.handler = "get_message";
    send.args = {QString("dev-1"), QString("receiver")};
    Event status{SharedObjectMessage::Status};
    status.code = "SharedObject.NoWriteAccess";
    status.level = "error";
    so.events = {Event{SharedObjectMessage::Use},
                 Event{SharedObjectMessage::Clear},
                 Event{SharedObjectMessage::UseSuccess},
                 Event{SharedObjectMessage::Change, "cams", QVariantList{QString("0"), QString("1")}},
                 Event{SharedObjectMessage::Success, "cams"},
                 Event{SharedObjectMessage::Remove, "snapshot"},
                 Event{SharedObjectMessage::RequestRemove, "snapshot"},
                 send,
                 status};
    const QByteArray bytes = so.encode();
    SharedObjectMessage back;
    ASSERT_TRUE(SharedObjectMessage::decode(bytes, back));
    EXPECT_EQ(back.name, so.name);
    EXPECT_EQ(back.version, 3u);
    EXPECT_EQ(back.flags, 2u);
    // Stops the test on a wrong count, since the loop below indexes both lists by the same number.
    ASSERT_EQ(back.events.size(), so.events.size());
    for (qsizetype i = 0; i < so.events.size(); ++i) {
        EXPECT_EQ(back.events[i].type, so.events[i].type) << i;
        EXPECT_EQ(back.events[i].key, so.events[i].key) << i;
        EXPECT_EQ(back.events[i].value, so.events[i].value) << i;
        EXPECT_EQ(back.events[i].handler, so.events[i].handler) << i;
        EXPECT_EQ(back.events[i].args, so.events[i].args) << i;
        EXPECT_EQ(back.events[i].code, so.events[i].code) << i;
        EXPECT_EQ(back.events[i].level, so.events[i].level) << i;
    }
}

// The Change event's length 0x11 is 17 bytes: 3 for key "a", 9 for its number, 3 for key "b" and 2
// for its boolean. The last event's two bytes are no valid content for a known type; decode() has
// to step over them by their length.
TEST(SharedObjectMessage, ChangeWithSeveralPairsAndUnknownEventsFromOtherServers)
{
    // one Change event carrying a=1 and b=true, then an event of type 42 that is skipped
    const QByteArray bytes = QByteArray::fromHex("0001 78 00000001 00000000 00000000"
                                                 "04 00000011 0001 61 003ff0000000000000 0001 62 0101"
                                                 "2a 00000002 ffff");
    SharedObjectMessage so;
    ASSERT_TRUE(SharedObjectMessage::decode(bytes, so));
    // Each pair becomes an Event of its own, and the skipped one leaves no entry.
    ASSERT_EQ(so.events.size(), 2);
    EXPECT_EQ(so.events[0].key, "a");
    EXPECT_EQ(so.events[0].value, 1.0);
    EXPECT_EQ(so.events[1].key, "b");
    EXPECT_EQ(so.events[1].value, true);
}

// Every length is tested against what encloses it: the name and the events against the message,
// the key against its event. The key case has an event that fits the message, 4 bytes, but a key
// claiming 9, so checking the message's end alone is not enough.
TEST(SharedObjectMessage, MalformedMessagesAreRefused)
{
    const char* cases[] = {
        "",                                                  // nothing
        "0005 6162",                                         // name longer than the message
        "0001 78 00000001 00000000",                         // header cut short
        "0001 78 00000001 00000000 00000000 04 0000ffff 00", // event longer than the message
        "0001 78 00000001 00000000 00000000 04 00000004 0009 6162", // key longer than the event
        "0001 78 00000001 00000000 00000000 06 00000002 2a00",      // handler not AMF0
        "0001 78 00000001 00000000 00000000 07 00000002 0001",      // status cut short
    };
    for (const char* c : cases) {
        SharedObjectMessage so;
        QString why;
        // fromHex() skips the spaces, which only group the fields for reading.
        EXPECT_FALSE(SharedObjectMessage::decode(QByteArray::fromHex(c), so, &why)) << c;
        // A refusal must come with a reason, as callers log that text.
        EXPECT_FALSE(why.isEmpty()) << c;
    }
}
