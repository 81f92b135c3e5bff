// Draws the activities screen with its list, a picture and a video at every screen size, and
// checks the renders.
#include "support/skins/ScreenCheck.h"
#include "support/WindowFixture.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Navigator.h"
#include "receiver/ActivitiesView.h"
#include "receiver/RecordVideoView.h"
#include <QCoreApplication>
#include <QListWidget>
#include <QPainter>

namespace {

// The row order matters: row 0 has no stored media, row 1 opens as a picture and row 2 as a video,
// and the test selects them by these numbers.
const QByteArray kList = R"(<?xml version="1.0"?>
<reply><data>
  <activity><name>Noise</name><time>2024-05-01 10:00:12</time><storage/></activity>
  <activity><name>Snapshot</name><time>2024-05-01 10:05:40</time><storage>
    <item><content>image/jpeg</content><path>/u1/snap.jpg</path><securelink>abc</securelink></item></storage></activity>
  <activity><name>Recording</name><time>2024-05-01 10:09:03</time><storage>
    <item><content>video/flv</content><path>u1/rec7</path></item></storage></activity>
</data></reply>)";

// Runs the whole walk through the screen once for each size that screens::sizes() gives.
class ActivitiesRender : public WindowFixture, public ::testing::WithParamInterface<screens::ScreenSize> {
protected:
    ActivitiesRender()
    {
        // The size is set before any view is pushed, so the view is built at the size under test.
        screens::useSize(sim(), GetParam());
        installLook();
        GLOB::navig = window().navigator();
        GLOB::SER();
        // With the reminder on, an answered video probe would raise a dialog.
        GLOB::setVideoDownloadReminder(false);
    }
    ActivitiesView* openWithList()
    {
        window().navigator()->pushView(new ActivitiesView());
        frames(30);
        auto* view = qobject_cast<ActivitiesView*>(window().navigator()->activeView());
        // EXPECT, because an ASSERT cannot be used in a function that returns a value; the caller
        // checks the pointer and the row count.
        EXPECT_TRUE(sim().web().answerNext("/interfaces/myActivities.xml", kList));
        sim().web().answerNext("/tavrix/recordvideoview.xml", "<a/>");
        layoutPass();
        answerPictures();
        frames(2);
        return view;
    }
    // The thumbnail and the opened picture load from the same path, so this answers until no such
    // request is left.
    void answerPictures()
    {
        QImage picture(640, 480, QImage::Format_RGB32);
        picture.fill(QColor(0xE8, 0xDC, 0xC8));
        // The temporary painter ends with this statement, before the image is encoded. It fills
        // the lower 180 of 480 lines.
        QPainter(&picture).fillRect(0, 300, 640, 180, QColor(0xA0, 0x7A, 0x55));
        const QByteArray png = sim().pictures().encodePng(picture);
        while (sim().web().answerNext("/storage/u1/snap.jpg", png)) {
        }
    }
    void check(const char* screen)
    {
        // Delivers Qt's posted layout requests first, so the frames draw the settled layout.
        QCoreApplication::sendPostedEvents();
        frames(2);
        answerPictures();
        // The picture and the video lie in their frames.
        const screens::CheckOptions options{.overlays = {{QStringLiteral("imageFrame"), QStringLiteral("*")},
                                                         {QStringLiteral("videoFrame"), QStringLiteral("*")}}};
        EXPECT_GT(screens::checkScreen(&window(), QString::fromLatin1(screen), GetParam(), options), 0);
    }
    // The click handler takes no row, so the current row has to be set before it is called.
    void select(ActivitiesView* view, int row)
    {
        view->list->setCurrentRow(row);
        view->list_clickHandler();
    }
};

TEST_P(ActivitiesRender, ListPictureAndVideo)
{
    ActivitiesView* view = openWithList();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->list->count(), 3);
    check("activities_list");

    select(view, 1);
    answerPictures();
    ASSERT_EQ(view->currentState(), ActivitiesView::kImage);
    check("activities_picture");

    view->backButton_clickHandler();
    // The back step takes 1500 ms; the video row is selected once the list is back.
    sim().advance(1500);
    select(view, 2);
    // The result is not checked: the render needs the video state, asserted next, not an answered
    // probe.
    sim().web().answerNext("/video/u1/rec7.flv", {});
    ASSERT_EQ(view->currentState(), ActivitiesView::kVideo);
    check("activities_video");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ActivitiesRender, ::testing::ValuesIn(screens::sizes()),
                         [](const auto& info) { return screens::sizeName(info.param); });

} // namespace
