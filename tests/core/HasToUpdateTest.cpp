// The update offer: the fetch, the dialog and what either answer leaves for the rest of the run.
#include "support/SimFixture.h"
#include "core/AppSettings.h"
#include "core/HasToUpdate.h"

namespace {

// Runs the update check against a simulated web service, dialog service and URL opener. A check
// requests this path, the test answers with an XML document, and a newer version raises a dialog
// whose first option opens the store and whose second declines. Either answer clears the static
// remindUpdate flag, which keeps later replies from raising another offer. A reply that raises no
// offer leaves the flag set.
const QString kPath = QStringLiteral("/tavrix/update.xml");

class HasToUpdateTest : public SimFixture {
protected:
    // The dialog texts are static members, so they are given short, distinct values here. The
    // message is built from them as text 02 with the offered version, a newline, then text 06 with
    // the running one.
    HasToUpdateTest()
    {
        HasToUpdate::updateNowText01 = QStringLiteral("Update");
        HasToUpdate::updateNowText02 = QStringLiteral("New:");
        HasToUpdate::updateNowText03 = QStringLiteral("Now");
        HasToUpdate::updateNowText04 = QStringLiteral("Later");
        HasToUpdate::updateNowText06 = QStringLiteral("Yours:");
    }
    // The two versions lie on either side of the running 1.1.644: 1.1.643 for armv7 and 1.1.700
    // for armv8. An offer therefore appears only if the armv8 element is the one read. The store
    // address goes in unescaped, so one with an ampersand would break the XML.
    static QByteArray newer(const char* store = "https://store.example/app")
    {
        return "<update><versionAndroidarmv7>1.1.643</versionAndroidarmv7><versionAndroidarmv8>1.1.700"
               "</versionAndroidarmv8><showUpdateAndroid>true</showUpdateAndroid><androidAppStore>"
               + QByteArray(store) + "</androidAppStore></update>";
    }
    platform::SimNativeDialogs& dialogs() { return sim().dialogs(); }
};

TEST_F(HasToUpdateTest, ANewerBuildIsOfferedAndAcceptingOpensTheStore)
{
    HasToUpdate::checkUserVersion();
    const auto* request = sim().web().next(kPath);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->url(), AppSettings::origin() + kPath);
    EXPECT_FALSE(request->isPost());
    sim().web().answer(request->id, newer());

    const auto offer = dialogs().top();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->request.title, "Update");
    EXPECT_EQ(offer->request.message, "New: 1.1.700\nYours: 1.1.644");
    EXPECT_FALSE(offer->request.cancelable);
    EXPECT_EQ(offer->labels(), QStringList({"Now", "Later"}));
    EXPECT_EQ(offer->request.options[0].style, platform::OptionStyle::Positive);
    EXPECT_EQ(offer->request.options[1].style, platform::OptionStyle::Cancel);

    // Option 0 is Now and option 1 is Later, in the order of the labels checked above.
    dialogs().choose(offer, 0);
    EXPECT_EQ(sim().opener().urls(), QStringList{"https://store.example/app"});
    EXPECT_FALSE(HasToUpdate::remindUpdate());
}

TEST_F(HasToUpdateTest, DecliningEndsTheOffersToo)
{
    HasToUpdate::checkUserVersion();
    sim().web().answerNext(kPath, newer());
    // Declining leaves the same flag as accepting; the difference is that no address is opened.
    dialogs().choose(dialogs().top(), 1);
    EXPECT_TRUE(sim().opener().urls().isEmpty());
    EXPECT_FALSE(HasToUpdate::remindUpdate());
}

TEST_F(HasToUpdateTest, ACheckThatAnswersAfterTheOfferWasAnsweredOffersNothing)
{
    HasToUpdate::checkUserVersion();
    sim().web().answerNext(kPath, newer());
    const auto offer = dialogs().top();
    ASSERT_TRUE(offer);
    // a new main screen while the offer is open checks again
    HasToUpdate::checkUserVersion();
    dialogs().choose(offer, 1);
    // The second check began while the flag was still set, and its reply arrives after the answer
    // cleared it. The flag must therefore count when the reply comes in, not just when the check
    // starts, or a second dialog would be created.
    sim().web().answerNext(kPath, newer());
    sim().advance(0);
    EXPECT_EQ(dialogs().createdCount(), 1);
    EXPECT_EQ(dialogs().top(), nullptr);
}

TEST_F(HasToUpdateTest, NoUpdateAFailureOrNoDialogsChangeNothing)
{
    // Three ways to get no offer: an equal version, 1.1.644 against 1.1.644, a failed request, and
    // a newer version with no dialogs to show it. None counts as an answer, so the flag stays set
    // and a later check may still offer.
    HasToUpdate::checkUserVersion();
    sim().web().answerNext(kPath, "<update><versionAndroidarmv8>1.1.644</versionAndroidarmv8>"
                                  "<showUpdateAndroid>true</showUpdateAndroid></update>");
    HasToUpdate::checkUserVersion();
    sim().web().fail(sim().web().next(kPath)->id);
    dialogs().setSupported(false);
    HasToUpdate::checkUserVersion();
    sim().web().answerNext(kPath, newer());
    EXPECT_EQ(dialogs().createdCount(), 0);
    EXPECT_TRUE(HasToUpdate::remindUpdate());
}

TEST_F(HasToUpdateTest, AStoreAddressOpensOnlyWhenSecureOrTheStoresOwn)
{
    const struct {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://store.example/app", true},
        {"market://details?id=app", true},
        {"http://store.example/app", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        HasToUpdate::setRemindUpdate(true); // each case as a new start of the application
        // Opened addresses pile up over the cases, so growth is compared: one more for the first
        // two, none for the rest.
        const auto before = sim().opener().urls().size();
        HasToUpdate::checkUserVersion();
        sim().web().answerNext(kPath, newer(c.address));
        // The offer is shown whatever the address; the address is judged on acceptance. For the
        // file address the dialog appears, option 0 is chosen, and nothing opens.
        dialogs().choose(dialogs().top(), 0);
        EXPECT_EQ(sim().opener().urls().size(), before + (c.opens ? 1 : 0));
        EXPECT_FALSE(HasToUpdate::remindUpdate()) << "the answer counts either way";
    }
}

TEST_F(HasToUpdateTest, ANewCheckReplacesOneUnderWay)
{
    HasToUpdate::checkUserVersion();
    HasToUpdate::checkUserVersion();
    // With one request left for two checks, the earlier check can no longer deliver a reply of its
    // own.
    EXPECT_EQ(sim().web().pending().size(), 1u);
}

} // namespace
