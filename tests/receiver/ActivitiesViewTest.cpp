/*
 * Drives the activities screen against simulated web requests, dialogs, analytics, permissions,
 * gallery and app state. The usual path is openWithList(), which pushes the view and answers its
 * list request, then select(), which opens a row as a picture or a video, then answers to the
 * loads or the probe, and at last the back button with 1500 ms of waiting. The busy overlay in
 * GLOB::run.busy is shared by loading and going back, so many tests check who may lower it. The
 * video bases are static members of RecordVideoView and must be set before a video row is
 * selected.
 */
#include "support/WindowFixture.h"
#include "core/GLOB.h"
#include "core/PermissionAndroid.h"
#include "core/QUEMBOService.h"
#include "core/ScreenRestoreWatch.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/VideoDisplay.h"
#include "receiver/ActivitiesItemRenderer.h"
#include "receiver/ActivitiesView.h"
#include "receiver/ImageDownload.h"
#include "receiver/ReceiverStation.h"
#include "receiver/RecordVideoView.h"
#include "station/SystemActivePublisherNormal.h"
#include <QLabel>
#include <QListWidget>
#include <QCoreApplication>
#include <QPushButton>

namespace {

using Request = platform::SimWebRequests::Request;

// Tests select rows by number: 0 has no stored media, 1 is a picture whose link holds a space and
// an escaped "&", 2 is a video with a rotation and a second item, and 3 has a content that
// contains "video" without beginning with it. A new activity belongs at the end, and the expected
// counts of 4 change with it.
const QByteArray kList = R"(<?xml version="1.0"?>
<reply><data>
  <activity><name>Noise</name><time>2024-05-01 10:00</time><description>loud</description><storage/></activity>
  <activity><name>Snapshot</name><time>2024-05-01 10:05</time><storage>
    <item><content>image/jpeg</content><path>/u1/snap.jpg</path><securelink>abc 123&amp;x</securelink></item></storage></activity>
  <activity><name>Recording</name><time>2024-05-01 10:09</time><storage>
    <item><content>video/flv</content><path>u1/rec7</path><meta><rotation>90</rotation></meta></item>
    <item><content>image/jpeg</content><path>/u1/other.jpg</path></item></storage></activity>
  <activity><name>Mixed</name><time>2024-05-01 10:12</time><storage>
    <item><content>still-video</content><path>u1/mixed</path></item></storage></activity>
</data></reply>)";

class ActivitiesViewTest : public WindowFixture {
protected:
    ActivitiesViewTest()
    {
        sim().device().phone();
        GLOB::navig = window().navigator();
        GLOB::SER();
    }

    // Thirty frames let the change of views finish, so that activeView() is the new view. The cast
    // gives null if another view is active.
    ActivitiesView* open()
    {
        window().navigator()->pushView(new ActivitiesView());
        frames(30);
        return qobject_cast<ActivitiesView*>(window().navigator()->activeView());
    }
    // Answers the list request alone. The thumbnail of the picture row stays pending on the same
    // path that the opened picture loads from, which is why tests count the pending requests
    // before they select.
    ActivitiesView* openWithList()
    {
        ActivitiesView* view = open();
        EXPECT_TRUE(sim().web().answerNext("/interfaces/myActivities.xml", kList));
        layoutPass();
        return view;
    }
    // Pending GETs of a path, oldest first.
    std::vector<const Request*> pendingTo(const QString& path)
    {
        // Collected into a list of its own, because answering a request while walking pending()
        // could change what is being walked.
        std::vector<const Request*> found;
        for (const Request* r : sim().web().pending())
            if (r->path() == path)
                found.push_back(r);
        return found;
    }
    // The handler takes no row, so the current row is set first. It is called directly, and its
    // effects can be checked as soon as this returns.
    void select(ActivitiesView* view, int row)
    {
        view->list->setCurrentRow(row);
        view->list_clickHandler();
    }
    QByteArray png(int w, int h)
    {
        QImage picture(w, h, QImage::Format_RGB32);
        picture.fill(Qt::green);
        return sim().pictures().encodePng(picture);
    }
    // Gives null when the item has no widget of this type, so it suits rows that are known to
    // exist.
    ActivitiesItemRenderer* row(ActivitiesView* view, int i)
    {
        return qobject_cast<ActivitiesItemRenderer*>(view->list->itemWidget(view->list->item(i)));
    }
    QStringList screens()
    {
        QStringList names;
        for (const auto& r : sim().analytics().reports())
            if (r.kind == platform::SimAnalytics::Kind::Screen)
                names << r.name;
        return names;
    }
    // The buttons reported, in order.
    QStringList events()
    {
        QStringList names;
        for (const auto& r : sim().analytics().events())
            names << r.param(QString::fromLatin1(platform::IAnalytics::ParamDestination));
        return names;
    }
    // The cast is not checked at run time: it relies on the view's player being the simulated one.
    platform::SimRecordedVideo& player(ActivitiesView* view)
    {
        return static_cast<platform::SimRecordedVideo&>(*view->player());
    }
    bool busy() const { return GLOB::run.busy != nullptr; }
};

