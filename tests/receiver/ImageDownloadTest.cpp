/*
 * Follows a picture from the gallery permission to the notice that it was saved.
 * ImageDownload::photoLibraryPermission checks the authorisation and shows a confirmation, whose
 * OK starts the download under an indicator; the answer is decoded and passed to the gallery, and
 * the gallery's result takes the indicator down. The inputs are static fields of ImageDownload,
 * which the fixture fills for each test and a test may change before it starts a save. The gallery
 * reports back only when simulated time is run, so tests that inspect saved pictures call
 * sim().advance(0) after answering the download.
 */
#include "support/WindowFixture.h"
#include "core/GLOB.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Navigator.h"
#include "receiver/ActivitiesView.h"
#include "receiver/ImageDownload.h"

namespace {

using platform::GalleryAuthorisation;

class ImageDownloadTest : public WindowFixture {
protected:
    ImageDownloadTest()
    {
        // The OK of the success notice opens the activities screen, and the test looks for it on
        // this navigator.
        GLOB::navig = window().navigator();
        // These fields are static and some tests overwrite them. The constructor runs for each
        // test and so puts the starting values back.
        ImageDownload::imageDownloadUrl = "https://ws.example/download.php?uuid=abc123";
        ImageDownload::imageName = "abc123.png";
        ImageDownload::imageDownloadText01 = "Save it?";
        ImageDownload::imageDownloadText02 = "No";
        ImageDownload::imageDownloadText03 = "Saved.";
    }
    auto& dialogs() { return sim().dialogs(); }
    auto& gallery() { return sim().gallery(); }
    // Looked up afresh at each use: once a save is repeated, this has to give the new request and
    // not the one already answered or aborted. Keep the id, not this call, to refer to an earlier
    // download.
    const platform::SimWebRequests::Request* download() { return sim().web().next("/download.php"); }
    QByteArray jpeg()
    {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // JPEG data on purpose, while the configured name ends in .png, so a save has to go
        // through decoding.
        return sim().pictures().encodeJpeg(picture, 80);
    }
    // Through the confirmation with OK.
    void confirm()
    {
        // Relies on the simulated gallery being authorised from the start, since no other status
        // leads straight to the confirmation. A failed ASSERT leaves only this helper, and the
        // calling test runs on.
        ImageDownload::photoLibraryPermission();
        ASSERT_TRUE(dialogs().choose(dialogs().top(), "OK"));
    }
};

TEST_F(ImageDownloadTest, AuthorisationStates)
{
    struct Case {
        GalleryAuthorisation status;
        int requests;
        bool confirmation;
    } cases[] = {
        {GalleryAuthorisation::NotDetermined, 1, false},
        {GalleryAuthorisation::ShouldExplain, 1, false},
        {GalleryAuthorisation::Denied, 1, false},
        {GalleryAuthorisation::Unknown, 1, false},
        {GalleryAuthorisation::Restricted, 0, false},
        {GalleryAuthorisation::Authorised, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.status));
        // Both counters keep growing over the loop, so each case compares differences.
        const int before = gallery().authorisationRequests();
        const int alerts = dialogs().createdCount();
        gallery().setStatus(c.status);
        ImageDownload::photoLibraryPermission();
        EXPECT_EQ(gallery().authorisationRequests() - before, c.requests);
        EXPECT_EQ(dialogs().createdCount() - alerts, c.confirmation ? 1 : 0);
        // Only the authorised case opens a dialog. It is refused, so that no download begins and
        // the checks after the loop hold.
        if (auto open = dialogs().top())
            dialogs().choose(open, "No");
    }
    EXPECT_TRUE(sim().web().all().empty());
    EXPECT_EQ(dialogs().indicators().size(), 0u);
}

TEST_F(ImageDownloadTest, UnavailableGalleryShowsNothing)
{
    gallery().setAvailable(false);
    ImageDownload::photoLibraryPermission();
    EXPECT_EQ(dialogs().createdCount(), 0);
    EXPECT_EQ(gallery().authorisationRequests(), 0);
}

