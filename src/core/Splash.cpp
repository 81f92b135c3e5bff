#include "Splash.h"
#include "platform/Runtime.h"
#include "platform/ui/Assets.h"
#include <QPainter>
#include <algorithm>
#include <cmath>

Splash::Splash(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("splash"));
    const auto& stage = platform::rt().stage();
    m_landscape = stage.widthPx() > stage.heightPx();
    setAttribute(Qt::WA_OpaquePaintEvent);
}

const QPixmap& Splash::picture() const
{
    if (!m_decoded) {
        m_decoded = true;
        m_picture = ui::Assets::picture(m_landscape ? QStringLiteral("splashlandscape.jpg")
                                                    : QStringLiteral("splashportrait.jpg"));
    }
    return m_picture;
}

QRect Splash::visiblePart(const QSize& picture, const QSize& size)
{
    if (picture.isEmpty() || size.isEmpty())
        return {};
    // Scale so that both sides cover the widget, then take the centred window of its shape.
    const double scale = std::max(double(size.width()) / picture.width(), double(size.height()) / picture.height());
    const int w = std::min(picture.width(), int(std::lround(size.width() / scale)));
    const int h = std::min(picture.height(), int(std::lround(size.height() / scale)));
    return QRect((picture.width() - w) / 2, (picture.height() - h) / 2, w, h);
}

void Splash::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (picture().isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_picture, visiblePart(m_picture.size(), size()));
}