TEST_F(ActivitiesViewTest, CreationAsksForTheListAndTheServerTableSideBySide)
{
    ActivitiesView* view = open();
    ASSERT_NE(view, nullptr);
    // Nothing has been answered yet, so finding both requests pending shows that neither waits for
    // the other.
    const Request* list = sim().web().next("/interfaces/myActivities.xml");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isPost());
    EXPECT_EQ(list->url(), QUEMBOService::GLOBAL_PATH + "/interfaces/myActivities.xml");
    EXPECT_NE(sim().web().next("/tavrix/recordvideoview.xml"), nullptr);
    EXPECT_TRUE(screens().contains("ActivitiesScreen"));
    EXPECT_EQ(view->currentState(), ActivitiesView::kList);
    EXPECT_EQ(view->title(), "Activities view");
}

TEST_F(ActivitiesViewTest, ListReplyBecomesRowsInOrder)
{
    ActivitiesView* view = openWithList();
    ASSERT_EQ(view->activitiesList().size(), 4);
    ASSERT_EQ(view->list->count(), 4);
    EXPECT_EQ(row(view, 0)->label()->text(), "Noise\n2024-05-01 10:00");
    // The parser has turned "&amp;amp;" into "&" and kept the space; escaping for an address comes
    // later, when the picture is saved.
    EXPECT_EQ(view->activitiesList()[1].securelink, "abc 123&x");
    EXPECT_EQ(view->activitiesList()[2].rotation, 90);
    // Both items are counted, but path and rotation come from the first one.
    EXPECT_EQ(view->activitiesList()[2].itemCount, 2);
    EXPECT_EQ(view->activitiesList()[2].path, "u1/rec7");
}

TEST_F(ActivitiesViewTest, AReplyThatIsNotXmlOrHasNoDataLeavesTheListEmpty)
{
    // The first body is not XML at all, the second is well-formed but has no data element. Both
    // must leave the list empty and the overlay down.
    for (const QByteArray reply : {QByteArray("<<garbage"), QByteArray("<reply><other/></reply>")}) {
        ActivitiesView* view = open();
        sim().web().answerNext("/interfaces/myActivities.xml", reply);
        EXPECT_EQ(view->list->count(), 0);
        EXPECT_FALSE(busy());
    }
}

TEST_F(ActivitiesViewTest, AnActivityWithoutStoredMediaDoesNotOpen)
{
    ActivitiesView* view = openWithList();
    // Taken over all requests, answered or not, so an equal count afterwards shows that the click
    // sent nothing.
    const auto before = sim().web().all().size();
    select(view, 0);
    EXPECT_EQ(view->currentState(), ActivitiesView::kList);
    EXPECT_EQ(sim().web().all().size(), before);
    EXPECT_FALSE(busy());
}

TEST_F(ActivitiesViewTest, ASelectedRowLooksLikeAnIdleOne)
{
    ActivitiesView* view = openWithList();
    layoutPass();
    // The first row's area is grabbed before and after the selection and compared pixel by pixel,
    // so a highlight or a focus frame would both show up.
    const QRect first = view->list->visualItemRect(view->list->item(0));
    ASSERT_FALSE(first.isEmpty());
    const QImage idle = view->list->viewport()->grab(first).toImage();

    // Without the focus a focus frame might not be drawn at all, and the comparison would prove
    // less.
    view->list->setFocus();
    select(view, 0); // no stored media: the list stays, with the row selected
    ASSERT_TRUE(view->list->item(0)->isSelected());
    layoutPass();
    EXPECT_TRUE(view->list->viewport()->grab(first).toImage() == idle);
}

