/*
 * Draws the white rounded box behind a spinner list and stacks three picture clips above the list.
 * The skin and the clips are siblings under the container, because one widget cannot lie both
 * below and above the list. `layoutParts()` sets sizes and stacking together, and runs again when
 * the container is resized or gains a child.
 */
#include "SpinnerContainerSkin.h"
#include "SkinPicture.h"
#include "platform/Runtime.h"
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

SpinnerContainerSkin::Metrics SpinnerContainerSkin::metricsFor(int densityClass)
{
    // Matches exact classes, not ranges: a class other than 320 or 240, even a higher one, takes
    // the last row.
    if (densityClass == 320)
        return {10, 2, 96};
    if (densityClass == 240)
        return {8, 1, 72};
    return {5, 1, 48};
}

SpinnerContainerSkin::SpinnerContainerSkin(QWidget* container)
    : QWidget(container)
    , m_host(container)
    , m_metrics(metricsFor(platform::rt().device().densityClass()))
{
    setObjectName(QStringLiteral("SpinnerContainerSkin"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Siblings of the list inside the container, so the band and its frame lie above the rows.
    m_shadow = SkinPicture::clip(QStringLiteral("selection_shadow"), container);
    m_band = SkinPicture::clip(QStringLiteral("selection2"), container);
    m_border = SkinPicture::clip(QStringLiteral("selection"), container);
    // Border and shadow show nothing; they must not take the list's taps either.
    m_shadow->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_border->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Installed once all three clips exist. Adding a clip raises ChildAdded on the container, and
    // `layoutParts()` would then use pointers not yet set.
    if (container)
        container->installEventFilter(this);
    layoutParts();
    for (QWidget* part : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_shadow), static_cast<QWidget*>(m_band),
                          static_cast<QWidget*>(m_border)})
        part->show(); // also when the container is on screen already
}

bool SpinnerContainerSkin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded))
        layoutParts();
    return QWidget::eventFilter(watched, event);
}

void SpinnerContainerSkin::layoutParts()
{
    if (!m_host)
        return;
    const QRect all = m_host->rect();
    setGeometry(all);
    lower();
    const int band = m_metrics.selectionHeight;
    // Centred on the height: in a container 240 high, a band of 48 runs from 96 to 144. In one
    // lower than the band, y turns negative and the band overhangs evenly at both ends.
    const QRect bandRect(0, (all.height() - band) / 2, all.width(), band);
    m_band->setGeometry(bandRect);
    m_border->setGeometry(all);
    m_shadow->setGeometry(all);
    // Raised in this order, the shadow ends lowest and the border on top. Repeating it at each
    // pass brings them above a list added after the skin.
    m_shadow->raise();
    m_band->raise();
    m_border->raise();
}

void SpinnerContainerSkin::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_metrics.cornerRadius, m_metrics.cornerRadius);
    p.fillPath(path, Qt::white);
}