TEST_F(ImageDownloadTest, ConfirmationAndRefusalDownloadNothing)
{
    ImageDownload::photoLibraryPermission();
    const auto alert = dialogs().top();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->request.title, "INFO");
    EXPECT_EQ(alert->request.message, "Save it?");
    EXPECT_EQ(alert->request.theme, platform::DialogTheme::DeviceLight);
    EXPECT_EQ(alert->labels(), (QStringList{"No", "OK"}));
    EXPECT_EQ(alert->request.options[0].style, platform::OptionStyle::Cancel);
    // The refusal carries -1 and OK carries 0, so the index alone tells the two answers apart.
    EXPECT_EQ(alert->request.options[0].index, -1);
    EXPECT_EQ(alert->request.options[1].style, platform::OptionStyle::Positive);
    EXPECT_EQ(alert->request.options[1].index, 0);

    ASSERT_TRUE(dialogs().choose(alert, "No"));
    EXPECT_TRUE(alert->released);
    EXPECT_TRUE(sim().web().all().empty());
    // The list keeps closed indicators too, so an empty one means that none was ever shown.
    EXPECT_TRUE(dialogs().indicators().empty());
}

TEST_F(ImageDownloadTest, SavesAJpegDownloadAsPngUnderItsNameThenOpensAFreshActivitiesScreen)
{
    confirm();
    ASSERT_EQ(dialogs().indicators().size(), 1u);
    EXPECT_TRUE(dialogs().indicators()[0]->isOpen());
    EXPECT_EQ(dialogs().indicators()[0]->theme, platform::DialogTheme::DeviceLight);
    ASSERT_NE(download(), nullptr);
    EXPECT_EQ(download()->url(), "https://ws.example/download.php?uuid=abc123");

    ASSERT_TRUE(sim().web().answer(download()->id, jpeg()));
    // Runs what is due now without moving the clock on, which lets the gallery's result arrive.
    sim().advance(0);
    ASSERT_EQ(gallery().saved().size(), 1u);
    EXPECT_EQ(gallery().saved()[0].fileName, "abc123.png");
    // The size of the encoded picture, which shows that the JPEG was decoded and not just passed
    // on.
    EXPECT_EQ(gallery().saved()[0].image.size(), QSize(40, 30));
    EXPECT_FALSE(dialogs().indicators()[0]->isOpen());

    const auto success = dialogs().top();
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(success->request.title, "INFO");
    EXPECT_EQ(success->request.message, "Saved.");
    EXPECT_EQ(success->labels(), QStringList{"OK"});
    EXPECT_EQ(success->request.options[0].index, 0);

    // Counted before OK is tapped, so the last check proves that the new screen asked for its list
    // exactly once.
    const int listRequests = sim().web().count("/interfaces/myActivities.xml");
    ASSERT_TRUE(dialogs().choose(success, "OK"));
    frames(30);
    auto* view = qobject_cast<ActivitiesView*>(window().navigator()->activeView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->currentState(), ActivitiesView::kList);
    EXPECT_EQ(sim().web().count("/interfaces/myActivities.xml"), listRequests + 1);
}

TEST_F(ImageDownloadTest, GalleryRefusalClosesTheIndicatorSilentlyAndCanBeRepeated)
{
    // Affects one save only, so the second confirm() below goes through.
    gallery().failNextSave("disk full");
    confirm();
    sim().web().answer(download()->id, jpeg());
    sim().advance(0);
    EXPECT_EQ(dialogs().openIndicatorCount(), 0);
    EXPECT_EQ(dialogs().top(), nullptr);
    // Without a saved picture there is no notice, and so no way on to the activities screen.
    EXPECT_EQ(window().navigator()->activeView(), nullptr);

    confirm();
    sim().web().answer(download()->id, jpeg());
    sim().advance(0);
    EXPECT_EQ(gallery().saved().size(), 1u);
    EXPECT_NE(dialogs().top(), nullptr);
}

