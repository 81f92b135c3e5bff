#include "PopUp.h"
#include "MainWindow.h"
#include <QEvent>
#include <QLayout>
#include <cmath>

namespace ui {

PopUp::PopUp(QWidget* parent)
    : QWidget(parent)
{
    hide();
}

PopUp::~PopUp() = default;

bool PopUp::isOnStage() const
{
    return m_open && parentWidget() && parentWidget() == MainWindow::instance();
}

void PopUp::setPercentWidth(double percent)
{
    m_percentWidth = percent;
    if (percent >= 0)
        m_explicitWidth = -1;
    updateSize();
}

void PopUp::setPercentHeight(double percent)
{
    m_percentHeight = percent;
    updateSize();
}

void PopUp::setExplicitWidth(int px)
{
    m_explicitWidth = px;
    m_percentWidth = -1;
    updateSize();
}

std::optional<QColor> PopUp::backgroundColor() const
{
    if (m_codeBackground)
        return m_codeBackground;
    return m_sheetBackground;
}

void PopUp::setBackgroundColor(const QColor& color)
{
    m_codeBackground = color.isValid() ? std::optional<QColor>(color) : std::nullopt;
    emit styleChanged();
    update();
}

void PopUp::setSheetBackgroundColor(const QColor& color)
{
    m_sheetBackground = color.isValid() ? std::optional<QColor>(color) : std::nullopt;
    emit styleChanged();
    update();
}

void PopUp::setBackgroundAlpha(double alpha)
{
    m_backgroundAlpha = std::clamp(alpha, 0.0, 1.0);
    emit styleChanged();
    update();
}

QSize PopUp::containerSize() const
{
    if (parentWidget())
        return parentWidget()->size();
    return size();
}

void PopUp::updateSize()
{
    // Layouts learn of shown, hidden and re-texted children through posted events; measure
    // now with what they hold now, not with what they last cached.
    for (QLayout* inner : findChildren<QLayout*>())
        inner->invalidate();
    fitToContent();
}

void PopUp::fitToContent()
{
    const QSize container = containerSize();
    int w = width();
    if (m_percentWidth >= 0 && parentWidget())
        w = static_cast<int>(std::lround(container.width() * m_percentWidth / 100.0));
    else if (m_explicitWidth >= 0)
        w = m_explicitWidth;
    else if (layout())
        w = sizeHint().width();
    // Never narrower or lower than the content needs.
    const QSize minimum = layout() ? layout()->minimumSize() : minimumSizeHint().expandedTo(QSize(0, 0));
    w = std::max(w, minimum.width());

    int h = height();
    if (m_percentHeight >= 0 && parentWidget())
        h = static_cast<int>(std::lround(container.height() * m_percentHeight / 100.0));
    else if (layout())
        h = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(w) : sizeHint().height();
    h = std::max(h, minimum.height());

    const QSize wanted(std::max(w, 0), std::max(h, 0));
    if (wanted != size())
        resize(wanted);
    if (!m_placed && parentWidget())
        move((container.width() - width()) / 2, y());
}

void PopUp::placeAt(int x, int y)
{
    m_placed = true;
    move(x, y);
}

void PopUp::markCreated()
{
    m_creationPending = false;
    if (m_created)
        return;
    m_created = true;
    creationComplete();
}

bool PopUp::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // The content changed its size needs (a label got its text): follow it.
    // Without invalidating again: that would post the next request, and so on for ever.
    if (event->type() == QEvent::LayoutRequest && m_open)
        fitToContent();
    return handled;
}

} // namespace ui
