#include "ButtonSkinBase.h"
#include "platform/ui/Style.h"
#include <QAbstractButton>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

ButtonSkinBase::ButtonSkinBase(QAbstractButton* button, QSize minimum, double fillRadius, double fill2Radius)
    : QObject(button)
    , m_button(button)
    , m_fillRadius(fillRadius)
    , m_fill2Radius(fill2Radius)
{
    if (!button)
        return;
    button->setMinimumSize(button->minimumSize().expandedTo(minimum));
    button->setAttribute(Qt::WA_Hover);
    button->installEventFilter(this);
    button->update();
}

ButtonSkinBase::~ButtonSkinBase()
{
    if (m_button)
        m_button->removeEventFilter(this);
}

QString ButtonSkinBase::skinState() const
{
    if (!m_button || !m_button->isEnabled())
        return QStringLiteral("disabled");
    if (m_button->isDown())
        return QStringLiteral("down");
    if (m_button->underMouse())
        return QStringLiteral("over");
    return QStringLiteral("up");
}

double ButtonSkinBase::skinAlpha() const
{
    return skinState() == QLatin1String("disabled") ? 0.5 : 1.0;
}

void ButtonSkinBase::applyCornerRadius()
{
    const QVariant style = ui::Style::value(m_button, "cornerRadius");
    bool ok = false;
    const double radius = style.toDouble(&ok);
    if (!style.isValid() || !ok)
        return;
    if (radius != m_appliedRadius) {
        m_fillRadius = radius;
        m_appliedRadius = radius;
    }
}

void ButtonSkinBase::layoutPass()
{
    applyCornerRadius();
}

void ButtonSkinBase::drawRounded(QPainter& p, const QRectF& r, double radius, const QColor& fill,
                                 const QColor& outline)
{
    if (r.isEmpty())
        return;
    QPainterPath path;
    path.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.fillPath(path, fill);
    if (outline.isValid())
        p.strokePath(path, QPen(outline, 1));
}

bool ButtonSkinBase::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_button)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        paint();
        return true; // the skin replaces the platform's look
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::EnabledChange:
        m_button->update();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ButtonSkinBase::paint()
{
    layoutPass();
    QPainter p(m_button);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(skinAlpha());
    const QColor chrome = ui::Style::value(m_button, "chromeColor").value<QColor>();
    if (chrome.isValid()) {
        // Tint everything but the label: draw the skin apart, multiply it by the chrome colour
        // and keep the skin's own coverage.
        const qreal dpr = m_button->devicePixelRatioF();
        QImage skin(m_button->size() * dpr, QImage::Format_ARGB32_Premultiplied);
        skin.setDevicePixelRatio(dpr);
        skin.fill(Qt::transparent);
        {
            QPainter sp(&skin);
            sp.setRenderHint(QPainter::Antialiasing);
            sp.setRenderHint(QPainter::SmoothPixmapTransform);
            paintSkin(sp);
        }
        QImage tinted = skin;
        {
            QPainter tp(&tinted);
            tp.setCompositionMode(QPainter::CompositionMode_Multiply);
            tp.fillRect(tinted.rect(), chrome);
            tp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            tp.drawImage(0, 0, skin);
        }
        p.drawImage(QPointF(0, 0), tinted);
    } else {
        paintSkin(p);
    }
    paintLabel(p);
}
