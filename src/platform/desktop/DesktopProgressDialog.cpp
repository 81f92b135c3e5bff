#include "DesktopProgressDialog.h"
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

namespace platform {
namespace {
constexpr int kSteps = 1000;
}

DesktopProgressDialog::DesktopProgressDialog(const QString& title, bool cancelable, QWidget* parent,
                                             const QPalette& palette)
    : m_cancelable(cancelable)
    , m_dialog(new QDialog(parent))
{
    m_dialog->setPalette(palette);
    m_dialog->setWindowTitle(title);
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->installEventFilter(this);
    auto* column = new QVBoxLayout(m_dialog);
    if (!title.isEmpty()) {
        auto* heading = new QLabel(title, m_dialog);
        heading->setTextFormat(Qt::PlainText);
        QFont font = heading->font();
        font.setBold(true);
        heading->setFont(font);
        column->addWidget(heading);
    }
    m_message = new QLabel(m_dialog);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    column->addWidget(m_message);
    m_bar = new QProgressBar(m_dialog);
    m_bar->setRange(0, kSteps);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    column->addWidget(m_bar);
}

DesktopProgressDialog::~DesktopProgressDialog()
{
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
    const double clamped = fraction == fraction ? std::clamp(fraction, 0.0, 1.0) : 0.0;
    m_bar->setValue(static_cast<int>(clamped * kSteps + 0.5));
}

void DesktopProgressDialog::setMessage(const QString& message)
{
    if (m_message)
        m_message->setText(message);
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
        if (escape || event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
