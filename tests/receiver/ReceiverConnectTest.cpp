/*
 * Drives the connecting dialog through simulated frames and a simulated clock, then checks the
 * progress dialog and the alert that follows it. The frame helpers set the static connection flag,
 * and an offline frame also makes the call that counts and may open a dialog. Ticks come only from
 * advancing the clock, one per 1000 ms, and it is a tick that reads the flag and ends the waiting.
 * The count of calls is static too, so the tests rely on it being 0 when they start.
 */
#include "ReceiverConnectFixture.h"
#include "core/GLOB.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Navigator.h"
#include "receiver/ReceiverConnect.h"

namespace {

using platform::OptionStyle;

TEST_F(ReceiverConnectTest, FirstOfflineFrameOpensOneDialogLaterFramesOnlyCount)
{
    offlineFrame();
    offlineFrame();
    offlineFrame();
    EXPECT_EQ(ReceiverConnect::calls, 3);
    ASSERT_EQ(progress().size(), 1u);
    const auto dialog = lastProgress();
    EXPECT_TRUE(dialog->isOpen());
    EXPECT_EQ(dialog->title, "Connecting");
    EXPECT_EQ(dialog->theme, platform::DialogTheme::DeviceLight);
    EXPECT_FALSE(dialog->cancelable);
    EXPECT_EQ(dialog->style, platform::ProgressStyle::Spinner);
    // Still only the opening value after three frames: ticks move the bar, frames do not.
    EXPECT_EQ(dialog->progress, QList<double>{0.0});
}

TEST_F(ReceiverConnectTest, StationAnsweringBeforeTheFirstTickShowsTheAvailableAlertAfterOneSecond)
{
    offlineFrame();
    onlineFrame();
    // Split as 999 + 1 ms to pin the first tick: the station is online already, but nothing reacts
    // before the full second.
    sim().advance(999);
    EXPECT_TRUE(lastProgress()->isOpen());
    EXPECT_EQ(sim().dialogs().createdCount(), 0);

    sim().advance(1);
    EXPECT_FALSE(lastProgress()->isOpen());
    const auto alert = sim().dialogs().top();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->request.title, "Here");
    EXPECT_EQ(alert->request.message, "Online.\nWatch now.");
    ASSERT_EQ(alert->request.options.size(), 1);
    EXPECT_EQ(alert->request.options[0].label, "OK");
    EXPECT_EQ(alert->request.options[0].style, OptionStyle::Cancel);
    EXPECT_EQ(alert->request.options[0].index, -1);

    // The ticking has stopped.
    sim().advance(5000);
    // The one message is from the tick that closed the dialog; opening writes none.
    EXPECT_EQ(lastProgress()->messages.size(), 1);

    // Frames while the alert is up only count; closing it lets the next offline frame count anew.
    offlineFrame();
    EXPECT_EQ(progress().size(), 1u);
    // The 0 is the position in the option list, not the option's own index, which is -1 here.
    ASSERT_TRUE(sim().dialogs().choose(alert, 0));
    EXPECT_TRUE(alert->released);
    // Back at 0, the next offline frame is a first call again, and only a first call opens a
    // dialog.
    EXPECT_EQ(ReceiverConnect::calls, 0);
    offlineFrame();
    ASSERT_EQ(progress().size(), 2u);
    EXPECT_TRUE(lastProgress()->isOpen());
    EXPECT_TRUE(progress().front()->released); // the closed one went when the new one came
}

TEST_F(ReceiverConnectTest, TwentySecondsWithoutTheStationCountOneToTwentyThenTheNotAvailableAlert)
{
    offlineFrame();
    for (int s = 1; s <= 19; ++s) {
        sim().advance(1000);
        // Frames between the ticks must not restart the seconds: after 19 rounds the dialog is
        // still the first one.
        offlineFrame();
    }
    const auto dialog = lastProgress();
    EXPECT_TRUE(dialog->isOpen());
    EXPECT_EQ(sim().dialogs().createdCount(), 0);

    sim().advance(1000);
    EXPECT_FALSE(dialog->isOpen());
    ASSERT_EQ(dialog->messages.size(), 20);
    EXPECT_EQ(dialog->messages.front(), "Waiting 1 s");
    EXPECT_EQ(dialog->messages.back(), "Waiting 20 s");
    EXPECT_NEAR(dialog->progress.back(), 1.0, 1e-9);

    const auto alert = sim().dialogs().top();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->request.title, "Away");
    EXPECT_EQ(alert->request.message, "Not answering.\nCheck it.");
    EXPECT_EQ(alert->labels(), (QStringList{"Log out", "Wait"}));
    EXPECT_EQ(alert->request.options[0].style, OptionStyle::Cancel);
    // The cancel option carries -1 and takes no number, so the second button, at position 1, has
    // index 0.
    EXPECT_EQ(alert->request.options[0].index, -1);
    EXPECT_EQ(alert->request.options[1].style, OptionStyle::Positive);
    EXPECT_EQ(alert->request.options[1].index, 0);
}

TEST_F(ReceiverConnectTest, StationComingOnlineAtTheTwentiethTickIsAvailable)
{
    offlineFrame();
    sim().advance(19000);
    // Online between ticks 19 and 20, so the last tick meets both the time limit and the station;
    // the station wins, and just one alert is made.
    onlineFrame();
    sim().advance(1000);
    const auto alert = sim().dialogs().top();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->request.title, "Here");
    EXPECT_EQ(sim().dialogs().createdCount(), 1);
}

TEST_F(ReceiverConnectTest, WaitAgainOpensANewDialogAtOnceCountingFromZero)
{
    offlineFrame();
    sim().advance(20000);
    ASSERT_TRUE(sim().dialogs().choose(sim().dialogs().top(), "Wait"));

    ASSERT_EQ(progress().size(), 2u);
    const auto second = lastProgress();
    EXPECT_TRUE(second->isOpen());
    // The choice itself made call 1, without a frame; the two frames below are calls 2 and 3 and
    // open nothing.
    EXPECT_EQ(ReceiverConnect::calls, 1);
    offlineFrame();
    offlineFrame();
    EXPECT_EQ(progress().size(), 2u);
    sim().advance(1000);
    EXPECT_EQ(second->messages.back(), "Waiting 1 s");
}

TEST_F(ReceiverConnectTest, LogoutFlagClosesTheNextDialogAtItsFirstTickWithoutAlert)
{
    ReceiverConnect::receiverLogoutByUser = true; // a logout while no dialog was open
    offlineFrame();
    sim().advance(1000);
    EXPECT_FALSE(lastProgress()->isOpen());
    // The tick uses the flag up, so it ends one dialog only.
    EXPECT_FALSE(ReceiverConnect::receiverLogoutByUser);
    EXPECT_EQ(sim().dialogs().createdCount(), 0);

    sim().advance(30000);
    // No alert was closed here, so nothing rearms the opening, and ten more offline frames leave
    // the single dialog.
    for (int i = 0; i < 10; ++i)
        offlineFrame();
    EXPECT_EQ(progress().size(), 1u);
    EXPECT_EQ(sim().dialogs().createdCount(), 0);
}

TEST_F(ReceiverConnectTest, WithoutNativeDialogsNothingOpensAndNothingCounts)
{
    sim().dialogs().setSupported(false);
    offlineFrame();
    offlineFrame();
    // Unsupported frames are not counted; with dialogs available the count would be 2.
    EXPECT_EQ(ReceiverConnect::calls, 0);
    EXPECT_TRUE(progress().empty());
}

} // namespace
