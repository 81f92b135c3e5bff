// Draws the desktop's own dialogs as the screens open them (the connecting dialog counting, a
// question with three options and a long message, a question with a text field) and checks the
// renders as the screens' renders are checked.
#include "platform/desktop/DesktopAlert.h"
#include "platform/desktop/DesktopNativeDialogs.h"
#include "platform/desktop/DesktopProgressDialog.h"
#include "platform/desktop/DesktopStage.h"
#include "support/skins/ScreenCheck.h"
#include <QApplication>
#include <QDialog>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// The dialogs are built on the stage, so m_stage must be declared before m_dialogs: it is then
// constructed first and destroyed last.
class DesktopDialogsRender : public ::testing::Test {
protected:
    // The fifth entry of the shared list of sizes; a size inserted ahead of it would change what
    // these dialogs are checked against.
    static const screens::ScreenSize& desktop() { return screens::sizes().at(4); }
    void check(QDialog* dialog, const char* name)
    {
        // The dialog has to be shown and its posted events, such as layout requests, delivered
        // before it is drawn. This does not run the event loop, so no timer fires in between.
        dialog->show();
        QCoreApplication::sendPostedEvents();
        EXPECT_GT(screens::checkScreen(dialog, QString::fromLatin1(name), desktop()), 0);
    }

    DesktopStage m_stage;
    DesktopNativeDialogs m_dialogs{m_stage};
};

// The dialog is shown before its text is set, so it has to make room for a growing message while
// it is already open.
TEST_F(DesktopDialogsRender, TheConnectingDialogKeepsItsLongestMessageWhole)
{
    auto progress = m_dialogs.createProgress(QStringLiteral("Connecting"), DialogTheme::DeviceLight, false,
                                             ProgressStyle::Spinner);
    ASSERT_NE(progress, nullptr);
    // The cast to a reference throws if the dialog is of another type, which fails the test
    // instead of going on with a null pointer. The local name hides desktop() only in this test;
    // check() still uses the size.
    auto& desktop = dynamic_cast<DesktopProgressDialog&>(*progress);
    progress->show();
    // The message grows as the seconds count; the last is the longest.
    for (int second = 1; second <= 20; ++second)
        progress->setMessage(QStringLiteral("Waiting for the home station: %1 seconds").arg(second));
    // Giving a spinner dialog a progress value must not take its spinner away, which the lookup by
    // object name confirms.
    progress->setProgress(1);
    EXPECT_NE(desktop.dialog()->findChild<QWidget*>(QStringLiteral("spinner")), nullptr);
    check(desktop.dialog(), "dialog_connecting");
}

TEST_F(DesktopDialogsRender, QuestionsWithOptionsAndWithAField)
{
    AlertRequest sheet;
    sheet.title = QStringLiteral("INFO");
    // The line breaks are part of the message, so the sheet has to fit four lines or more above
    // three options.
    sheet.message = QStringLiteral("One of your station pairs has no free role.\nFree the roles of one kind, or all of them.\n"
                                   "Then log in again.\nsupport@tavrix.example");
    sheet.cancelable = false;
    sheet.options = {{QStringLiteral("Receiver"), OptionStyle::Positive, 1},
                     {QStringLiteral("Home station"), OptionStyle::Positive, 2},
                     {QStringLiteral("Release all stations"), OptionStyle::Destructive, 3}};
    auto release = m_dialogs.createActionSheet(sheet);
    ASSERT_NE(release, nullptr);
    // Action sheets and alerts are the same class underneath, so both are reached through the same
    // cast.
    check(dynamic_cast<DesktopAlert&>(*release).dialog(), "dialog_release_sheet");

    AlertRequest ask;
    ask.title = QStringLiteral("Forgot your password?");
    ask.message = QStringLiteral("Enter the e-mail address of your account.");
    ask.options = {{QStringLiteral("Send"), OptionStyle::Positive, 1}, {QStringLiteral("Cancel"), OptionStyle::Cancel, 2}};
    // The field adds a row between the message and the options, a layout that the sheet above does
    // not have.
    ask.field = DialogTextField{QStringLiteral("E-mail address"), KeyboardKind::EmailAddress, false};
    auto field = m_dialogs.createAlert(ask);
    ASSERT_NE(field, nullptr);
    check(dynamic_cast<DesktopAlert&>(*field).dialog(), "dialog_field");
}

// Nothing is clicked here: the option indexes play no part, and only the look of the two dialogs
// is checked.
TEST_F(DesktopDialogsRender, TheUpdateOfferAndTheTermsPrompt)
{
    AlertRequest update;
    update.title = QStringLiteral("Update available");
    // A short message with one break; together with the terms below, this covers both a broken
    // line and a long sentence that may have to wrap.
    update.message = QStringLiteral("A new version is ready: 1.2.0\nYour version: 1.1.644");
    update.cancelable = false;
    update.options = {{QStringLiteral("Update now"), OptionStyle::Positive, 0}, {QStringLiteral("Later"), OptionStyle::Cancel, 1}};
    auto offer = m_dialogs.createAlert(update);
    ASSERT_NE(offer, nullptr);
    check(dynamic_cast<DesktopAlert&>(*offer).dialog(), "dialog_update_offer");

    AlertRequest terms;
    terms.title = QStringLiteral("INFO");
    terms.message = QStringLiteral("Please read and accept the terms of use to go on using the application.");
    // The update offer leaves the theme at its default, so the two prompts also differ in the
    // theme they ask for.
    terms.theme = DialogTheme::DeviceLight;
    terms.cancelable = false;
    // The cancel-style option comes first here and last in the update offer, so both orders are
    // drawn.
    terms.options = {{QStringLiteral("Read the terms"), OptionStyle::Cancel, -1}, {QStringLiteral("Accept"), OptionStyle::Positive, 0}};
    auto prompt = m_dialogs.createAlert(terms);
    ASSERT_NE(prompt, nullptr);
    check(dynamic_cast<DesktopAlert&>(*prompt).dialog(), "dialog_terms_prompt");
}

} // namespace
