/*
 * Shows the progress of a task in a QDialog that this object builds, updates and filters events
 * for. The constructor lays out everything, and the setters then change the bar and the message.
 * The dialog belongs to its parent window and may be deleted before this object, so the widgets
 * are held in QPointers and checked before use. Hiding by dismiss() works for any dialog, while
 * the event filter keeps the user from closing one that is not cancelable.
 */
#include "DesktopProgressDialog.h"
#include "DesktopSpinner.h"
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace platform {
namespace {
// The bar counts in thousandths, which progressPermille() relies on when it returns the bar's
// value as it is.
constexpr int kSteps = 1000;
}

DesktopProgressDialog::DesktopProgressDialog(const QString& title, bool cancelable, QWidget* parent,
                                             const QPalette& palette, ProgressStyle style)
    : m_cancelable(cancelable)
    , m_dialog(new QDialog(parent))
{
    m_dialog->setPalette(palette);
    m_dialog->setWindowTitle(title);
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->installEventFilter(this);
    // Wide enough for a counting message on one line or two; it grows when a message needs more.
    m_dialog->setMinimumWidth(380);
    auto* row = new QHBoxLayout(m_dialog);
    row->setContentsMargins(20, 18, 20, 18);
    row->setSpacing(16);
    // The spinner keeps its own width at the top of the row; the text column's stretch of 1 takes
    // the rest.
    if (style == ProgressStyle::Spinner)
        row->addWidget(new DesktopSpinner(m_dialog), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout();
    column->setSpacing(8);
    row->addLayout(column, 1);
    if (!title.isEmpty()) {
        auto* heading = new QLabel(title, m_dialog);
        heading->setObjectName(QStringLiteral("title"));
        // Plain text keeps a title with angle brackets from being read as markup; the message
        // label does the same.
        heading->setTextFormat(Qt::PlainText);
        heading->setWordWrap(true);
        QFont font = heading->font();
        font.setBold(true);
        heading->setFont(font);
        column->addWidget(heading);
    }
    m_message = new QLabel(m_dialog);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    column->addWidget(m_message);
    m_bar = new QProgressBar(m_dialog);
    m_bar->setRange(0, kSteps);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    // The spinner style counts the progress but shows only the spinner.
    m_bar->setVisible(style == ProgressStyle::Bar);
    column->addWidget(m_bar);
    m_dialog->adjustSize();
}

DesktopProgressDialog::~DesktopProgressDialog()
{
    // The filter goes first, so that hiding the dialog does not call back into an object being
    // destroyed. deleteLater() lets the destructor run from within one of the dialog's own events.
    if (m_dialog) {
        m_dialog->removeEventFilter(this);
        m_dialog->hide();
        m_dialog->deleteLater();
    }
}

void DesktopProgressDialog::show()
{
    if (m_dialog)
        m_dialog->show();
}

void DesktopProgressDialog::setProgress(double fraction)
{
    if (!m_bar)
        return;
    // Only NaN differs from itself. It becomes 0, as std::clamp would let it through and
    // converting it to int is undefined.
    const double clamped = fraction == fraction ? std::clamp(fraction, 0.0, 1.0) : 0.0;
    // Adding a half rounds to the nearest step: 0.2506 gives 250.6, then 251.1, and the bar stands
    // at 251. A full 1.0 stays at 1000.
    m_bar->setValue(static_cast<int>(clamped * kSteps + 0.5));
}

void DesktopProgressDialog::setMessage(const QString& message)
{
    if (!m_message)
        return;
    m_message->setText(message);
    // A longer message makes the dialog grow rather than lose its last line.
    if (m_dialog && m_dialog->layout()) {
        // The layout is brought up to date now rather than at the next event, so the height below
        // counts the new text. The dialog only grows: at a height of 120, a need of 150 resizes it
        // and a need of 90 does not, which keeps it from jumping as messages change.
        m_dialog->layout()->activate();
        const int needed = m_dialog->heightForWidth(m_dialog->width());
        if (needed > m_dialog->height())
            m_dialog->resize(m_dialog->width(), needed);
    }
}

void DesktopProgressDialog::dismiss()
{
    if (m_dialog)
        m_dialog->hide();
}

int DesktopProgressDialog::progressPermille() const { return m_bar ? m_bar->value() : 0; }

bool DesktopProgressDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dialog && !m_cancelable) {
        const bool escape = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        // Both events must be stopped, because QDialog rejects itself on Escape without waiting
        // for a close event. Returning true keeps the event from the dialog, and ignore() tells Qt
        // that the close was refused.
        if (escape || event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
