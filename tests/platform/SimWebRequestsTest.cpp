/*
 * Drives the simulated web service, in which a request stays pending until the test answers, fails
 * or aborts it. Requests go in through send() with a reply and a failure callback, Outcomes turns
 * the callbacks into log lines, and the tests compare that log with the state kept in each
 * request's record. Outcomes that need no answer, such as automatic replies and refused addresses,
 * are queued and run when sim().advance() is called. The last tests cover discarded, capped and
 * streamed bodies, and pictures loaded through the same service.
 */
#include "SimFixture.h"
#include <QImage>
#include <QStringList>

using platform::WebReply;
using platform::WebRequest;
using State = platform::SimWebRequests::State;

namespace {
// What reached the application, one line per callback.
struct Outcomes {
    QStringList log;
    std::function<void(const WebReply&)> reply(const QString& tag)
    {
        // The callback captures this, so the Outcomes object has to outlive the requests that hold
        // it. Status 200 with body "ok" under the tag "r" logs "r:200:ok".
        return [this, tag](const WebReply& r) { log << tag + ":" + QString::number(r.status) + ":" + QString::fromUtf8(r.body); };
    }
    std::function<void(const QString&)> failure(const QString& tag)
    {
        // The error text is dropped, so expectations depend on the failure itself and not on its
        // wording.
        return [this, tag](const QString&) { log << tag + ":failed"; };
    }
};

// The form is a list of pairs and not a map, which keeps the field order and lets a name occur
// twice.
WebRequest post(const QString& url, QList<QPair<QString, QString>> form)
{
    WebRequest r;
    r.method = WebRequest::Method::Post;
    r.url = url;
    r.form = std::move(form);
    return r;
}

WebRequest get(const QString& url)
{
    WebRequest r;
    r.url = url;
    return r;
}
} // namespace

class SimWebRequestsTest : public SimFixture {
protected:
    platform::SimWebRequests& web() { return sim().web(); }
    Outcomes out;
};

TEST_F(SimWebRequestsTest, RecordsEveryRequestAndAnswersThemInAnyOrder)
{
    // "username" is sent twice: formNames() has to list both in order, while form("username")
    // returns the first value, "ann".
    const auto login = web().send(post("https://ws.example.test/interfaces/login.xml",
                                       {{"username", "ann"}, {"password", "x&y"}, {"username", "dup"}}),
                                  out.reply("login"), out.failure("login"));
    const auto init = web().send(get("https://ws.example.test/interfaces/init.xml?lang=de%20DE&v=1"), out.reply("init"),
                                 out.failure("init"));

    ASSERT_EQ(web().all().size(), 2u);
    const auto& first = web().all().front();
    EXPECT_TRUE(first.isPost());
    EXPECT_EQ(first.formNames(), (QStringList{"username", "password", "username"}));
    EXPECT_EQ(first.form("username"), QString("ann"));
    EXPECT_EQ(first.form("missing"), std::nullopt);
    // A path given to next() is matched without the query string, and query() returns the decoded
    // value, so "de%20DE" reads as "de DE". Without a path, next() gives the oldest pending
    // request, here the login.
    EXPECT_EQ(web().next("/interfaces/init.xml")->query("lang"), "de DE");
    EXPECT_EQ(web().next()->id, login);
    EXPECT_TRUE(out.log.isEmpty()) << "nothing is delivered until the test answers";

    // Answered in the reverse of the sending order; the log follows the answers. With no status
    // given, answer() uses 200.
    EXPECT_TRUE(web().answer(init, "<data/>"));
    EXPECT_TRUE(web().fail(login));
    EXPECT_EQ(out.log, (QStringList{"init:200:<data/>", "login:failed"}));
    EXPECT_EQ(web().find(init)->state, State::Answered);
    EXPECT_EQ(web().find(login)->state, State::Failed);
    EXPECT_TRUE(web().pending().empty());

    // A completion runs at most once.
    EXPECT_FALSE(web().answer(init, "again"));
    EXPECT_FALSE(web().fail(login));
    EXPECT_EQ(out.log.size(), 2);
}

