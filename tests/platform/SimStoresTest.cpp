/*
 * Exercises the simulated key-value stores, the credentials and the private files that sim() hands
 * out. Each test writes through the object the application would use, then reads back through it
 * or through a second handle on the same name. A simulated restart, reopenStorage(), separates
 * what was made durable from what lived only in memory, and references taken before it are used
 * again after it.
 */
#include "SimFixture.h"
#include <cmath>

using platform::StoreValue;

class SimStoresTest : public SimFixture {};

TEST_F(SimStoresTest, AbsentNullFalseAndTextZeroStayApart)
{
    auto& seeded = sim().stores().store("qmbo");
    seeded.seed("nothing", StoreValue::null());
    seeded.seed("off", false);
    seeded.seed("zero", "0");
    seeded.seed("nan", std::nan(""));
    auto& store = sim().stores().open("qmbo");
    EXPECT_EQ(&store, &seeded) << "the seeded store is the one the application opens";
    EXPECT_EQ(&store, &sim().stores().open("qmbo"));
    // Only the two open() calls count. Fetching the store through store() above leaves the count
    // alone, so it is 2 and not 3.
    EXPECT_EQ(sim().stores().openCount("qmbo"), 2);

    // An absent key gives nullopt, while a key holding null gives a value whose isNull() is true.
    // The remove() further down moves "nothing" from the second state to the first.
    EXPECT_EQ(store.get("absent"), std::nullopt);
    ASSERT_TRUE(store.get("nothing"));
    EXPECT_TRUE(store.get("nothing")->isNull());
    EXPECT_EQ(store.get("off"), StoreValue(false));
    EXPECT_EQ(store.get("zero"), StoreValue("0"));
    EXPECT_TRUE(store.get("zero")->truthy()) << "a stored text \"0\" is not a stored number 0";
    EXPECT_TRUE(std::isnan(store.get("nan")->toNumber()));

    store.remove("nothing");
    EXPECT_EQ(store.get("nothing"), std::nullopt);
}

TEST_F(SimStoresTest, OnlyAFlushSurvivesARestartAndAFailedFlushKeepsTheOldContent)
{
    auto& store = sim().stores().open("remindupdate");
    store.set("kept", 1);
    EXPECT_TRUE(store.flush());
    store.set("kept", 2);
    store.set("lost", "x");
    // Arms a failure for one flush. At that point "kept" is 2 in memory and 1 in durable storage,
    // and the failed attempt still counts, which makes flushCount() 2.
    sim().stores().store("remindupdate").failFlushes(1);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.get("kept"), StoreValue(2)) << "this run still reads what it wrote";
    EXPECT_EQ(sim().stores().store("remindupdate").durable("kept"), StoreValue(1));
    EXPECT_EQ(sim().stores().store("remindupdate").flushCount(), 2);

    sim().reopenStorage();
    EXPECT_EQ(store.get("kept"), StoreValue(1));
    EXPECT_EQ(store.get("lost"), std::nullopt);
    EXPECT_EQ(sim().stores().openCount("remindupdate"), 0);
}

TEST_F(SimStoresTest, CredentialsWithoutProtectionLiveForTheRunOnly)
{
    auto& credentials = sim().credentials();
    EXPECT_TRUE(credentials.write("UserPass", "secret"));
    // Protection goes off between the two writes, so the restart below separates them: "UserPass"
    // was stored durably, "sharedUserPass" was not.
    credentials.setProtected(false);
    EXPECT_FALSE(credentials.isProtected());
    EXPECT_TRUE(credentials.write("sharedUserPass", "other"));
    EXPECT_EQ(credentials.read("sharedUserPass"), QString("other"));
    sim().reopenStorage();
    EXPECT_EQ(credentials.read("UserPass"), QString("secret"));
    EXPECT_EQ(credentials.read("sharedUserPass"), std::nullopt);
}

TEST_F(SimStoresTest, PrivateStorageRefusesPathsAndKeepsTheOldFileOnAFailedWrite)
{
    auto& files = sim().privateStorage();
    for (const QString bad : {"../me.ws", "a/b", "..", "", "x\\y", "."})
        EXPECT_FALSE(files.write(bad, "x")) << bad.toStdString();
    EXPECT_TRUE(files.write("me.ws", "old"));
    // The armed failure must leave "old" readable, so a write may not truncate the file before it
    // has succeeded.
    files.failWrites(1);
    EXPECT_FALSE(files.write("me.ws", "new"));
    EXPECT_EQ(files.read("me.ws"), QByteArray("old"));
    EXPECT_EQ(files.read("../me.ws"), std::nullopt);
    EXPECT_TRUE(files.remove("me.ws"));
    EXPECT_FALSE(files.exists("me.ws"));
}
