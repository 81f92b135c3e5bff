// The web-service client while a station runs: alive status, activities, snapshots, stream
// names, recording control and the push token. Where the busy overlay shows it: tests/crosslayer.
#include "QUEMBOServiceStationFixture.h"
#include "ServiceTestSupport.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "core/RecordingControlRequest.h"
#include <functional>
#include <optional>

using namespace servicetest;
using Request = platform::SimWebRequests::Request;

namespace {

TEST_F(QUEMBOServiceStationTest, EachActivitySaveAnswersItsOwnCaller)
{
    loggedIn();
    QStringList order;
    save([&order](const QString& r) { order << QStringLiteral("noise:") + r; });
    save([&order](const QString& r) { order << QStringLiteral("snapshot:") + r; });
    const auto pending = web().pending();
    ASSERT_EQ(pending.size(), 2u);
    const platform::RequestId noise = pending[0]->id, snapshot = pending[1]->id;
    web().answer(snapshot, "<r><status>OK</status><id>2</id></r>");
    web().answer(noise, "<r><status>OK</status><id>1</id></r>");
    EXPECT_EQ(order, (QStringList{"snapshot:<r><status>OK</status><id>2</id></r>",
                                  "noise:<r><status>OK</status><id>1</id></r>"}));

    // a save started from within another's completion keeps its own completion
    order.clear();
    save([this, &order](const QString&) {
        order << QStringLiteral("outer");
        save([&order](const QString&) { order << QStringLiteral("inner"); });
    });
    web().answerNext(kSave, "<r><status>OK</status><id>3</id></r>");
    web().answerNext(kSave, "<r><status>OK</status><id>4</id></r>");
    EXPECT_EQ(order, (QStringList{"outer", "inner"}));
    EXPECT_EQ(ser().activityID, "4");
}

TEST_F(QUEMBOServiceStationTest, SnapshotBase64HasALineFeedAfterEvery76Characters)
{
    ser().activityID = QStringLiteral("301");
    const struct {
        int bytes;
        const char* layout; // line lengths joined by "|", one "|" per line feed
    } cases[] = {
        {1, "4"},
        {54, "72"},
        {55, "76|"}, // the padded last block fills the line: it ends with its line feed
        {57, "76|"},
        {58, "76|4"},
        {114, "76|76|"},
        {115, "76|76|4"},
    };
    for (const auto& c : cases) {
        QByteArray jpeg;
        for (int i = 0; i < c.bytes; ++i)
            jpeg.append(char(i * 7));
        ser().sendImage(jpeg, {});
        const Request* r = web().next(kImage);
        ASSERT_NE(r, nullptr) << c.bytes;
        const QString image = form(r, "image");
        QStringList lengths;
        for (const QString& part : image.split('\n'))
            lengths << (part.isEmpty() ? QString() : QString::number(part.size()));
        EXPECT_EQ(lengths.join('|'), QLatin1String(c.layout)) << c.bytes << " bytes";
        EXPECT_EQ(QByteArray::fromBase64(image.toLatin1()), jpeg) << c.bytes;
        web().answerNext(kImage, "<r/>");
    }
}

TEST_F(QUEMBOServiceStationTest, PushTokenWaitsForAUserInStepsOf5000ms)
{
    ser().RegisterNotification(QStringLiteral("tok-a"));
    ser().RegisterNotification(QStringLiteral("tok-b"));
    sim().advance(12000);
    EXPECT_EQ(web().count(kToken), 0);

    loggedIn(); // at 12000 ms; the waits come due at 15000
    sim().advance(2999);
    EXPECT_EQ(web().count(kToken), 0);
    sim().advance(1);
    ASSERT_EQ(web().count(kToken), 2);
    QStringList tokens;
    for (const auto* r : web().pending())
        if (r->path() == kToken) {
            EXPECT_EQ(r->formNames(), (QStringList{"device_id", "token_id"}));
            EXPECT_EQ(form(r, "device_id"), GLOB::UID());
            tokens << form(r, "token_id");
        }
    EXPECT_EQ(tokens, (QStringList{"tok-a", "tok-b"}));
    sim().advance(20000);
    EXPECT_EQ(web().count(kToken), 2); // each chain ends with its sending

    // a logout does not forget the user: the next token goes at once
    ser().logOut({});
    ser().RegisterNotification(QStringLiteral("tok-c"));
    EXPECT_EQ(web().count(kToken), 3);
}

TEST_F(QUEMBOServiceStationTest, PushTokenFailureRunsTheFallback)
{
    loggedIn();
    ser().RegisterNotification(QStringLiteral("tok"));
    web().fail(web().next(kToken)->id);
    EXPECT_TRUE(GLOB::lostConnectionHandled);
}

TEST_F(QUEMBOServiceStationTest, AWaitingTokenDiesWithTheClient)
{
    ser().RegisterNotification(QStringLiteral("tok"));
    GLOB::reset();
    sim().advance(5000); // must not reach the deleted client
    EXPECT_EQ(web().count(kToken), 0);
}

} // namespace
