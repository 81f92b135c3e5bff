// Usage reports: the standard events they map to, and the rules of the five trace slots.
#include "support/SimFixture.h"
#include "core/FirebaseStats.h"

namespace {

using Kind = platform::SimAnalytics::Kind;

// Drives the static functions of FirebaseStats and reads back what the simulated analytics and
// performance services recorded. Analytics keeps its reports in call order, so those tests match
// them by index. Performance keeps a text log of trace calls and a list of traces with a running
// flag and a stop count. Which trace a slot holds is not read directly; the tests learn it by
// calling stop and looking at which trace ended.
class FirebaseStatsTest : public SimFixture {
protected:
    platform::SimPerformance& perf() { return sim().performance(); }
    // Adds the comparison's bool as 0 or 1. A name can occur more than once in the list, because a
    // second start makes another trace under the same name.
    int runningNamed(const QString& name)
    {
        int n = 0;
        for (const auto& t : perf().traces())
            n += t.name == name && t.running;
        return n;
    }
};

TEST_F(FirebaseStatsTest, ReportsMapToTheServiceStandardEvents)
{
    FirebaseStats::setCurrentScreen(QStringLiteral("MainScreen"));
    FirebaseStats::buttonEvents(QStringLiteral("gotoReceiver"));
    FirebaseStats::AppVersion(QStringLiteral("Android_11644_v8"));
    FirebaseStats::newUserAccountCreated(QStringLiteral("New_Android_User"));
    FirebaseStats::setUserProperty(QStringLiteral("Android_User"), QStringLiteral("anna"));
    FirebaseStats::setUserID(QStringLiteral("anna"));

    // Indexes below follow the order of the six calls above, so a call added or moved there shifts
    // them. The size is asserted first because reading past the end would be undefined behaviour.
    const auto& r = sim().analytics().reports();
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0].kind, Kind::Screen);
    EXPECT_EQ(r[0].name, "MainScreen");
    EXPECT_EQ(r[1].kind, Kind::Event);
    EXPECT_EQ(r[1].name, "select_content");
    EXPECT_EQ(r[1].param(QStringLiteral("destination")), "gotoReceiver");
    // The version text becomes the event's name itself and carries no parameters, unlike the
    // button event, whose text travels as a parameter.
    EXPECT_EQ(r[2].name, "Android_11644_v8");
    EXPECT_TRUE(r[2].params.isEmpty());
    EXPECT_EQ(r[3].name, "sign_up");
    // The caller passes only New_Android_User, which arrives as item_name; the item_id is a
    // constant of the function.
    EXPECT_EQ(r[3].param(QStringLiteral("item_id")), "New_User");
    EXPECT_EQ(r[3].param(QStringLiteral("item_name")), "New_Android_User");
    EXPECT_EQ(r[4].kind, Kind::UserProperty);
    EXPECT_EQ(r[4].value, "anna");
    EXPECT_EQ(r[5].kind, Kind::UserId);
    EXPECT_EQ(r[5].name, "anna");
}

TEST_F(FirebaseStatsTest, NothingIsReportedWithoutTheServices)
{
    // Analytics and performance have separate switches, so both are turned off: the first six
    // calls test one, the start and stop pair the other.
    sim().analytics().setAvailable(false);
    perf().setAvailable(false);
    FirebaseStats::setCurrentScreen(QStringLiteral("MainScreen"));
    FirebaseStats::buttonEvents(QStringLiteral("Logout"));
    FirebaseStats::AppVersion(QStringLiteral("x"));
    FirebaseStats::newUserAccountCreated(QStringLiteral("y"));
    FirebaseStats::setUserProperty(QStringLiteral("a"), QStringLiteral("b"));
    FirebaseStats::setUserID(QStringLiteral("c"));
    FirebaseStats::traceStreamingTime();
    FirebaseStats::stopTraceStreamingTime();
    EXPECT_TRUE(sim().analytics().reports().empty());
    EXPECT_TRUE(perf().log().isEmpty());
}

