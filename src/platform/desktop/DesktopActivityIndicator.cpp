/*
 * Builds the busy bar once, hidden, as a tool window of the parent; show() and dismiss() then only
 * move, raise and hide that one widget. Both pointers are guarded, because the parent owns the
 * widget and may destroy it before this object goes.
 */
#include "DesktopActivityIndicator.h"
#include <QPalette>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>

namespace platform {

DesktopActivityIndicator::DesktopActivityIndicator(QWidget* parent, const QPalette& palette)
    : m_parent(parent)
    , m_widget(new QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus))
{
    m_widget->setPalette(palette);
    m_widget->setAutoFillBackground(true);
    m_widget->setAttribute(Qt::WA_ShowWithoutActivating);
    auto* column = new QVBoxLayout(m_widget);
    auto* bar = new QProgressBar(m_widget);
    bar->setRange(0, 0); // no range: the style animates it as busy
    bar->setTextVisible(false);
    bar->setFixedWidth(120);
    column->addWidget(bar);
    // Sized now, because show() centres by width and height: a 140x40 bar over a centre of (500,
    // 400) goes to (430, 380).
    m_widget->adjustSize();
}

DesktopActivityIndicator::~DesktopActivityIndicator()
{
    if (m_widget) {
        // Hidden at once, since deleteLater() waits for the event loop.
        m_widget->hide();
        m_widget->deleteLater();
    }
}

void DesktopActivityIndicator::show()
{
    if (!m_widget)
        return;
    if (m_parent) {
        const QPoint centre = m_parent->mapToGlobal(m_parent->rect().center());
        m_widget->move(centre - QPoint(m_widget->width() / 2, m_widget->height() / 2));
    }
    m_widget->show();
    m_widget->raise();
}

void DesktopActivityIndicator::dismiss()
{
    if (m_widget)
        m_widget->hide();
}

} // namespace platform
