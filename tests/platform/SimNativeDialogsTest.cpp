/*
 * Plays the user's part against simulated native dialogs: a test creates a dialog through the
 * factory calls, then chooses, cancels or dismisses it and checks what was reported. The
 * application side holds an owning INativeDialog pointer, while SimNativeDialogs keeps a record
 * that can still be read after that pointer is gone. The fixture's open() collects the reported
 * closes as "index:text", so one list shows their order, index and typed text.
 */
#include "SimFixture.h"
#include <QStringList>

using namespace platform;

namespace {
AlertRequest alert(const QString& title, QList<DialogOption> options, bool cancelable = true)
{
    AlertRequest request;
    request.title = title;
    request.options = std::move(options);
    request.cancelable = cancelable;
    return request;
}
} // namespace

class SimNativeDialogsTest : public SimFixture {
protected:
    SimNativeDialogs& dialogs() { return sim().dialogs(); }

    // Makes, shows and listens to an alert; the closes it reports land in `closes`.
    std::unique_ptr<INativeDialog> open(const AlertRequest& request)
    {
        auto d = dialogs().createAlert(request);
        // Connected before show() so that no close can be missed. A close without text leaves the
        // part after the colon empty, as in "2:".
        d->closed.connect([this](int index, const QString& text) { closes << QStringLiteral("%1:%2").arg(index).arg(text); });
        d->show();
        // The caller has to keep this pointer, since releasing it takes the dialog off the screen.
        return d;
    }
    QStringList closes;
};

TEST_F(SimNativeDialogsTest, OptionsReportTheirOwnIndexElsePositionFromOne)
{
    // "No" and "Later" carry their own indexes 0 and 3. "Yes" and "Delete" have none and report
    // their position counted from one: position 1 gives 2, position 3 gives 4.
    const QList<DialogOption> options{{"No", OptionStyle::Cancel, 0}, {"Yes", OptionStyle::Positive, std::nullopt},
                                      {"Later", OptionStyle::Neutral, 3}, {"Delete", OptionStyle::Destructive, std::nullopt}};
    const struct {
        int position;
        const char* expected;
    } cases[] = {{0, "0:"}, {1, "2:"}, {2, "3:"}, {3, "4:"}};
    for (const auto& c : cases) {
        closes.clear();
        auto d = open(alert("Q", options));
        EXPECT_TRUE(dialogs().choose(dialogs().top(), c.position));
        EXPECT_EQ(closes, QStringList{c.expected}) << "position " << c.position;
        EXPECT_FALSE(dialogs().top()) << "a chosen dialog is closed";
    }
    auto d = open(alert("Q", options));
    EXPECT_TRUE(dialogs().choose(dialogs().top(), QString("Later")));
    // The closed dialog is no longer on top, but its record is still the last one in all(), so a
    // second choice can be tried on it.
    EXPECT_FALSE(dialogs().choose(dialogs().all().back(), QString("Later"))) << "closed once only";
    EXPECT_EQ(closes.last(), "3:");
}

TEST_F(SimNativeDialogsTest, CancelReportsTheCancelStyleIndexElseMinusOne)
{
    // "Back" is the second option and has no index of its own, so cancelling reports 2.
    auto withCancel = open(alert("A", {{"OK", OptionStyle::Default, std::nullopt}, {"Back", OptionStyle::Cancel, std::nullopt}}));
    EXPECT_TRUE(dialogs().cancel(dialogs().top()));
    // No option has the cancel style here, so the result is -1 and not the index 1 of "OK".
    auto withoutCancel = open(alert("B", {{"OK", OptionStyle::Positive, 1}}));
    EXPECT_TRUE(dialogs().cancel(dialogs().top()));
    auto locked = open(alert("C", {{"OK", OptionStyle::Cancel, 7}}, /*cancelable*/ false));
    EXPECT_FALSE(dialogs().cancel(dialogs().top())) << "a dialog that is not cancelable only closes by an option";
    // Only two entries: the refused cancel of the locked dialog reported nothing and left it open.
    EXPECT_EQ(closes, (QStringList{"2:", "-1:"}));
    EXPECT_TRUE(dialogs().top()->isOpen());
}

TEST_F(SimNativeDialogsTest, TheTypedTextComesBackWithTheIndex)
{
    AlertRequest request = alert("Code", {{"OK", OptionStyle::Positive, std::nullopt}});
    // The field starts out with the text "12".
    request.field = DialogTextField{"Code", KeyboardKind::NumberPad, false, "12"};
    auto typed = open(request);
    dialogs().choose(dialogs().top(), 0, QString("4711"));
    auto untouched = open(request);
    // Chosen without typing, so the field's starting text comes back.
    dialogs().choose(dialogs().top(), 0);
    auto noField = open(alert("Plain", {{"OK", OptionStyle::Positive, std::nullopt}}));
    // The dialog has no field, so the typed text is dropped and only the index is reported.
    dialogs().choose(dialogs().top(), 0, QString("ignored"));
    EXPECT_EQ(closes, (QStringList{"1:4711", "1:12", "1:"}));
}