TEST_F(SimWebRequestsTest, OnlyA2xxStatusIsAReply)
{
    // The values sit on both sides of the limits: 199 fails and 200 passes, 299 passes and 301
    // fails. A redirect therefore reaches the application as a failure, not as a reply.
    const struct {
        int status;
        const char* expected;
    } cases[] = {{200, "r:200:body"}, {204, "r:204:body"}, {299, "r:299:body"}, {199, "r:failed"},
                 {301, "r:failed"},   {404, "r:failed"},   {500, "r:failed"}};
    for (const auto& c : cases) {
        out.log.clear();
        const auto id = web().send(get("http://127.0.0.1/x"), out.reply("r"), out.failure("r"));
        web().answer(id, "body", c.status);
        EXPECT_EQ(out.log, QStringList{c.expected}) << "status " << c.status;
    }
}

TEST_F(SimWebRequestsTest, AnAddressThatIsNotAbsoluteHttpFailsLaterWithoutARequest)
{
    for (const QString url : {"ftp://ws.example.test/a", "/storage/a.jpg", "", "javascript:alert(1)", "https://"}) {
        out.log.clear();
        web().send(get(url), out.reply("r"), out.failure("r"));
        EXPECT_TRUE(out.log.isEmpty()) << "never from inside send(): " << url.toStdString();
        // advance(0) moves no time but runs what is already due, which is enough for the queued
        // failure to arrive.
        sim().advance(0);
        EXPECT_EQ(out.log, QStringList{"r:failed"}) << url.toStdString();
    }
    // Refused addresses are kept in rejected() and never appear among the recorded requests, so
    // counts of real traffic stay unaffected by them.
    EXPECT_TRUE(web().all().empty());
    EXPECT_EQ(web().rejected().size(), 5);

    // An abort still silences it.
    const auto id = web().send(get("file:///etc/passwd"), out.reply("late"), out.failure("late"));
    // The abort comes after send() but before the clock runs, so the queued failure has to check
    // for it on delivery.
    web().abort(id);
    sim().advance(10);
    EXPECT_FALSE(out.log.contains("late:failed"));
}

TEST_F(SimWebRequestsTest, AbortedRequestsNeverCallBack)
{
    const auto id = web().send(get("https://ws.example.test/a"), out.reply("r"), out.failure("r"));
    web().abort(id);
    EXPECT_EQ(web().find(id)->state, State::Aborted);
    // answer() and fail() return false for a request that is no longer pending, and the record
    // stays Aborted.
    EXPECT_FALSE(web().answer(id, "late"));
    EXPECT_FALSE(web().fail(id));
    EXPECT_TRUE(out.log.isEmpty());
}

TEST_F(SimWebRequestsTest, AutomaticRepliesArriveAfterSendReturns)
{
    // Registered before the send, and matched by path alone: the request below carries "?x=1" and
    // is still answered. The request to "/other" has no rule and stays pending.
    web().respondTo("/interfaces/alive.xml", "<data><status>OK</status></data>");
    web().send(get("https://ws.example.test/interfaces/alive.xml?x=1"), out.reply("alive"), out.failure("alive"));
    const auto other = web().send(get("https://ws.example.test/other"), out.reply("other"), out.failure("other"));
    EXPECT_TRUE(out.log.isEmpty());
    sim().advance(0);
    EXPECT_EQ(out.log, QStringList{"alive:200:<data><status>OK</status></data>"});
    EXPECT_EQ(web().find(other)->state, State::Pending);
    EXPECT_EQ(web().count("/interfaces/alive.xml"), 1);
}

TEST_F(SimWebRequestsTest, ACallbackMaySendAndAbortFromInsideTheAnswer)
{
    // Declared outside the callback so that the id assigned inside it can still be looked up after
    // answer() has returned.
    platform::RequestId second = 0;
    const auto first = web().send(
        get("https://ws.example.test/first"),
        [&](const WebReply&) {
            second = web().send(get("https://ws.example.test/second"), out.reply("second"), out.failure("second"));
            web().abort(second);
        },
        out.failure("first"));
    // Enough requests before it that the record store has to grow during the callback.
    for (int i = 0; i < 100; ++i)
        web().send(get("https://ws.example.test/filler"), {}, {});
    // This reference is taken with 101 requests recorded and read after the callback has added the
    // 102nd. It stays valid only if the container never moves its elements, so a plain growing
    // vector of records would break this test.
    const auto& record = *web().find(first);
    EXPECT_TRUE(web().answer(first, "ok"));
    EXPECT_EQ(record.state, State::Answered) << "records stay where they are while more are added";
    EXPECT_EQ(web().find(second)->state, State::Aborted);
    // The first request's reply callback is the lambda, which logs nothing, and the second was
    // aborted before any answer, so an empty log means neither failure callback ran.
    EXPECT_TRUE(out.log.isEmpty());
}