TEST_F(ActivitiesViewTest, PictureOpensWithItsFrameByShapeAndBackReturnsToTheSameList)
{
    ActivitiesView* view = openWithList();
    // The baseline for the check after the back step: the list is kept and not asked for again.
    const int listRequests = sim().web().count("/interfaces/myActivities.xml");
    const QString address = QUEMBOService::GLOBAL_PATH + "/storage/u1/snap.jpg";
    // The thumbnail uses the same address as the picture. With one thumbnail pending, opening the
    // picture makes three requests on this path.
    const auto thumbnails = pendingTo("/storage/u1/snap.jpg").size();

    select(view, 1);
    EXPECT_EQ(view->currentState(), ActivitiesView::kImage);
    EXPECT_EQ(view->streamPath(), address);
    EXPECT_EQ(view->title(), "Snapshot");
    EXPECT_TRUE(busy());
    EXPECT_TRUE(screens().contains("SnapshotScreen"));
    // The picture, and once more for its shape.
    auto loads = pendingTo("/storage/u1/snap.jpg");
    ASSERT_EQ(loads.size(), thumbnails + 2);
    // 30 x 40 is higher than wide, which selects the portrait frame. The thumbnail is answered
    // along with the two loads.
    for (const Request* r : loads)
        sim().web().answer(r->id, png(30, 40));
    EXPECT_FALSE(busy());
    EXPECT_EQ(view->frameName(), ActivitiesView::portraitFrameName);
    EXPECT_FALSE(view->imageDisplay->pixmap().isNull());

    view->backButton_clickHandler();
    EXPECT_TRUE(busy());
    // 1499 ms and then 1 ms pin the back step to 1500 ms: until the last millisecond the picture
    // state stays and the overlay is up.
    sim().advance(1499);
    EXPECT_EQ(view->currentState(), ActivitiesView::kImage);
    sim().advance(1);
    EXPECT_FALSE(busy());
    EXPECT_EQ(view->currentState(), ActivitiesView::kList);
    EXPECT_EQ(view->title(), "");
    EXPECT_EQ(view->streamPath(), "");
    EXPECT_EQ(view->list->count(), 4);
    EXPECT_EQ(sim().web().count("/interfaces/myActivities.xml"), listRequests);

    // A square picture keeps the frame of the one before.
    select(view, 1);
    for (const Request* r : pendingTo("/storage/u1/snap.jpg"))
        sim().web().answer(r->id, png(50, 50));
    EXPECT_EQ(view->frameName(), ActivitiesView::portraitFrameName);
}

TEST_F(ActivitiesViewTest, APictureThatDoesNotLoadLowersTheOverlayAndSaysSo)
{
    // The three ways a load can go wrong: the request fails, no answer comes within the limit, or
    // the answer arrives but is no picture. Each has to end with the overlay down, one notice and
    // a working back button.
    enum Load { Fails, NeverAnswers, NotAPicture };
    for (Load load : {Fails, NeverAnswers, NotAPicture}) {
        SCOPED_TRACE(load == Fails ? "fails" : load == NeverAnswers ? "never answers" : "not a picture");
        ActivitiesView* view = openWithList();
        // Counted anew in each pass, since thumbnails of earlier passes may still be pending on
        // this path.
        const auto thumbnails = pendingTo("/storage/u1/snap.jpg").size();
        select(view, 1);
        const auto loads = pendingTo("/storage/u1/snap.jpg");
        ASSERT_EQ(loads.size(), thumbnails + 2);
        const int dialogs = sim().dialogs().createdCount();
        if (load == NeverAnswers) {
            // as long as a request gets (30 s), and no longer
            sim().advance(30 * 1000 - 1);
            EXPECT_TRUE(busy());
            EXPECT_EQ(sim().dialogs().createdCount(), dialogs);
            sim().advance(1);
            // The count falls back to the baseline, so the limit ends the two loads and leaves the
            // thumbnails pending.
            EXPECT_EQ(pendingTo("/storage/u1/snap.jpg").size(), thumbnails) << "both loads given up";
        } else {
            // pendingTo() lists the oldest first, so what follows the first `thumbnails` entries
            // are the two loads that the selection made.
            for (auto it = loads.begin() + thumbnails; it != loads.end(); ++it) {
                if (load == Fails)
                    sim().web().fail((*it)->id);
                else
                    sim().web().answer((*it)->id, "<html>404</html>");
            }
        }
        EXPECT_FALSE(busy());
        EXPECT_EQ(sim().dialogs().createdCount(), dialogs + 1) << "one notice for the two loads";
        const auto notice = sim().dialogs().top();
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->request.message, sim().strings().get(QStringLiteral("request_failed")));
        // Closes the notice, so that top() in the next pass finds the new one.
        sim().dialogs().choose(notice, 0);
        // A failed load does not close the picture state by itself; the user goes back with the
        // button.
        EXPECT_EQ(view->currentState(), ActivitiesView::kImage);

        view->backButton_clickHandler();
        sim().advance(ActivitiesView::kBackDelayMs);
        EXPECT_FALSE(busy());
        EXPECT_EQ(view->currentState(), ActivitiesView::kList);
    }
}