TEST_F(SimNativeDialogsTest, OnlyShownDialogsAreOpenAndTheLastShownIsOnTop)
{
    auto keyboard = dialogs().createAlert(alert("", {{"", OptionStyle::Cancel, std::nullopt}}));
    // Dismissed before it was ever shown, which counts separately; the "hidden" dialog below is
    // neither shown nor dismissed and doesn't add to that count.
    keyboard->dismiss();
    auto hidden = dialogs().createAlert(alert("hidden", {{"OK", OptionStyle::Positive, std::nullopt}}));
    auto lower = open(alert("lower", {{"OK", OptionStyle::Positive, std::nullopt}}));
    auto upper = open(alert("upper", {{"OK", OptionStyle::Positive, std::nullopt}}));

    EXPECT_EQ(dialogs().createdCount(), 4);
    EXPECT_EQ(dialogs().dismissedWithoutShowCount(), 1);
    ASSERT_EQ(dialogs().open().size(), 2u);
    EXPECT_EQ(dialogs().open().front()->request.title, "lower");
    EXPECT_EQ(dialogs().top()->request.title, "upper");
    // Records stand in creation order, hidden ones included: 0 is the keyboard dialog, 1 "hidden",
    // 2 "lower" and 3 "upper".
    EXPECT_FALSE(dialogs().choose(dialogs().all()[1], 0)) << "nobody can tap a dialog never shown";

    upper->dismiss();
    EXPECT_EQ(dialogs().top()->request.title, "lower");
    // Destroying the owning pointer is enough to take the dialog down; no dismiss() is needed.
    lower.reset();
    EXPECT_FALSE(dialogs().top()) << "a released dialog is gone from the screen";
    EXPECT_TRUE(dialogs().withTitle("lower") == nullptr);
    EXPECT_TRUE(dialogs().all()[2]->released);
    EXPECT_TRUE(closes.isEmpty()) << "dismissing and releasing report nothing";
}

TEST_F(SimNativeDialogsTest, TheApplicationMayReleaseTheDialogFromItsClosedHandler)
{
    std::unique_ptr<INativeDialog> d = dialogs().createAlert(alert("Q", {{"OK", OptionStyle::Positive, std::nullopt}}));
    int index = 0;
    d->closed.connect([&](int i, const QString&) {
        index = i;
        // This destroys the dialog while its own closed signal is still being delivered, so
        // choose() must not depend on the dialog object after the handler returns.
        d.reset();
    });
    d->show();
    // Taken before the choice, because top() no longer returns the dialog once it has closed.
    const auto record = dialogs().top();
    EXPECT_TRUE(dialogs().choose(record, 0));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(record->released);
    EXPECT_EQ(record->reportedIndex, 1);
}

TEST_F(SimNativeDialogsTest, CreationCanFailOrBeUnsupported)
{
    // Just the next creation fails; the one after it succeeds again.
    dialogs().failCreation(1);
    EXPECT_EQ(dialogs().createAlert({}), nullptr);
    EXPECT_NE(dialogs().createAlert({}), nullptr);
    dialogs().setSupported(false);
    EXPECT_FALSE(dialogs().isSupported());
    // Without support the factories return null, so callers have to check the pointer before they
    // show anything.
    EXPECT_EQ(dialogs().createActionSheet({}), nullptr);
    EXPECT_EQ(dialogs().createProgress("t", DialogTheme::DeviceLight, false), nullptr);
    EXPECT_EQ(dialogs().createActivityIndicator(DialogTheme::DeviceLight), nullptr);
}

TEST_F(SimNativeDialogsTest, ProgressDialogsAndIndicatorsAreRecorded)
{
    auto progress = dialogs().createProgress("Connecting", DialogTheme::DeviceLight, false);
    progress->show();
    progress->setProgress(0.25);
    progress->setMessage("3");
    auto indicator = dialogs().createActivityIndicator(DialogTheme::DeviceLight);
    indicator->show();
    EXPECT_EQ(dialogs().openIndicatorCount(), 1);
    indicator->dismiss();
    progress.reset();

    // Read after the owning pointer was reset: the record keeps the title, the progress values and
    // the messages.
    const auto& p = *dialogs().progressDialogs().front();
    EXPECT_EQ(p.title, "Connecting");
    EXPECT_EQ(p.progress, QList<double>{0.25});
    EXPECT_EQ(p.messages, QStringList{"3"});
    EXPECT_TRUE(p.released);
    EXPECT_FALSE(p.isOpen());
    EXPECT_EQ(dialogs().openIndicatorCount(), 0);
}
