/*
 * Checks how the base addresses for recorded videos are found: an XML table lists media servers by
 * region, the entry equal to the current media server is looked up, and its path and fallback
 * become the two bases. The first tests call the parser and the lookup directly. The others go
 * through RecordVideoView, which requests the table, covers the screen while it waits, and stores
 * the result in static members. Those members outlive a load, so the tests also check when a later
 * load, a failed one or an unusable base may change them.
 */
#include "support/WindowFixture.h"
#include "core/AppSettings.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/ui/PopUpManager.h"
#include "popups/AlertPopup.h"
#include "receiver/RecordVideoView.h"
#include "receiver/VideoServerTable.h"

namespace {

// A table with the given server entries; every path element is named after its entry.
QByteArray table(const QList<QPair<QString, QString>>& servers, bool withPaths = true)
{
    QString xml = "<recordvideoview>";
    // The spaces and the line break around the address are deliberate: an entry must still match,
    // so the parser has to trim its text.
    for (const auto& [name, url] : servers)
        xml += "<" + name + ">  " + url + "\n</" + name + ">";
    if (withPaths) {
        for (const QString region : {"Europa", "USA", "Canada", "Latam", "AsiaPacific"})
            for (int n = 1; n <= 5; ++n) {
                // The number is padded to two digits, so region USA with n = 3 gives pathUSA03,
                // the counterpart of the entry serverUSA03.
                const QString e = QString("path%1%2").arg(region).arg(n, 2, 10, QChar('0'));
                xml += "<" + e + ">https://video.example/" + e + "</" + e + ">";
            }
    }
    // The two fallbacks are written even without paths, so a table can lack the path of an entry
    // and still have its fallback. Canada, Latam and AsiaPacific get none of their own.
    xml += "<pathEuropaAlt>https://alt.example/eu</pathEuropaAlt><pathUSAAlt>https://alt.example/us</pathUSAAlt>";
    xml += "</recordvideoview>";
    return xml.toUtf8();
}

// "Last" goes by region and not by place in the document: serverUSA03 is written before
// serverEuropa01 and still wins. The comparison is exact, so another letter case or a trailing
// slash gives no match.
TEST(VideoServerTableTest, MatchingPicksTheLastEqualEntryAndItsRegionsFallback)
{
    const QString red5 = "rtmp://media.example/live";
    struct Case {
        const char* what;
        QList<QPair<QString, QString>> servers;
        std::optional<VideoServerTable::Bases> expected;
    } cases[] = {
        {"listed in Europe and Asia-Pacific",
         {{"serverEuropa02", red5}, {"serverAsiaPacific01", red5}},
         VideoServerTable::Bases{"https://video.example/pathAsiaPacific01", "https://alt.example/eu"}},
        {"Latin America takes the USA fallback", {{"serverLatam04", red5}},
         VideoServerTable::Bases{"https://video.example/pathLatam04", "https://alt.example/us"}},
        {"Canada takes the USA fallback", {{"serverCanada05", red5}},
         VideoServerTable::Bases{"https://video.example/pathCanada05", "https://alt.example/us"}},
        {"USA after Europe", {{"serverUSA03", red5}, {"serverEuropa01", red5}},
         VideoServerTable::Bases{"https://video.example/pathUSA03", "https://alt.example/us"}},
        {"letter case differs", {{"serverEuropa01", "RTMP://media.example/live"}}, std::nullopt},
        {"trailing slash differs", {{"serverEuropa01", red5 + "/"}}, std::nullopt},
        {"no entry", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = VideoServerTable::parse(table(c.servers));
        ASSERT_TRUE(parsed.has_value());
        const auto bases = parsed->match(red5);
        // Compares first whether there is a match at all. The bases are read only when there is
        // one, and then the expected value is known to exist too.
        ASSERT_EQ(bases.has_value(), c.expected.has_value());
        if (bases) {
            EXPECT_EQ(bases->videoViewPath, c.expected->videoViewPath);
            EXPECT_EQ(bases->videoViewPathAlt, c.expected->videoViewPathAlt);
        }
    }
}

TEST(VideoServerTableTest, AMissingPathElementGivesAnEmptyBaseAndNonXmlGivesNoTable)
{
    const auto parsed = VideoServerTable::parse(table({{"serverUSA02", "rtmp://m"}}, false));
    ASSERT_TRUE(parsed.has_value());
    const auto bases = parsed->match("rtmp://m");
    ASSERT_TRUE(bases.has_value());
    // A missing path does not undo the match: the result is there, with an empty base beside a
    // usable fallback.
    EXPECT_EQ(bases->videoViewPath, "");
    EXPECT_EQ(bases->videoViewPathAlt, "https://alt.example/us");

    // The elements are never closed, so this is not well-formed XML, as an error page in place of
    // the table may be.
    EXPECT_FALSE(VideoServerTable::parse("<html><body>Not found").has_value());
    // Before any media server is known, the missing entries do not count as naming it.
    EXPECT_FALSE(parsed->match("").has_value());
}

class RecordVideoViewTest : public WindowFixture {
protected:
    RecordVideoViewTest()
    {
        GLOB::SER();
        // The address the table entries are compared with. It is static, so each test sets it
        // anew, and a test that changes it does not affect the next.
        QUEMBOService::RED5_PATH = "rtmp://media.example/live";
    }
    // Looks the request up on each call and gives null when none is waiting. Once a load has been
    // answered, the same call finds the next one.
    const platform::SimWebRequests::Request* load() { return sim().web().next("/tavrix/recordvideoview.xml"); }
    static int alertCount()
    {
        int n = 0;
        for (ui::PopUp* p : ui::PopUpManager::openPopUps())
            n += qobject_cast<AlertPopup*>(p) ? 1 : 0;
        return n;
    }
};

TEST_F(RecordVideoViewTest, LoadsFromTheBuiltInOriginAndKeepsTheMatchedBases)
{
    // Must have no effect: the table is requested from the built-in origin even when this path
    // points elsewhere.
    QUEMBOService::GLOBAL_PATH = "https://other.example"; // as a login reply may set it
    RecordVideoView::loadVideoUrl();
    ASSERT_NE(load(), nullptr);
    EXPECT_EQ(load()->url(), AppSettings::origin() + "/tavrix/recordvideoview.xml");
    EXPECT_FALSE(load()->isPost());
    EXPECT_NE(GLOB::run.busy, nullptr);

    // The answer is handled before this call returns, so the checks below need no frames and no
    // waiting.
    sim().web().answer(load()->id, table({{"serverEuropa03", "rtmp://media.example/live"}}));
    EXPECT_EQ(GLOB::run.busy, nullptr);
    EXPECT_EQ(RecordVideoView::videoViewPath, "https://video.example/pathEuropa03");
    EXPECT_EQ(RecordVideoView::videoViewPathAlt, "https://alt.example/eu");
}

TEST_F(RecordVideoViewTest, ALaterLoadOverwritesOnlyWhenItMatches)
{
    RecordVideoView::loadVideoUrl();
    sim().web().answer(load()->id, table({{"serverUSA01", "rtmp://media.example/live"}}));

    // The table still lists only the old server, so the lookup finds nothing and the bases of the
    // first load stay.
    QUEMBOService::RED5_PATH = "rtmp://elsewhere.example/live";
    RecordVideoView::loadVideoUrl();
    sim().web().answer(load()->id, table({{"serverUSA01", "rtmp://media.example/live"}}));
    EXPECT_EQ(RecordVideoView::videoViewPath, "https://video.example/pathUSA01");

    RecordVideoView::loadVideoUrl();
    sim().web().answer(load()->id, "this is no XML");
    EXPECT_EQ(RecordVideoView::videoViewPath, "https://video.example/pathUSA01");
    // A reply that cannot be parsed is passed over without a message, unlike a network failure,
    // which opens an alert.
    EXPECT_EQ(alertCount(), 0);
    EXPECT_EQ(GLOB::run.busy, nullptr);
}

// https is kept, and so is plain http to the loopback address. Other http hosts, a user name, a
// fragment, a query or a relative path make the base empty.
TEST_F(RecordVideoViewTest, ABaseThatIsNotSecureReadsAsMissing)
{
    const QList<QPair<QString, QString>> cases{
        {"https://video.example/v", "https://video.example/v"},
        {"http://127.0.0.1:9000/v", "http://127.0.0.1:9000/v"},
        {"http://video.example/v", ""},
        {"http://192.168.1.1/admin", ""},
        {"https://user@video.example/v", ""},
        {"https://video.example#", ""},
        {"https://video.example/v?x=", ""},
        {"/video", ""},
    };
    for (const auto& [base, kept] : cases) {
        SCOPED_TRACE(base.toStdString());
        RecordVideoView::loadVideoUrl();
        // Both elements carry the same base, so the path and the fallback are held to the same
        // rule. The server matches each time, so an unusable base overwrites the one kept before:
        // the third case must read empty although the second left the loopback address.
        const QString xml = "<t><serverUSA01>rtmp://media.example/live</serverUSA01><pathUSA01>" + base.toHtmlEscaped()
            + "</pathUSA01><pathUSAAlt>" + base.toHtmlEscaped() + "</pathUSAAlt></t>";
        sim().web().answer(load()->id, xml.toUtf8());
        EXPECT_EQ(RecordVideoView::videoViewPath, kept);
        EXPECT_EQ(RecordVideoView::videoViewPathAlt, kept);
    }
}

TEST_F(RecordVideoViewTest, NetworkFailureShowsTheIoMessageAndKeepsTheBases)
{
    // Set by hand, so that a base surviving the failure can be told from one that was never
    // filled.
    RecordVideoView::videoViewPath = "https://kept.example";
    RecordVideoView::loadVideoUrl();
    sim().web().fail(load()->id, "Host unreachable");
    EXPECT_EQ(GLOB::run.busy, nullptr);
    // The alert is not looked for until some frames have run, while the screen is released at
    // once.
    frames(12);
    auto* alert = qobject_cast<AlertPopup*>(ui::PopUpManager::topPopUp());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->ttle_text, "ioErrorHandler: ");
    EXPECT_EQ(alert->msg_text, "Host unreachable");
    EXPECT_EQ(RecordVideoView::videoViewPath, "https://kept.example");

    // A 404 is a failure as well.
    RecordVideoView::loadVideoUrl();
    // The request was answered this time, but the status makes it a failure, so the body is not
    // taken as a table and the bases stay.
    sim().web().answer(load()->id, "missing", 404);
    EXPECT_EQ(RecordVideoView::videoViewPath, "https://kept.example");
}

} // namespace