TEST_F(ActivitiesViewTest, APictureThatLoadedOrWasLeftInTimeSaysNothingLater)
{
    ActivitiesView* view = openWithList();
    select(view, 1);
    for (const Request* r : pendingTo("/storage/u1/snap.jpg"))
        sim().web().answer(r->id, png(30, 40));
    // Runs past the limit after a good load. A limit still running would raise its notice here.
    sim().advance(ActivitiesView::kPictureLimitMs);
    view->backButton_clickHandler();
    sim().advance(ActivitiesView::kBackDelayMs);
    ASSERT_EQ(view->currentState(), ActivitiesView::kList);
    select(view, 1); // the same picture once more, left before it came
    view->backButton_clickHandler();
    // Twice the limit, counted from a load that was left before it came. The dialog count below
    // covers both halves of the test.
    sim().advance(ActivitiesView::kPictureLimitMs * 2);
    EXPECT_EQ(sim().dialogs().createdCount(), 0);
    EXPECT_FALSE(busy());
}

TEST_F(ActivitiesViewTest, VideoProbeUsesTheTableBaseDiscardsTheBodyAndThenFeedsThePlayer)
{
    // The two bases differ in their host, so the address that reaches the player tells which one
    // was used.
    RecordVideoView::videoViewPath = "https://video.example/eu";
    RecordVideoView::videoViewPathAlt = "https://alt.example/eu";
    GLOB::setVideoDownloadReminder(false);
    ActivitiesView* view = openWithList();

    select(view, 2);
    EXPECT_EQ(view->currentState(), ActivitiesView::kVideo);
    EXPECT_EQ(view->title(), "Recording");
    EXPECT_TRUE(busy());
    EXPECT_TRUE(screens().contains("RecordedVideoScreen"));
    // Until the probe is answered neither the view nor the player has an address.
    EXPECT_EQ(view->videoStreamPath(), "");
    EXPECT_EQ(player(view).source(), "");

    // The looked-up path includes the "/eu" of the base: base, "/video/", the item's path
    // "u1/rec7" and ".flv" make up the address.
    const Request* probe = sim().web().next("/eu/video/u1/rec7.flv");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->url(), "https://video.example/eu/video/u1/rec7.flv");
    EXPECT_EQ(probe->request.body, platform::WebRequest::Body::Discard);
    // A recording of a few MiB, larger than any XML reply may be, is still there.
    sim().web().answer(probe->id, QByteArray(3 * 1024 * 1024, 'v'));
    EXPECT_FALSE(busy());
    EXPECT_EQ(view->videoStreamPath(), "https://video.example/eu/video/u1/rec7.flv");
    EXPECT_EQ(player(view).source(), view->videoStreamPath());
    EXPECT_EQ(sim().dialogs().createdCount(), 0);
}

TEST_F(ActivitiesViewTest, FailedProbeFallsBackToTheAlternativeBase)
{
    RecordVideoView::videoViewPath = "https://video.example/eu";
    RecordVideoView::videoViewPathAlt = "https://alt.example/eu";
    ActivitiesView* view = openWithList();
    select(view, 2);
    // A 404 counts as a failed probe. The alternative address is handed to the player without a
    // probe of its own, so the overlay is already down on the next line.
    sim().web().answer(sim().web().next("/eu/video/u1/rec7.flv")->id, "gone", 404);
    EXPECT_FALSE(busy());
    EXPECT_EQ(view->videoStreamPath(), "https://alt.example/eu/video/u1/rec7.flv");
    EXPECT_EQ(player(view).source(), view->videoStreamPath());
    EXPECT_EQ(sim().dialogs().createdCount(), 0); // no reminder on the fallback
}

TEST_F(ActivitiesViewTest, WithoutBasesTheBareAddressFailsAtOnceAndIsGivenAsIs)
{
    // No base is set in this test, so the address is "/video/u1/mixed.flv" without a host, and the
    // request is rejected rather than left pending.
    ActivitiesView* view = openWithList();
    select(view, 3); // contains "video" later: still played as a video
    EXPECT_EQ(view->currentState(), ActivitiesView::kVideo);
    // Lets what is due now run without any time passing, as the rejection is not relied on within
    // select() itself.
    sim().advance(0);
    EXPECT_TRUE(sim().web().rejected().contains("/video/u1/mixed.flv"));
    EXPECT_EQ(view->videoStreamPath(), "/video/u1/mixed.flv");
    EXPECT_FALSE(busy());
}