TEST_F(SimWebRequestsTest, ADiscardedBodyIsDroppedAsItArrives)
{
    WebRequest r = get("https://video.example.test/v.flv");
    // Discard affects only the body. The reply callback still runs with the status, hence
    // "probe:200:" with nothing after the last colon.
    r.body = WebRequest::Body::Discard;
    const auto id = web().send(r, out.reply("probe"), out.failure("probe"));
    web().answer(id, "lots of video");
    EXPECT_EQ(out.log, QStringList{"probe:200:"});
}

TEST_F(SimWebRequestsTest, PicturesLoadThroughTheWebService)
{
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QSize loaded;
    QStringList errors;
    auto& pictures = sim().pictures();
    pictures.load("https://ws.example.test/storage/a.png", [&](const QImage& i) { loaded = i.size(); },
                  [&](const QString& e) { errors << e; });
    // If b.png were wrongly taken for a picture, this callback would reset loaded, and the 4 by 3
    // size checked below would be lost.
    pictures.load("https://ws.example.test/storage/b.png", [&](const QImage&) { loaded = {}; },
                  [&](const QString& e) { errors << e; });
    // Both callbacks of the cancelled load write to errors, so a size of 1 at the end shows that
    // only b.png reported and c.png stayed silent.
    const auto cancelled = pictures.load("https://ws.example.test/storage/c.png", [&](const QImage&) { errors << "c"; },
                                         [&](const QString&) { errors << "c"; });
    pictures.cancel(cancelled);

    EXPECT_EQ(web().next()->isPost(), false);
    // Loading a picture is an ordinary pending request, so it is answered by path like any other,
    // with encoded PNG bytes as the body.
    web().answerNext("/storage/a.png", pictures.encodePng(picture));
    web().answerNext("/storage/b.png", "not a picture");
    EXPECT_EQ(loaded, QSize(4, 3));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_FALSE(pictures.decode(pictures.encodeJpeg(picture, 50)).isNull());
}

TEST_F(SimWebRequestsTest, ABodyPastTheRequestsCapIsANetworkFailureAndAStreamedOneComesAsASlice)
{
    // A body of exactly kXmlReplyCap bytes is still delivered; the next line adds one byte and
    // gets the failure callback instead of a shortened reply.
    const QByteArray atCap(int(platform::kXmlReplyCap), 'x');
    web().answer(web().send(get("https://ws.example.test/a.xml"), out.reply("at"), out.failure("at")), atCap);
    web().answer(web().send(get("https://ws.example.test/b.xml"), out.reply("past"), out.failure("past")), atCap + "x");
    EXPECT_EQ(out.log.size(), 2);
    EXPECT_TRUE(out.log.value(0).startsWith("at:200:xxx"));
    EXPECT_EQ(out.log.value(1), "past:failed");

    // A picture may be larger than a reply.
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    bool loaded = false;
    sim().pictures().load("https://ws.example.test/storage/big.png", [&](const QImage&) { loaded = true; }, {});
    // The padding after the PNG takes the body past kXmlReplyCap. The load still succeeds, so
    // pictures have a higher limit, and the decoder ignores what follows the image.
    web().answerNext("/storage/big.png", sim().pictures().encodePng(picture) + atCap);
    EXPECT_TRUE(loaded);

    QByteArray slices;
    WebRequest streamed = get("https://video.example.test/v.flv");
    // With onData set, the bytes go to the slices and the final reply has an empty body, so a
    // receiver must collect them itself.
    streamed.onData = [&slices](const QByteArray& slice) { slices += slice; };
    out.log.clear();
    web().answer(web().send(streamed, out.reply("video"), out.failure("video")), "flv bytes");
    EXPECT_EQ(slices, "flv bytes");
    EXPECT_EQ(out.log, QStringList{"video:200:"});

    // Aborted by its receiver while a slice is handed over: nothing more comes.
    platform::RequestId id = 0;
    // The lambda holds id by reference because send() returns the id only after the request,
    // callback included, has been handed over. No data arrives before answer(), so id is set by
    // the time the abort reads it.
    streamed.onData = [&](const QByteArray&) { web().abort(id); };
    out.log.clear();
    id = web().send(streamed, out.reply("cut"), out.failure("cut"));
    web().answer(id, "flv");
    EXPECT_TRUE(out.log.isEmpty());
    EXPECT_EQ(web().find(id)->state, State::Aborted);
}
