// The notice a screen shows when its request got no answer, and the way on that waits for it.
#include "support/SimFixture.h"
#include "core/RequestFailedNotice.h"

namespace {

class RequestFailedNoticeTest : public SimFixture {};

TEST_F(RequestFailedNoticeTest, TheWayOnWaitsForTheNoticeAndIsNeverLost)
{
    auto& dialogs = sim().dialogs();
    int first = 0;
    int second = 0;
    RequestFailedNotice::show([&first] { ++first; });
    const auto notice = dialogs.top();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->request.message, sim().strings().get(QStringLiteral("request_failed")));
    sim().advance(1000);
    EXPECT_EQ(first, 0) << "not while the notice is up";

    // a second failure replaces the notice: what waited for the first goes on
    RequestFailedNotice::show([&second] { ++second; });
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(notice->isOpen());
    ASSERT_EQ(dialogs.open().size(), 1u);
    dialogs.choose(dialogs.top(), 0);
    EXPECT_EQ(second, 0) << "after the dialog has sent its close";
    sim().scheduler().runLayoutPass();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1);

    // where no notice can be shown, at once
    dialogs.failCreation(1);
    RequestFailedNotice::show([&first] { ++first; });
    EXPECT_EQ(first, 2);
}

} // namespace