TEST_F(ActivitiesViewTest, DownloadReminderKeptByOneOptionAndSuppressedForGoodByTheOther)
{
    RecordVideoView::videoViewPath = "https://video.example/eu";
    ActivitiesView* view = openWithList();
    ASSERT_TRUE(GLOB::videoDownloadReminder());

    select(view, 2);
    // An empty body is enough: the probe asks whether the recording is there, not what it holds.
    sim().web().answer(sim().web().next("/eu/video/u1/rec7.flv")->id, {});
    auto reminder = sim().dialogs().top();
    ASSERT_NE(reminder, nullptr);
    EXPECT_EQ(reminder->request.title, "Info");
    EXPECT_FALSE(reminder->request.cancelable);
    ASSERT_EQ(reminder->request.options.size(), 2);
    // The option's index starts at 1, while choose() takes the position from 0: choose(reminder,
    // 0) picks the option with index 1.
    EXPECT_EQ(reminder->request.options[0].index, 1);
    EXPECT_EQ(reminder->request.options[0].style, platform::OptionStyle::Positive);
    EXPECT_EQ(reminder->request.options[1].index, 2);
    EXPECT_EQ(reminder->request.options[1].style, platform::OptionStyle::Cancel);
    sim().dialogs().choose(reminder, 0);
    EXPECT_TRUE(GLOB::videoDownloadReminder());

    view->backButton_clickHandler();
    sim().advance(1500);
    select(view, 2);
    sim().web().answer(sim().web().next("/eu/video/u1/rec7.flv")->id, {});
    reminder = sim().dialogs().top();
    ASSERT_NE(reminder, nullptr);
    // The second option clears the stored flag, which the third opening below depends on.
    sim().dialogs().choose(reminder, 1);
    EXPECT_FALSE(GLOB::videoDownloadReminder());

    view->backButton_clickHandler();
    sim().advance(1500);
    // Taken before the third opening, so an equal count afterwards means that no reminder was
    // made.
    const int made = sim().dialogs().createdCount();
    select(view, 2);
    sim().web().answer(sim().web().next("/eu/video/u1/rec7.flv")->id, {});
    EXPECT_EQ(sim().dialogs().createdCount(), made);
}

TEST_F(ActivitiesViewTest, PlaybackButtonsRotationAndTheBackStep)
{
    RecordVideoView::videoViewPath = "https://video.example/eu";
    GLOB::setVideoDownloadReminder(false);
    ActivitiesView* view = openWithList();
    select(view, 2);
    sim().web().answer(sim().web().next("/eu/video/u1/rec7.flv")->id, {});
    layoutPass();

    // Reads the buttons anew at each call, in the order play, pause, stop.
    auto shown = [&] {
        return QList<bool>{view->playButton->isVisible(), view->pauseButton->isVisible(),
                           view->stopButton->isVisible()};
    };
    EXPECT_EQ(shown(), (QList<bool>{true, false, false}));
    // The activity's own rotation is where the turns start.
    EXPECT_EQ(view->videoAngle(), 90);

    tap(view->playButton);
    EXPECT_EQ(player(view).state(), platform::IRecordedVideo::State::Playing);
    EXPECT_EQ(shown(), (QList<bool>{false, true, true}));
    tap(view->pauseButton);
    EXPECT_EQ(player(view).state(), platform::IRecordedVideo::State::Paused);
    EXPECT_EQ(shown(), (QList<bool>{true, false, true}));
    tap(view->playButton);
    tap(view->stopButton);
    EXPECT_EQ(player(view).state(), platform::IRecordedVideo::State::Idle);
    EXPECT_EQ(shown(), (QList<bool>{true, false, false}));

    // Four taps of 90 degrees give a turn count of 360, which is not wrapped to 0. The display
    // adds the recording's own 90 and shows 450 as 90; the fifth tap makes the count 450.
    for (int i = 0; i < 4; ++i)
        tap(view->rotationButton);
    EXPECT_EQ(view->turnCount(), 360);
    EXPECT_DOUBLE_EQ(view->videoDisplay->rotation(), 90); // 90 + 360
    tap(view->rotationButton);
    EXPECT_EQ(view->turnCount(), 450);

    // Read before the next tap on play, which would add another event to the list.
    EXPECT_EQ(events(), (QStringList{"RecVideoPlay", "RecVideoPause", "RecVideoPlay", "RecVideoStop",
                                     "VideoRotActivity", "VideoRotActivity", "VideoRotActivity",
                                     "VideoRotActivity", "VideoRotActivity"}));

    // Back while playing stops the video; the next one opens with play alone and no turns.
    tap(view->playButton);
    view->backButton_clickHandler();
    // The player stops and the turns are reset within the click itself; the addresses are checked
    // after the 1500 ms.
    EXPECT_EQ(player(view).state(), platform::IRecordedVideo::State::Idle);
    EXPECT_EQ(view->turnCount(), 0);
    sim().advance(1500);
    EXPECT_EQ(view->videoStreamPath(), "");
    EXPECT_EQ(player(view).source(), "");
    // This activity has no rotation, so an angle of 0 shows that the 90 degrees of the last video
    // are not carried over. Its probe is left unanswered, and play shows all the same.
    select(view, 3);
    EXPECT_EQ(view->turnCount(), 0);
    EXPECT_EQ(view->videoAngle(), 0);
    layoutPass();
    EXPECT_EQ(shown(), (QList<bool>{true, false, false}));
}

