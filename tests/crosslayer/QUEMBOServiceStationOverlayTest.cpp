// The web-service client while a station runs, as the busy overlay shows it: around the alive
// status, the activities, snapshots, stream names and the recording control.
#include "../core/QUEMBOServiceStationFixture.h"
#include "../core/ServiceTestSupport.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "core/RecordingControlRequest.h"
#include <functional>
#include <optional>

using namespace servicetest;
using Request = platform::SimWebRequests::Request;

namespace {

// The status on the wire comes from GLOB::aliveStatus: 1 there and 0 as the argument send "1". A
// missing user goes out as the text "null", a missing device id as an empty field.
TEST_F(QUEMBOServiceStationTest, AliveOnAFreshInstallSendsEmptyDeviceAndNullUser)
{
    GLOB::aliveStatus = 1;
    ser().alive(0); // the argument is not what goes out
    const Request* r = web().next(QStringLiteral("/interfaces/alive.xml"));
    ASSERT_NE(r, nullptr);
    // QStringList equality compares order as well as names, so moving a field in the request fails
    // here too.
    EXPECT_EQ(r->formNames(), (QStringList{"device_id", "user_id", "status"}));
    EXPECT_EQ(form(r, "device_id"), "");
    EXPECT_EQ(form(r, "user_id"), "null");
    EXPECT_EQ(form(r, "status"), "1");
    // The request is still unanswered at this point, so alive runs without the overlay. Its
    // failure below also leaves lostConnectionHandled unset, unlike a failed activity list or
    // stream name.
    EXPECT_FALSE(busy());
    web().fail(r->id);
    EXPECT_FALSE(GLOB::lostConnectionHandled);
}

TEST_F(QUEMBOServiceStationTest, ActivitySaveSendsItsVariablesAndSurroundsItselfWithPush)
{
    loggedIn();
    GLOB::licenseID = QStringLiteral("5");
    // The optional tells a completion that was never called (nullopt) from one called with a null
    // or empty string.
    std::optional<QString> got;
    save([&got](const QString& r) { got = r; });

    const Request* r = web().next(kSave);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->url().startsWith(QUEMBOService::GLOBAL_PATH));
    EXPECT_EQ(r->formNames(), (QStringList{"user_id", "devkey", "device_id", "phonetype", "useremail",
                                           "homestation", "receiver", "activitytime", "report_id",
                                           "license_id", "name", "description", "loudness",
                                           "actiontaken", "streampath", "imagepath", "rotation"}));
    // The stamp is read again after sending, so this holds only while ActivityTimeStamp() gives
    // the same value as it did during the save.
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
    // The id in an OK reply becomes activityID, which the next save sends as report_id and a
    // snapshot upload requires.
    EXPECT_EQ(ser().activityID, "301");
    EXPECT_EQ(got, QString::fromUtf8(reply));
    EXPECT_FALSE(busy());
    EXPECT_EQ(sim().push().calls().last(), "unregisterDevice");

    // the next save names the last one; a refused save keeps the id and still answers
    got.reset();
    save([&got](const QString& r) { got = r; });
    // next() only looks at the pending request; answerNext() below is what completes it.
    EXPECT_EQ(form(web().next(kSave), "report_id"), "301");
    web().answerNext(kSave, "<r><status>FAIL</status><id>999</id></r>");
    EXPECT_EQ(ser().activityID, "301");
    ASSERT_TRUE(got.has_value());
    // One unregistration per answered save: the FAIL reply counts as well, so it hangs on a reply
    // arriving and not on its status.
    EXPECT_EQ(sim().push().calls().count("unregisterDevice"), 2);
}

TEST_F(QUEMBOServiceStationTest, LostSavesAndUploadsCallNothingAndLeaveTheUserWhereHeIs)
{
    loggedIn();
    // The id is set beforehand for two reasons: without one the upload would send no request to
    // lose, and a loss that cleared or replaced it would go unnoticed.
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

// Without an activityID the completion runs inside sendImage() itself, with a null string, so a
// caller must be ready for it before the call returns.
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
    // Bytes 0 to 199 include zero and values above 127, so text handling that stops at a zero or
    // alters high bytes would break the round trip below.
    for (int i = 0; i < 200; ++i)
        jpeg.append(char(i));
    got.reset();
    ser().sendImage(jpeg, [&got](const QString& r) { got = r; });
    const Request* r = web().next(kImage);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(form(r, "report_id"), "301");
    EXPECT_EQ(form(r, "activitytime"), GLOB::ActivityTimeStamp());
    const QStringList lines = form(r, "image").split('\n');
    // 200 bytes make 67 groups of three, the last one padded, and so 67 * 4 = 268 characters:
    // three lines of 76 and one of 40. A newline after the last line would give a fifth, empty
    // entry.
    ASSERT_EQ(lines.size(), 4); // 268 characters
    EXPECT_EQ(lines[0].size(), 76);
    EXPECT_EQ(lines[2].size(), 76);
    EXPECT_EQ(QByteArray::fromBase64(lines.join(QString()).toLatin1()), jpeg);
    EXPECT_TRUE(busy());
    web().answerNext(kImage, "<r><path>/s/1.jpg</path></r>");
    EXPECT_EQ(got, "<r><path>/s/1.jpg</path></r>");
    EXPECT_FALSE(busy());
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
    // A lost request never reaches the completion; the caller learns of it only through the closed
    // overlay and lostConnectionHandled.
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
    // The path counts only inside a data element. Data without a path still completes, with a null
    // string, while a reply lacking data, even one with a path directly under the root, completes
    // nothing.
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
        // The overlay must close for each reply, including those that call no completion.
        EXPECT_FALSE(busy());
        // This has to be an ASSERT: once both sides agree, a filled got guarantees that c.expected
        // may be dereferenced below.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            // A null QString compares equal to an empty one, so the comparison of values alone
            // would not tell them apart.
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
    // The value is the path, a "!" and the command, so an empty path leaves the leading "!".
    // Escaped are characters that would change the query's meaning: "&" ends a field, "#" starts
    // the fragment, "+" can read as a space and "%" starts an escape. Thus a&b=c becomes a%26b=c,
    // and ä its two UTF-8 bytes, %C3%A4.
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
    // Despite its name, videoFileName holds the whole command here, with format, action and stream
    // name.
    GLOB::videoFileName = QStringLiteral("format=1!action=startRecording!streamname=abc");
    client.recordVideoWowza();
    const Request* r = web().next(QStringLiteral("/rex19.php"));
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isPost());
    // Although it is a POST, the body carries no form fields; the command travels in the URL as q.
    EXPECT_TRUE(r->request.form.isEmpty());
    EXPECT_EQ(r->query(QStringLiteral("q")), "rtmp://rec.example.org/app!format=1!action=startRecording!streamname=abc");
    // Nothing has answered the request yet, so recording control does not raise the overlay even
    // while it is pending.
    EXPECT_FALSE(busy());
}

} // namespace
