// The web-service client while a station runs: alive status, activities, snapshots, stream
// names, recording control and the push token.
#include "ServiceFixture.h"
#include "ServiceTestSupport.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "core/RecordingControlRequest.h"
#include <functional>
#include <optional>

using namespace servicetest;
using Request = platform::SimWebRequests::Request;

namespace {

const QString kSave = QStringLiteral("/interfaces/saveActivity.xml");
const QString kList = QStringLiteral("/interfaces/myActivities.xml");
const QString kImage = QStringLiteral("/interfaces/saveImage.xml");
const QString kName = QStringLiteral("/interfaces/getNewNameForFile.xml");
const QString kToken = QStringLiteral("/apns/registerNotificationToken.xml");

class QUEMBOServiceStationTest : public ServiceFixture {
protected:
    void loggedIn()
    {
        ser().firstLogIn(QStringLiteral("rex"), QStringLiteral("pw"), {});
        web().answerNext(kLogin, okLogin());
    }
    void save(QUEMBOService::TextCompletion completion)
    {
        ser().newActivityIn(QStringLiteral("Noise"), QStringLiteral("loud"), QStringLiteral("ignored"),
                            QStringLiteral("42"), QStringLiteral("bark"), QStringLiteral("s.flv"),
                            QStringLiteral("i.jpg"), std::move(completion), 90);
    }
};

TEST_F(QUEMBOServiceStationTest, AliveOnAFreshInstallSendsEmptyDeviceAndNullUser)
{
    GLOB::aliveStatus = 1;
    ser().alive(0); // the argument is not what goes out
    const Request* r = web().next(QStringLiteral("/interfaces/alive.xml"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->formNames(), (QStringList{"device_id", "user_id", "status"}));
    EXPECT_EQ(form(r, "device_id"), "");
    EXPECT_EQ(form(r, "user_id"), "null");
    EXPECT_EQ(form(r, "status"), "1");
    EXPECT_FALSE(busy());
    web().fail(r->id);
    EXPECT_FALSE(GLOB::lostConnectionHandled);
}

TEST_F(QUEMBOServiceStationTest, ActivitySaveSendsItsVariablesAndSurroundsItselfWithPush)
{
    loggedIn();
    GLOB::licenseID = QStringLiteral("5");
    std::optional<QString> got;
    save([&got](const QString& r) { got = r; });

    const Request* r = web().next(kSave);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->url().startsWith(QUEMBOService::GLOBAL_PATH));
    EXPECT_EQ(r->formNames(), (QStringList{"user_id", "devkey", "device_id", "phonetype", "useremail",
                                           "homestation", "receiver", "activitytime", "report_id",
                                           "license_id", "name", "description", "loudness",
                                           "actiontaken", "streampath", "imagepath", "rotation"}));
    EXPECT_EQ(form(r, "activitytime"), GLOB::ActivityTimeStamp());
    EXPECT_EQ(form(r, "report_id"), "");
    EXPECT_EQ(form(r, "license_id"), "5");
    EXPECT_EQ(form(r, "loudness"), "42");
    EXPECT_EQ(form(r, "rotation"), "90");
    EXPECT_TRUE(busy());
    // the push set-up runs right after sending, the unregistration after the reply
    EXPECT_TRUE(sim().push().calls().contains("registerDevice"));
    EXPECT_FALSE(sim().push().calls().contains("unregisterDevice"));

    const QByteArray reply = "<r><status>OK</status><id>301</id></r>";
    web().answerNext(kSave, reply);
    EXPECT_EQ(ser().activityID, "301");
    EXPECT_EQ(got, QString::fromUtf8(reply));
    EXPECT_FALSE(busy());
    EXPECT_EQ(sim().push().calls().last(), "unregisterDevice");

    // the next save names the last one; a refused save keeps the id and still answers
    got.reset();
    save([&got](const QString& r) { got = r; });
    EXPECT_EQ(form(web().next(kSave), "report_id"), "301");
    web().answerNext(kSave, "<r><status>FAIL</status><id>999</id></r>");
    EXPECT_EQ(ser().activityID, "301");
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(sim().push().calls().count("unregisterDevice"), 2);
}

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

TEST_F(QUEMBOServiceStationTest, LostSavesAndUploadsCallNothingAndLeaveTheUserWhereHeIs)
{
    loggedIn();
    ser().activityID = QStringLiteral("301");
    int calls = 0;
    const auto count = [&calls](const QString&) { ++calls; };
    const QList<QPair<const char*, std::function<void()>>> cases{
        {"activity save", [&] { save(count); }},
        {"snapshot upload", [&] { ser().sendImage(QByteArray(30, 'x'), count); }},
    };
    for (const auto& [name, start] : cases) {
        SCOPED_TRACE(name);
        loseTheOneRequest(start, calls);
        EXPECT_EQ(ser().activityID, "301");
    }
    // the device stays registered for push: it is unregistered only once a save is answered
    EXPECT_FALSE(sim().push().calls().contains("unregisterDevice"));
    EXPECT_EQ(GLOB::UserName(), "rex");
}

TEST_F(QUEMBOServiceStationTest, SnapshotUploadNeedsAnActivityAndSendsBase64InLines)
{
    std::optional<QString> got;
    ser().sendImage(QByteArray(10, 'x'), [&got](const QString& r) { got = r; });
    ASSERT_TRUE(got.has_value()); // at once, without a request
    EXPECT_TRUE(got->isNull());
    EXPECT_EQ(web().count(kImage), 0);
    EXPECT_FALSE(busy());

    ser().activityID = QStringLiteral("301");
    QByteArray jpeg;
    for (int i = 0; i < 200; ++i)
        jpeg.append(char(i));
    got.reset();
    ser().sendImage(jpeg, [&got](const QString& r) { got = r; });
    const Request* r = web().next(kImage);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(form(r, "report_id"), "301");
    EXPECT_EQ(form(r, "activitytime"), GLOB::ActivityTimeStamp());
    const QStringList lines = form(r, "image").split('\n');
    ASSERT_EQ(lines.size(), 4); // 268 characters
    EXPECT_EQ(lines[0].size(), 76);
    EXPECT_EQ(lines[2].size(), 76);
    EXPECT_EQ(QByteArray::fromBase64(lines.join(QString()).toLatin1()), jpeg);
    EXPECT_TRUE(busy());
    web().answerNext(kImage, "<r><path>/s/1.jpg</path></r>");
    EXPECT_EQ(got, "<r><path>/s/1.jpg</path></r>");
    EXPECT_FALSE(busy());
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

TEST_F(QUEMBOServiceStationTest, ActivityListHandsTheReplyOnAndFallsBackOnFailure)
{
    std::optional<QString> got;
    ser().myActivities([&got](const QString& r) { got = r; });
    EXPECT_TRUE(busy());
    web().answerNext(kList, "<activities/>");
    EXPECT_EQ(got, "<activities/>");
    EXPECT_FALSE(busy());

    int calls = 0;
    ser().myActivities([&calls](const QString&) { ++calls; });
    web().fail(web().next(kList)->id);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(busy());
    EXPECT_TRUE(GLOB::lostConnectionHandled);
}

TEST_F(QUEMBOServiceStationTest, StreamNameReplies)
{
    struct Case {
        const char* name;
        QByteArray reply;
        std::optional<QString> expected; // nullopt: no completion
    };
    const Case cases[] = {
        {"with path", "<r><data><path>rec_77_1</path></data></r>", QStringLiteral("rec_77_1")},
        {"data without path", "<r><data><status>OK</status></data></r>", QString()},
        {"no data", "<r><path>rec</path></r>", std::nullopt},
        {"not XML", "rec_77_1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<QString> got;
        ser().newStreamName([&got](const QString& r) { got = r; });
        web().answerNext(kName, c.reply);
        EXPECT_FALSE(busy());
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_EQ(got->isNull(), c.expected->isNull());
            EXPECT_EQ(*got, *c.expected);
        }
    }
    ser().newStreamName({});
    web().fail(web().next(kName)->id);
    EXPECT_TRUE(GLOB::lostConnectionHandled);
}

TEST_F(QUEMBOServiceStationTest, RecordingControlValueCannotAddQueryFields)
{
    const QList<QPair<QString, QString>> cases{
        {"format=1!action=startRecording!streamname=abc", "!format=1!action=startRecording!streamname=abc"},
        {"format=1!action=stopRecording!streamname=a&b=c", "!format=1!action=stopRecording!streamname=a%26b=c"},
        {"streamname=a#b", "!streamname=a%23b"},
        {"streamname=a+b c", "!streamname=a%2Bb%20c"},
        {"streamname=100%", "!streamname=100%25"},
        {QStringLiteral("streamname=Bär"), "!streamname=B%C3%A4r"},
        {"streamname=a/b:c;d,e?f@g$h*i'(j)~k", "!streamname=a/b:c;d,e?f@g$h*i'(j)~k"},
    };
    for (const auto& [command, expected] : cases) {
        SCOPED_TRACE(command.toStdString());
        EXPECT_EQ(RecordingControlRequest::encodedValue(QString(), command), expected);
    }

    QUEMBOService& client = ser(); // made first: its making starts the paths afresh
    QUEMBOService::RECORDVIDEO_PATH = QStringLiteral("rtmp://rec.example.org/app");
    GLOB::videoFileName = QStringLiteral("format=1!action=startRecording!streamname=abc");
    client.recordVideoWowza();
    const Request* r = web().next(QStringLiteral("/rex19.php"));
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isPost());
    EXPECT_TRUE(r->request.form.isEmpty());
    EXPECT_EQ(r->query(QStringLiteral("q")), "rtmp://rec.example.org/app!format=1!action=startRecording!streamname=abc");
    EXPECT_FALSE(busy());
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