TEST_F(FirebaseStatsTest, EachTraceStartsWithItsMetricAndStopsOnce)
{
    struct Case {
        void (*start)();
        void (*stop)();
        const char* name;
        const char* metric;
    };
    // Names and metrics are compared letter for letter and do not always follow the function
    // names: traceVerUzorionOnlineTime gives VerUzorOnlineTime.
    const Case cases[] = {
        {&FirebaseStats::traceReceiverOnlineTime, &FirebaseStats::stopTraceReceiverOnlineTime, "ReceiverOnlineTime", "receiver_online"},
        {&FirebaseStats::traceVerUzorionOnlineTime, &FirebaseStats::stopTraceVerUzorionOnlineTime, "VerUzorOnlineTime", "petstaion_online"},
        {&FirebaseStats::traceStreamingTime, &FirebaseStats::stopTraceStreamingTime, "StreamingTime", "live_video"},
        {&FirebaseStats::traceRecordingVideoTime, &FirebaseStats::stopTraceRecordingVideoTime, "RecVideoTime", "record_video"},
        {&FirebaseStats::traceTalkToPetTime, &FirebaseStats::stopTraceTalkToPetTime, "Talk2PetTime", "talking"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        // The log grows across the cases, so its length is kept to cut out this case's lines. For
        // the third case they are "new StreamingTime", "start StreamingTime" and "metric
        // StreamingTime live_video 1", in that order.
        const auto logBefore = perf().log().size();
        c.start();
        EXPECT_EQ(perf().log().mid(logBefore),
                  QStringList({"new " + name, "start " + name, QStringLiteral("metric %1 %2 1").arg(name, QLatin1String(c.metric))}));
        c.stop();
        c.stop();
        // Each start appended one trace, so the last one belongs to this case.
        EXPECT_EQ(perf().traces().back().stops, 1) << "a second stop does nothing";
        EXPECT_EQ(runningNamed(name), 0);
    }
}

TEST_F(FirebaseStatsTest, StopWithoutAStartDoesNothing)
{
    FirebaseStats::stopTraceStreamingTime();
    FirebaseStats::stopTraceTalkToPetTime();
    EXPECT_TRUE(perf().log().isEmpty());
}

TEST_F(FirebaseStatsTest, OnlineTracesNeedCollectionTheOthersOnlyAvailability)
{
    // The service stays available and only collection is off. Of the five starts, the two online
    // traces make nothing and the other three go ahead.
    perf().setCollectionEnabled(false);
    FirebaseStats::traceReceiverOnlineTime();
    FirebaseStats::traceVerUzorionOnlineTime();
    FirebaseStats::traceStreamingTime();
    FirebaseStats::traceRecordingVideoTime();
    FirebaseStats::traceTalkToPetTime();
    QStringList made;
    for (const auto& t : perf().traces())
        made << t.name;
    EXPECT_EQ(made, QStringList({"StreamingTime", "RecVideoTime", "Talk2PetTime"}));
}

TEST_F(FirebaseStatsTest, SecondStartReplacesTheSlotAndLeavesTheFirstRunning)
{
    FirebaseStats::traceRecordingVideoTime();
    FirebaseStats::traceRecordingVideoTime();
    FirebaseStats::stopTraceRecordingVideoTime();
    // Two starts make two traces, but the slot holds just the second, so the single stop ends
    // index 1 and index 0 is left running with nothing to end it.
    ASSERT_EQ(perf().traces().size(), 2u);
    EXPECT_TRUE(perf().traces()[0].running);
    EXPECT_FALSE(perf().traces()[1].running);
    EXPECT_EQ(perf().traces()[1].stops, 1);
}

TEST_F(FirebaseStatsTest, StartRefusedKeepsWhatTheSlotHeld)
{
    FirebaseStats::traceReceiverOnlineTime();
    // Collection goes off after the first start. The refused second start adds no trace, hence a
    // size of 1, and must not empty the slot, or the stop would find nothing to end.
    perf().setCollectionEnabled(false);
    FirebaseStats::traceReceiverOnlineTime();
    FirebaseStats::stopTraceReceiverOnlineTime();
    ASSERT_EQ(perf().traces().size(), 1u);
    EXPECT_FALSE(perf().traces()[0].running) << "the stop still ends the earlier trace";
}

} // namespace