TEST_F(ActivitiesViewTest, ProbeAnsweredAfterTheBackStepIsLeft)
{
    RecordVideoView::videoViewPath = "https://video.example/eu";
    ActivitiesView* view = openWithList();
    select(view, 2);
    // Only the id is kept, as the request has left the pending ones by the time it is looked up
    // again with find().
    const auto probe = sim().web().next("/eu/video/u1/rec7.flv")->id;
    view->backButton_clickHandler();
    sim().advance(1500);
    // Once the list is back the probe has been aborted, so a late answer has nothing left to
    // reach.
    EXPECT_EQ(sim().web().find(probe)->state, platform::SimWebRequests::State::Aborted);
    EXPECT_EQ(view->videoStreamPath(), "");
    EXPECT_FALSE(busy());
}

TEST_F(ActivitiesViewTest, AnswersArrivingDuringTheBackStepNeitherLowerTheOverlayNorShowAnything)
{
    RecordVideoView::videoViewPath = "https://video.example/eu";
    ActivitiesView* view = openWithList();
    ASSERT_TRUE(GLOB::videoDownloadReminder());

    // A video whose probe answers while the screen goes back to the list.
    select(view, 2);
    const auto probe = sim().web().next("/eu/video/u1/rec7.flv")->id;
    view->backButton_clickHandler();
    sim().advance(500);
    // Arrives 500 ms into the back step. The overlay now belongs to that step, so this answer must
    // not lower it.
    sim().web().answer(probe, {});
    EXPECT_TRUE(busy());
    EXPECT_EQ(sim().dialogs().createdCount(), 0); // no download reminder for a closed video
    EXPECT_EQ(view->videoStreamPath(), "");
    EXPECT_EQ(player(view).source(), "");
    // 500 + 999 + 1 = 1500: the overlay stays up for the full back step, whatever is answered in
    // between.
    sim().advance(999);
    EXPECT_TRUE(busy());
    sim().advance(1);
    EXPECT_FALSE(busy());

    // A picture whose shape arrives while the screen goes back.
    select(view, 1);
    view->backButton_clickHandler();
    sim().advance(500);
    // Answers the thumbnail as well as the two loads, and none of them may end the wait early.
    for (const Request* r : pendingTo("/storage/u1/snap.jpg"))
        sim().web().answer(r->id, png(40, 30));
    EXPECT_TRUE(busy());
    sim().advance(1000);
    EXPECT_FALSE(busy());
    EXPECT_EQ(view->currentState(), ActivitiesView::kList);
}

TEST_F(ActivitiesViewTest, SaveAsksForStoragePermissionFirstThenHandsOverToTheGallerySave)
{
    ActivitiesView* view = openWithList();
    select(view, 1);
    // Without the authorisation the first press leads to an explanation and a permission request,
    // not to the gallery.
    PermissionAndroid::setImageAuthorised(false);
    view->saveButton_clickHandler();
    // The download's address, name and text are set although the permission is missing. In the
    // address the space becomes %20 and "&" becomes %26, while the name keeps the link as it is.
    EXPECT_EQ(ImageDownload::imageDownloadUrl,
              QUEMBOService::GLOBAL_PATH + "/download.php?uuid=abc%20123%26x");
    EXPECT_EQ(ImageDownload::imageName, "abc 123&x.png");
    EXPECT_EQ(ImageDownload::imageDownloadText01, sim().strings().get("image_download_01"));
    auto alert = sim().dialogs().top();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->request.title, "Info");
    EXPECT_EQ(alert->request.message, sim().strings().get("imagepermission_denied01"));
    const int asked = sim().permissions().requests().size();
    sim().dialogs().choose(alert, "OK");
    // The system is asked once the alert is confirmed with OK, so the count is taken just before
    // that.
    EXPECT_EQ(sim().permissions().requests().size(), asked + 1);
    EXPECT_EQ(sim().gallery().authorisationRequests(), 0);

    PermissionAndroid::setImageAuthorised(true);
    view->saveButton_clickHandler();
    alert = sim().dialogs().top();
    ASSERT_NE(alert, nullptr);
    // Upper case tells this dialog from the permission alert, whose title is "Info".
    EXPECT_EQ(alert->request.title, "INFO"); // the gallery save's confirmation
    // Both presses are reported, the one without permission too.
    EXPECT_EQ(events(), (QStringList{"SnapshotDownload", "SnapshotDownload"}));
}

TEST_F(ActivitiesViewTest, LeavingGoesToTheStationViewOfTheRole)
{
    ActivitiesView* view = openWithList();
    // The role is set after the view was opened, so it has to be read at the moment of leaving.
    // The second half repeats this with the other role.
    GLOB::setIsPublisher(true);
    view->leaveButton_clickHandler();
    frames(30);
    EXPECT_NE(qobject_cast<SystemActivePublisherNormal*>(window().navigator()->activeView()), nullptr);

    view = openWithList();
    GLOB::setIsPublisher(false);
    view->leaveButton_clickHandler();
    frames(30);
    EXPECT_NE(qobject_cast<ReceiverStation*>(window().navigator()->activeView()), nullptr);
}

