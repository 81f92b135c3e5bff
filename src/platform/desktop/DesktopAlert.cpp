/*
 * Builds a dialog from the request and turns whatever closes it into at most one report. Button
 * clicks, Escape and the window's close button all end in finish(), which sets m_done, hides the
 * dialog and fires `closed`. dismiss() sets the same flag but fires nothing, so an alert taken
 * down by its owner stays silent. An alert that is done cannot be shown again.
 */
#include "DesktopAlert.h"
#include <QBoxLayout>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace platform {
namespace {

Qt::InputMethodHints hintsFor(KeyboardKind kind)
{
    switch (kind) {
    case KeyboardKind::EmailAddress: return Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText;
    case KeyboardKind::NumberPad: return Qt::ImhDigitsOnly;
    case KeyboardKind::Default: break;
    }
    return Qt::ImhNone;
}

void styleButton(QPushButton* button, OptionStyle style)
{
    // A push button in a dialog is auto-default, so Enter could press one merely for its place or
    // focus. With that off, Enter goes to an option styled Positive.
    button->setAutoDefault(false);
    switch (style) {
    case OptionStyle::Positive: {
        button->setDefault(true);
        QFont font = button->font();
        font.setBold(true);
        button->setFont(font);
        break;
    }
    case OptionStyle::Destructive: button->setStyleSheet(QStringLiteral("QPushButton { color: #c62828; }")); break;
    case OptionStyle::Cancel: button->setProperty("optionStyle", QStringLiteral("cancel")); break;
    case OptionStyle::Neutral: button->setFlat(true); break;
    case OptionStyle::Default: break;
    }
}

} // namespace

DesktopAlert::DesktopAlert(const AlertRequest& request, Layout layout, QWidget* parent, const QPalette& palette)
    : m_options(request.options)
    , m_cancelable(request.cancelable)
    , m_dialog(new QDialog(parent))
{
    m_dialog->setPalette(palette);
    m_dialog->setWindowTitle(request.title);
    m_dialog->installEventFilter(this);

    auto* column = new QVBoxLayout(m_dialog);
    if (!request.title.isEmpty()) {
        auto* title = new QLabel(request.title, m_dialog);
        QFont font = title->font();
        font.setBold(true);
        title->setFont(font);
        title->setWordWrap(true);
        // Plain text, so that markup characters in the title are shown as they are; the message
        // below is treated the same way.
        title->setTextFormat(Qt::PlainText);
        column->addWidget(title);
    }
    if (!request.message.isEmpty()) {
        auto* message = new QLabel(request.message, m_dialog);
        message->setWordWrap(true);
        message->setTextFormat(Qt::PlainText);
        column->addWidget(message);
    }
    if (request.field) {
        // m_field stays null when the request has no field, and finish() then reports an empty
        // text.
        m_field = new QLineEdit(m_dialog);
        m_field->setPlaceholderText(request.field->placeholder);
        m_field->setText(request.field->initial);
        m_field->setEchoMode(request.field->hideText ? QLineEdit::Password : QLineEdit::Normal);
        m_field->setInputMethodHints(hintsFor(request.field->keyboard));
        column->addWidget(m_field);
    }

    QBoxLayout* buttons = layout == Layout::Alert ? static_cast<QBoxLayout*>(new QHBoxLayout)
                                                  : static_cast<QBoxLayout*>(new QVBoxLayout);
    if (layout == Layout::Alert)
        buttons->addStretch();
    column->addLayout(buttons);
    for (int i = 0; i < m_options.size(); ++i) {
        auto* button = new QPushButton(m_options.at(i).label, m_dialog);
        button->setObjectName(QStringLiteral("option%1").arg(i));
        styleButton(button, m_options.at(i).style);
        // The object name carries the position (option0 for the first), but the click reports what
        // optionIndex() gives for it. The value is captured by copy, so each button keeps its own.
        const int index = optionIndex(m_options, i);
        connect(button, &QPushButton::clicked, this, [this, index] { finish(index); });
        buttons->addWidget(button);
    }
}

DesktopAlert::~DesktopAlert()
{
    // Null when the parent has already destroyed the dialog. Otherwise the filter comes off first,
    // so that the dialog, which outlives this object until its deferred deletion, no longer calls
    // into it.
    if (m_dialog) {
        m_dialog->removeEventFilter(this);
        m_dialog->hide();
        // Later: this may run inside one of the dialog's own handlers.
        m_dialog->deleteLater();
    }
}

void DesktopAlert::show()
{
    if (m_done || !m_dialog || m_dialog->isVisible())
        return;
    m_dialog->open();
    if (m_field)
        m_field->setFocus();
}

void DesktopAlert::dismiss()
{
    // Set before hiding, so that nothing the hiding sets off can still be reported as an answer.
    m_done = true;
    if (m_dialog)
        m_dialog->hide();
}

void DesktopAlert::finish(int index)
{
    // The first answer wins: a click after a dismiss(), or a close following a click, stops here.
    if (m_done)
        return;
    m_done = true;
    const QString text = m_field ? m_field->text() : QString();
    if (m_dialog)
        m_dialog->hide();
    closed.fire(index, text); // the listener may delete this alert: nothing may follow
}

bool DesktopAlert::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_dialog)
        return QObject::eventFilter(watched, event);
    const bool escape = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    // Only a close of a visible, unanswered dialog is the user's doing; once m_done is set, the
    // event takes its normal course.
    const bool closing = event->type() == QEvent::Close && m_dialog->isVisible() && !m_done;
    if (escape || closing) {
        event->ignore();
        // A dialog that is not cancelable swallows the event and stays open. A cancelable one
        // reports the cancel index, as if that option had been chosen.
        if (m_cancelable)
            finish(cancelIndex(m_options));
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
