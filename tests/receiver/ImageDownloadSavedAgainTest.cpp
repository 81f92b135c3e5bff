// A save to the gallery started again while the earlier one is still writing its picture: the
// earlier one's end, success or failure, is no longer the user's, so the new save keeps its
// indicator and only it says "saved".
#include "support/WindowFixture.h"
#include "core/GLOB.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Navigator.h"
#include "receiver/ImageDownload.h"

namespace {

class ImageDownloadSavedAgainTest : public WindowFixture {
protected:
    ImageDownloadSavedAgainTest()
    {
        GLOB::navig = window().navigator();
        ImageDownload::imageDownloadUrl = "https://ws.example/download.php?uuid=first";
        ImageDownload::imageName = "first.png";
        ImageDownload::imageDownloadText01 = "Save it?";
        ImageDownload::imageDownloadText02 = "No";
        ImageDownload::imageDownloadText03 = "Saved.";
    }
    auto& dialogs() { return sim().dialogs(); }
    QByteArray jpeg()
    {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        return sim().pictures().encodeJpeg(picture, 80);
    }
    int savedNotices()
    {
        int n = 0;
        for (const auto& d : dialogs().all())
            n += d->request.message == QLatin1String("Saved.");
        return n;
    }
};

TEST_F(ImageDownloadSavedAgainTest, TheEarlierSavesEndNeitherSpeaksNorTakesTheIndicatorDown)
{
    for (const bool earlierFails : {false, true}) {
        SCOPED_TRACE(earlierFails ? "the earlier write fails" : "the earlier write succeeds");
        const int notices = savedNotices();
        ImageDownload::photoLibraryPermission();
        ASSERT_TRUE(dialogs().choose(dialogs().top(), "OK"));
        if (earlierFails)
            sim().gallery().failNextSave(QStringLiteral("disk full"));
        // The download arrives; the gallery's write is under way.
        sim().web().answer(sim().web().next("/download.php")->id, jpeg());

        ImageDownload::imageDownloadUrl = "https://ws.example/download.php?uuid=second";
        ImageDownload::saveImage();
        sim().advance(0);
        EXPECT_EQ(savedNotices(), notices);
        EXPECT_EQ(dialogs().openIndicatorCount(), 1) << "the new save is still running";

        sim().web().answer(sim().web().next("/download.php")->id, jpeg());
        sim().advance(0);
        EXPECT_EQ(savedNotices(), notices + 1);
        EXPECT_EQ(dialogs().openIndicatorCount(), 0);
        dialogs().choose(dialogs().top(), 0);
        frames(20);
    }
}

} // namespace
