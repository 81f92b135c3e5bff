// Our own alerts and action sheets in place of a phone's native dialogs.
#include "platform/desktop/DesktopAlert.h"
#include "platform/desktop/DesktopNativeDialogs.h"
#include "platform/desktop/DesktopStage.h"
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// The index starts at -100, which no option reports, so a dialog that stayed silent can be told
// from one that reported -1.
struct Closed {
    int calls = 0;
    int index = -100;
    QString text;
};

class DesktopDialogsTest : public ::testing::Test {
protected:
    // The listener writes to closed by reference, so it must outlive the dialog. The tests declare
    // it first, which makes it the last to go.
    std::unique_ptr<INativeDialog> make(const AlertRequest& request, Closed& closed, bool sheet = false)
    {
        auto dialog = sheet ? m_dialogs.createActionSheet(request) : m_dialogs.createAlert(request);
        EXPECT_NE(dialog, nullptr);
        dialog->closed.connect([&closed](int index, const QString& text) {
            ++closed.calls;
            closed.index = index;
            closed.text = text;
        });
        return dialog;
    }
    static QDialog* widget(const std::unique_ptr<INativeDialog>& d) { return dynamic_cast<DesktopAlert&>(*d).dialog(); }
    // The position counts from 0 in the order of the options and is not the index the dialog
    // reports: option2 is the third button.
    static QPushButton* button(const std::unique_ptr<INativeDialog>& d, int position)
    {
        return widget(d)->findChild<QPushButton*>(QStringLiteral("option%1").arg(position));
    }
    // The event goes straight to the dialog and is handled before the call returns, so no keyboard
    // focus or event loop is needed.
    static void pressEscape(const std::unique_ptr<INativeDialog>& d)
    {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(widget(d), &escape);
    }

    DesktopStage m_stage;
    DesktopNativeDialogs m_dialogs{m_stage};
    // Only "Not now" has an index of its own, 0. The others report their position counted from 1,
    // so "Yes" is 1 and "Delete" is 3.
    const QList<DialogOption> m_options{{"Yes", OptionStyle::Positive, std::nullopt},
                                        {"Not now", OptionStyle::Cancel, 0},
                                        {"Delete", OptionStyle::Destructive, std::nullopt}};
};

TEST_F(DesktopDialogsTest, AnAlertOpensWithoutBlockingAndReportsTheOptionAndText)
{
    ASSERT_TRUE(m_dialogs.isSupported());
    AlertRequest request{"Verification", "Enter the code", DialogTheme::DeviceLight, true, m_options,
                   DialogTextField{"Code", KeyboardKind::NumberPad, false, {}}};
    Closed closed;
    auto alert = make(request, closed);
    // show() must return with the dialog still open, or the checks and clicks below would not be
    // reached. Window modality blocks the windows it belongs to, not the whole application.
    alert->show();
    ASSERT_TRUE(widget(alert)->isVisible());
    EXPECT_EQ(widget(alert)->windowModality(), Qt::WindowModal);
    auto* field = widget(alert)->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Code"));
    EXPECT_EQ(field->echoMode(), QLineEdit::Normal);
    EXPECT_TRUE(field->inputMethodHints() & Qt::ImhDigitsOnly);
    EXPECT_EQ(button(alert, 0)->text(), QStringLiteral("Yes"));
    EXPECT_TRUE(button(alert, 2)->styleSheet().contains(QStringLiteral("color")));

    field->setText(QStringLiteral("123456"));
    button(alert, 2)->click(); // no index of its own: its position from 1
    EXPECT_EQ(closed.calls, 1);
    EXPECT_EQ(closed.index, 3);
    EXPECT_EQ(closed.text, QStringLiteral("123456"));
    EXPECT_FALSE(widget(alert)->isVisible());
    // A click on an option after the dialog has closed must not report again.
    button(alert, 0)->click();
    EXPECT_EQ(closed.calls, 1);
}

TEST_F(DesktopDialogsTest, EscapeCancelsOnlyACancelableAlert)
{
    struct Case {
        bool cancelable;
        QList<DialogOption> options;
        int calls;
        int index;
    };
    // With the shared options Escape reports 0, the index of "Not now". With just "Ok" there is no
    // cancel-style option and it reports -1. The alert that is not cancelable keeps the untouched
    // 0 calls and -100.
    const QList<Case> cases{
        {true, m_options, 1, 0},                                      // the cancel-style option's own index
        {true, {{"Ok", OptionStyle::Default, std::nullopt}}, 1, -1}, // none: -1
        {false, m_options, 0, -100},
    };
    for (const Case& c : cases) {
        Closed closed;
        auto alert = make(AlertRequest{"INFO", "In use", DialogTheme::Unset, c.cancelable, c.options, std::nullopt}, closed);
        alert->show();
        pressEscape(alert);
        // A second way out after Escape: a cancelable alert is already closed and must not report
        // twice, and the other must refuse this as well and stay visible.
        widget(alert)->close();
        EXPECT_EQ(closed.calls, c.calls);
        EXPECT_EQ(closed.index, c.index);
        EXPECT_EQ(widget(alert)->isVisible(), !c.cancelable);
    }
}

TEST_F(DesktopDialogsTest, DismissedOrReleasedDialogsReportNothing)
{
    Closed closed;
    // The keyboard trick: made and dismissed without being shown.
    auto empty = make(AlertRequest{"", "", DialogTheme::Unset, true, {{"", OptionStyle::Cancel, std::nullopt}}, std::nullopt},
                      closed);
    // A dismissal before the first show is final, so the show() after it must not bring the dialog
    // up.
    empty->dismiss();
    empty->show();
    EXPECT_FALSE(widget(empty)->isVisible());

    auto sheet = make(AlertRequest{"Camera", "", DialogTheme::DeviceDefault, true, m_options, std::nullopt}, closed, true);
    sheet->show();
    // The pointer turns null if the widget is deleted, so the check below holds whether the
    // release destroys it at once or only hides it until later.
    QPointer<QDialog> shown = widget(sheet);
    sheet.reset();
    EXPECT_TRUE(!shown || !shown->isVisible());
    // Both dialogs share this record, so it covers the dismissal and the release together.
    EXPECT_EQ(closed.calls, 0);
}

TEST_F(DesktopDialogsTest, AListenerMayReleaseTheAlertThatClosed)
{
    auto alert = m_dialogs.createAlert(AlertRequest{"INFO", "", DialogTheme::Unset, true, m_options, std::nullopt});
    int index = -100;
    // The listener destroys the alert in the middle of its own signal, so the alert may not touch
    // its members once the signal has been sent.
    alert->closed.connect([&](int i, const QString&) {
        index = i;
        alert.reset();
    });
    alert->show();
    // Fetched beforehand, because alert is null once the click returns; the button must not be
    // used after that either.
    QPushButton* yes = button(alert, 0);
    yes->click();
    EXPECT_EQ(index, 1);
    EXPECT_EQ(alert, nullptr);
    // Carries out deletions that were put off with deleteLater now, so that a fault in them shows
    // in this test and not in a later one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