TEST_F(ActivitiesViewTest, PartsAreSizedByDeviceClassAndOrientation)
{
    // The numbers are percentages of the view. The two bars and the content add up to the whole
    // height: 2 x 8 + 84 = 100 upright, and 2 x 11.2 + 77.6 = 100 for the tablet on its side. A
    // changed bar share needs a changed content share.
    struct Case {
        const char* what;
        bool tablet;
        bool landscape;
        double bar, listWidth, contentHeight, contentWidth, videoHeight, videoWidth;
    } cases[] = {
        {"phone", false, false, 8, 90, 84, 95, 83.5, 94},
        {"tablet, portrait", true, false, 8, 60, 84, 95, 83.5, 94},
        {"tablet, landscape", true, true, 11.2, 60, 77.6, 100, 76.9, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Device and orientation are settled before the view is opened. The turned case comes
        // last, so no later case starts from a turned screen.
        useDevice(c.tablet);
        if (c.landscape)
            sim().stage().turnScreen();
        frames(2);
        ActivitiesView* view = open();
        ASSERT_NE(view, nullptr);
        const double w = view->width();
        const double h = view->height();
        auto* topBar = view->findChild<QWidget*>("topBar");
        auto* bottomBar = view->findChild<QWidget*>("bottomBar");
        QWidget* listPanel = view->list->parentWidget();
        QWidget* imagePanel = view->imageDisplay->parentWidget();
        QWidget* videoPanel = view->playButton->parentWidget();
        QWidget* videoContainer = view->videoDisplay->parentWidget();
        EXPECT_TRUE(topBar->isVisible());
        EXPECT_NEAR(topBar->height(), h * c.bar / 100, 1);
        EXPECT_NEAR(bottomBar->height(), h * c.bar / 100, 1);
        EXPECT_NEAR(listPanel->width(), w * c.listWidth / 100, 1);
        // The list is showing, so the picture and video panels are hidden; their size limits are
        // checked instead of a laid-out size.
        for (QWidget* panel : {imagePanel, videoPanel}) {
            EXPECT_NEAR(panel->maximumHeight(), h * c.contentHeight / 100, 1);
            EXPECT_NEAR(panel->maximumWidth(), w * c.contentWidth / 100, 1);
        }
        EXPECT_NEAR(videoContainer->maximumHeight(), h * c.videoHeight / 100, 1);
        // Its share, less the panel's margins where the panel is no wider.
        EXPECT_LE(videoContainer->maximumWidth(), w * c.videoWidth / 100 + 1);
        // Leaves up to 30 pixels for the margins.
        EXPECT_GE(videoContainer->maximumWidth(), w * c.videoWidth / 100 - 30);
    }
}

TEST_F(ActivitiesViewTest, AnOpenVideoFillsItsPanelAboveTheButtons)
{
    RecordVideoView::videoViewPath = "https://video.example/eu";
    GLOB::setVideoDownloadReminder(false);
    for (const bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet on its side" : "phone");
        if (tablet) {
            sim().device().tablet();
            sim().stage().turnScreen();
        } else {
            sim().device().phone();
        }
        frames(2);
        ActivitiesView* view = openWithList();
        select(view, 2);
        sim().web().answer(sim().web().next("/eu/video/u1/rec7.flv")->id, {});
        // The layout requests that the event loop would deliver.
        QCoreApplication::sendPostedEvents();
        layoutPass();
        QWidget* panel = view->playButton->parentWidget();
        QWidget* container = view->videoDisplay->parentWidget();
        // The container's rectangle in the panel's coordinates, so that it can be compared with
        // the panel and with the play button.
        const QRect inPanel(container->mapTo(panel, QPoint(0, 0)), container->size());
        EXPECT_TRUE(panel->rect().contains(inPanel));
        EXPECT_GE(container->width(), panel->width() * 0.9);
        // At most the video's share of the view: 94 percent on the phone, the full width on the
        // tablet on its side.
        EXPECT_LE(container->width(), qRound(view->width() * (tablet ? 1.0 : 0.94)));
        EXPECT_NEAR(inPanel.center().x(), panel->width() / 2, 2);
        EXPECT_GE(container->height(), panel->height() * 0.7);
        // The video ends no lower than the top of the play button, so the two do not overlap.
        EXPECT_LE(inPanel.bottom(), view->playButton->mapTo(panel, QPoint(0, 0)).y());
        // Closes the video and waits out the back step, so the next device starts with the list
        // and no overlay.
        view->backButton_clickHandler();
        sim().advance(1500);
    }
}

TEST_F(ActivitiesViewTest, TheVideoStaysCentredAndWholeInItsDisplayAtEveryTurn)
{
    RecordVideoView::videoViewPath = "https://video.example/eu";
    GLOB::setVideoDownloadReminder(false);
    ActivitiesView* view = openWithList();
    select(view, 2); // recorded with a quarter turn
    sim().web().answer(sim().web().next("/eu/video/u1/rec7.flv")->id, {});
    // The layout requests that the event loop would deliver.
    QCoreApplication::sendPostedEvents();
    layoutPass();
    ui::VideoDisplay* display = view->videoDisplay;
    // Starts at (0, 0), because the picture's bounds are compared in the display's own
    // coordinates.
    const QRectF room(QPointF(0, 0), QSizeF(display->size()));
    ASSERT_FALSE(room.isEmpty());
    // Starting at the recording's quarter turn, five passes take in all four directions and come
    // back to the first.
    for (int turn = 0; turn < 5; ++turn) {
        SCOPED_TRACE(view->videoAngle());
        const QRectF shown = display->pictureBounds();
        // One pixel of tolerance on each side allows for rounding.
        EXPECT_TRUE(room.adjusted(-1, -1, 1, 1).contains(shown));
        EXPECT_NEAR(shown.center().x(), room.center().x(), 1);
        EXPECT_NEAR(shown.center().y(), room.center().y(), 1);
        // As large as the display lets it be.
        EXPECT_TRUE(shown.width() >= room.width() - 1 || shown.height() >= room.height() - 1);
        tap(view->rotationButton);
    }
}

TEST_F(ActivitiesViewTest, AnOpenPictureFollowsTheTabletWhenItTurns)
{
    sim().device().tablet();
    frames(2);
    ActivitiesView* view = openWithList();
    select(view, 1);
    QCoreApplication::sendPostedEvents();
    layoutPass();
    for (const Request* r : pendingTo("/storage/u1/snap.jpg"))
        sim().web().answer(r->id, png(480, 640));
    // The first turn lays the tablet on its side and the second brings it back, so the picture has
    // to follow in both directions.
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn ? "turned back" : "turned on its side");
        sim().stage().turnScreen();
        // Posted layout requests and frames take turns three times, because laying out one part
        // can post a request for another.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            frames(1);
        }
        QWidget* panel = view->imageDisplay->parentWidget();
        // The save button shares the panel with the picture and must not be pushed out of it when
        // the height shrinks.
        const QRect save(view->saveButton->mapTo(panel, QPoint(0, 0)), view->saveButton->size());
        EXPECT_TRUE(panel->rect().contains(save));
        const QSize shown = view->imageDisplay->pixmap().size();
        EXPECT_LE(shown.height(), view->imageDisplay->height());
        EXPECT_LE(shown.width(), view->imageDisplay->width());
        // As large as the area lets it be, with its frame around it.
        EXPECT_TRUE(view->imageFrame->height() >= view->imageDisplay->height() - 2
                    || view->imageFrame->width() >= view->imageDisplay->width() - 2);
        // The label may be larger than its pixmap, so a rectangle of the pixmap's size is centred
        // on the frame and has to lie within it.
        EXPECT_TRUE(view->imageFrame->geometry().contains(QRect(QPoint(0, 0), shown).translated(
            view->imageFrame->geometry().center() - QRect(QPoint(0, 0), shown).center())));
    }
}

