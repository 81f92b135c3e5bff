#include "SpinnerContainerSkin.h"
#include "SkinPicture.h"
#include "platform/Runtime.h"
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

SpinnerContainerSkin::Metrics SpinnerContainerSkin::metricsFor(int densityClass)
{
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
    if (container)
        container->installEventFilter(this);
    layoutParts();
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
    const QRect bandRect(0, (all.height() - band) / 2, all.width(), band);
    m_band->setGeometry(bandRect);
    m_border->setGeometry(all);
    m_shadow->setGeometry(all);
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