TEST_F(ImageDownloadTest, DownloadOrDecodeFailureDismissesTheIndicator)
{
    confirm();
    // No time is run in this test: both failures must take the indicator down while the answer is
    // being handled.
    sim().web().answer(download()->id, "missing", 404);
    EXPECT_EQ(dialogs().openIndicatorCount(), 0);

    confirm();
    sim().web().answer(download()->id, "<html>not a picture</html>");
    EXPECT_EQ(dialogs().openIndicatorCount(), 0);
    // Counts attempts, failed ones included, so neither answer got as far as the gallery.
    EXPECT_EQ(gallery().saveCalls(), 0);
    EXPECT_EQ(dialogs().top(), nullptr);
}

TEST_F(ImageDownloadTest, AnAddressThatIsNotSecureIsNotFetched)
{
    for (const char* url : {"http://192.168.1.1/download.php?uuid=abc", "ftp://ws.example/a", "/download.php"}) {
        SCOPED_TRACE(url);
        ImageDownload::imageDownloadUrl = url;
        const auto before = sim().web().all().size();
        // Called directly, as the address check belongs to the save and not to the confirmation
        // before it.
        ImageDownload::saveImage();
        EXPECT_EQ(sim().web().all().size(), before);
        EXPECT_EQ(dialogs().openIndicatorCount(), 0);
    }
}

TEST_F(ImageDownloadTest, ANewSaveReplacesTheDownloadStillRunning)
{
    confirm();
    const auto first = download()->id;
    ImageDownload::imageDownloadUrl = "https://ws.example/download.php?uuid=second";
    ImageDownload::imageName = "second.png";
    ImageDownload::saveImage();
    EXPECT_EQ(sim().web().find(first)->state, platform::SimWebRequests::State::Aborted);
    // One, not two or none: the replaced save's indicator is gone, and its abort has not taken
    // down the new one.
    EXPECT_EQ(dialogs().openIndicatorCount(), 1);

    sim().web().answer(download()->id, jpeg());
    sim().advance(0);
    ASSERT_EQ(gallery().saved().size(), 1u);
    EXPECT_EQ(gallery().saved()[0].fileName, "second.png");
    EXPECT_EQ(dialogs().openIndicatorCount(), 0);
}

TEST_F(ImageDownloadTest, FileNameIsReducedToSafeCharacters)
{
    // Only plain letters, digits, hyphens, underscores and dots remain, leading dots go and a run
    // of dots becomes one. Separators go before dots are merged: "a/../b.png" turns into
    // "a..b.png" and then "a.b.png". If nothing is left before the extension, the fallback name is
    // used.
    const QPair<QString, QString> cases[] = {
        {"abc123.png", "abc123.png"},
        {"a-b_c.9.png", "a-b_c.9.png"},
        {"../../etc/passwd.png", "etcpasswd.png"},
        {"a b/c?d=1&e.png", "abcd1e.png"},
        {".hidden.png", "hidden.png"},
        {"a..b.png", "a.b.png"},
        {"ends-with-dot..png", "ends-with-dot.png"},
        {"a/../b.png", "a.b.png"},
        {".png", ImageDownload::fallbackFileName},
        {"", ImageDownload::fallbackFileName},
        {"\u00e9\u00e8.png", ImageDownload::fallbackFileName},
    };
    for (const auto& [given, expected] : cases)
        EXPECT_EQ(ImageDownload::safeFileName(given), expected) << given.toStdString();
}

TEST_F(ImageDownloadTest, AnUnsafeNameReachesTheGalleryReduced)
{
    // Loses the slash and the space, then the leading dots, which leaves "xy.png". The reduction
    // has to happen within the save, since the field itself holds the raw name.
    ImageDownload::imageName = "../x y.png";
    confirm();
    sim().web().answer(download()->id, jpeg());
    sim().advance(0);
    ASSERT_EQ(gallery().saved().size(), 1u);
    EXPECT_EQ(gallery().saved()[0].fileName, "xy.png");
}

} // namespace