TEST_F(ActivitiesViewTest, BackgroundWatchRestoresTheScreenOnceForEveryReturn)
{
    openWithList();
    openWithList(); // a second screen adds no second watch
    // Going inactive and coming back makes one return and gives one restore, although two screens
    // were opened.
    sim().appState().deactivate();
    sim().appState().activate();
    EXPECT_EQ(sim().appState().restoreScreenCalls(), 1);
    // An activation without a deactivation before it is no return, so the count stays at 1.
    sim().appState().activate();
    EXPECT_EQ(sim().appState().restoreScreenCalls(), 1);

    // Still watching after the screen was left.
    window().navigator()->pushView(new ui::View());
    frames(30);
    sim().appState().deactivate();
    sim().appState().activate();
    EXPECT_EQ(sim().appState().restoreScreenCalls(), 2);
}

TEST_F(ActivitiesViewTest, AReturnAfterAStationViewAndTheScreenRestoresOnce)
{
    // A station view has always set up the process's screen-restore watch before.
    ScreenRestoreWatch::watch();
    openWithList();
    sim().appState().deactivate();
    sim().appState().activate();
    // A second watch set up by the screen would restore twice and give 2 here.
    EXPECT_EQ(sim().appState().restoreScreenCalls(), 1);
}

} // namespace
