// The slot set as the server's messages edit it, without a connection.
#include "platform/rtmp/RtmpSharedObject.h"
#include <gtest/gtest.h>

using namespace rtmp;
using Event = SharedObjectMessage::Event;

namespace {

// Builds what a server would send: one Change event per pair, in the order given, all in one
// message. Version and flags keep their defaults.
SharedObjectMessage changes(const QList<QPair<QString, QVariant>>& pairs)
{
    SharedObjectMessage m;
    m.name = "user_42";
    for (const auto& [key, value] : pairs)
        m.events.append(Event{SharedObjectMessage::Change, key, value});
    return m;
}

} // namespace

// A map counts as a list only if its keys are exactly 0 to n-1 in plain decimal; the other maps
// give an invalid QVariant. QVariantMap sorts its keys as text, so "10" stands before "2": the
// eleven-item case fails if items are taken in map order, since "k" would come third.
TEST(RtmpSharedObject, MapsKeyedZeroToNMinusOneReadAsLists)
{
    // Two entries would need the keys "0" and "1"; here "1" is missing.
    const QVariantMap notAList{{"0", "a"}, {"2", "b"}};
    struct Case {
        const char* what;
        QVariant wire;
        QVariant slot;
    } cases[] = {
        {"one item", QVariantMap{{"0", "1"}}, QStringList{"1"}},
        {"in index order, not key order", QVariantMap{{"0", "a"}, {"1", "b"}, {"10", "k"}, {"2", "c"}, {"3", "d"},
                                                    {"4", "e"}, {"5", "f"}, {"6", "g"}, {"7", "h"}, {"8", "i"}, {"9", "j"}},
         QStringList{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}},
        {"numbers as texts", QVariantMap{{"0", 1.0}}, QStringList{"1"}},
        {"empty", QVariantMap{}, QStringList{}},
        {"a gap", notAList, QVariant()},
        {"a leading zero", QVariantMap{{"00", "a"}}, QVariant()},
        {"a sign", QVariantMap{{"+0", "a"}}, QVariant()},
        {"a named key", QVariantMap{{"0", "a"}, {"length", 1.0}}, QVariant()},
        {"a strict array", QVariantList{QString("0"), QString("1")}, QStringList{"0", "1"}},
        {"a text", QString("1"), QString("1")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RtmpSharedObject::slotValue(c.wire), c.slot) << c.what;
}

TEST(RtmpSharedObject, APeerCannotFillTheObject)
{
    auto object = std::make_shared<RtmpSharedObject>("user_42", "rtmp://127.0.0.1/tavrix", true);
    QList<QPair<QString, QVariant>> many;
    // Forty more than fit. Padding to three digits makes text order match number order, so
    // lastKey() below gives the highest slot taken.
    for (int i = 0; i < RtmpSharedObject::kMaxSlots + 40; ++i)
        many.append({QString("slot%1").arg(i, 3, 10, QChar('0')), double(i)});
    object->handleMessage(changes(many));
    ASSERT_EQ(object->data().size(), RtmpSharedObject::kMaxSlots);
    // The number is written without padding here, which matches the keys while the limit lies
    // between 101 and 1000.
    EXPECT_EQ(object->data().lastKey(), QString("slot%1").arg(RtmpSharedObject::kMaxSlots - 1));

    // a slot it holds still changes and goes; a new one fits again once one went
    object->handleMessage(changes({{"slot000", QString("again")}, {"late", true}}));
    // Both edits came in one message: refusing "late" does not hold back the change to slot000.
    EXPECT_EQ(object->data().value("slot000"), "again");
    EXPECT_FALSE(object->data().contains("late"));
    SharedObjectMessage remove;
    remove.name = "user_42";
    remove.events.append(Event{SharedObjectMessage::Remove, "slot001"});
    object->handleMessage(remove);
    object->handleMessage(changes({{"late", true}}));
    EXPECT_TRUE(object->data().contains("late"));

    // a value over 64 KiB is ignored, whatever its slot; the value before it stays
    const QString big(RtmpSharedObject::kMaxValueBytes, QChar('x'));
    // Each text of 40000 characters would fit alone; the list of both, at 80000 and more, does
    // not.
    object->handleMessage(changes({{"slot002", big}, {"late", QStringList{big.left(40000), big.left(40000)}}}));
    // 2.0 is what the filling loop gave this slot.
    EXPECT_EQ(object->data().value("slot002"), 2.0);
    EXPECT_EQ(object->data().value("late"), true);
    // A value under the limit is still taken after an earlier one for the same slot was refused.
    object->handleMessage(changes({{"slot002", big.left(60000)}}));
    EXPECT_EQ(object->data().value("slot002").toString().size(), 60000);
}
