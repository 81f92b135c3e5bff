#include "BtnSkin.h"
#include "platform/ui/Assets.h"
#include "platform/ui/Style.h"
#include <QAbstractButton>
#include <QIcon>
#include <QPainter>
#include <algorithm>

namespace {
const QColor kFill(0xFF, 0xFF, 0xFF, 0x00);
const QColor kFill2(0xAD, 0x38, 0x92, 0x26);
}

BtnSkin::BtnSkin(QAbstractButton* button)
    : ButtonSkinBase(button, QSize(11, 22), 8, 8)
{
}

QPixmap BtnSkin::iconStyle(const QAbstractButton* button, const char* name)
{
    const QVariant v = ui::Style::value(button, name);
    if (v.canConvert<QPixmap>() && v.metaType().id() == QMetaType::QPixmap)
        return v.value<QPixmap>();
    if (v.metaType().id() == QMetaType::QIcon)
        return v.value<QIcon>().pixmap(64, 64);
    if (v.metaType().id() == QMetaType::QString)
        return ui::Assets::picture(v.toString());
    return {};
}

const QPixmap& BtnSkin::shownIcon() const
{
    const QString state = skinState();
    if (state == QLatin1String("disabled"))
        return m_iconDisabled;
    if (state == QLatin1String("up"))
        return m_iconOut;
    return m_iconOver;
}

void BtnSkin::layoutPass()
{
    QAbstractButton* b = button();
    if (!b)
        return;
    m_iconOut = iconStyle(b, "iconOut");
    m_iconOver = iconStyle(b, "iconOver");
    m_iconDisabled = iconStyle(b, "iconDisabled");
    ButtonSkinBase::layoutPass();

    const bool labelled = !b->text().isEmpty();
    m_iconGrpPercent = labelled ? 68 : 100;
    m_fillPercent = labelled ? 60 : 80;
    // The column squeezes its parts in proportion when their percentages pass 100.
    const double labelPercent = labelled ? 100 - m_iconGrpPercent - 2 * m_spacerPercent : 0;
    const double total = m_iconGrpPercent + 2 * m_spacerPercent + labelPercent;
    const double unit = b->height() / std::max(100.0, total);
    const double w = b->width();
    double y = m_spacerPercent * unit;
    m_iconGrp = QRectF(0, y, w, m_iconGrpPercent * unit);
    y += m_iconGrpPercent * unit + m_spacerPercent * unit;
    setLabelDisplayRect(QRectF(0, y, w, labelPercent * unit));

    const double fillH = b->height() * m_fillPercent / 100.0;
    // Behind a picture alone the rectangles keep to the picture's width: wider, the pressed
    // look would stand out beside it like a shadow.
    double fillW = w;
    if (!labelled && !m_iconOut.isNull())
        fillW = std::min(w, m_iconOut.deviceIndependentSize().scaled(m_iconGrp.size(), Qt::KeepAspectRatio).width());
    const QRectF fill((w - fillW) / 2, m_iconGrp.center().y() - fillH / 2, fillW, fillH);
    setFillRect(fill);
    setFill2Rect(fill);
}

void BtnSkin::paintSkin(QPainter& p)
{
    if (skinState() == QLatin1String("up"))
        drawRounded(p, fillRect(), fillRadius(), kFill, QColor());
    else
        drawRounded(p, fill2Rect(), fill2Radius(), kFill2, QColor());
    const QPixmap& icon = shownIcon();
    if (icon.isNull() || m_iconGrp.isEmpty())
        return;
    QSizeF size = icon.deviceIndependentSize().scaled(m_iconGrp.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(0, 0), size);
    target.moveCenter(m_iconGrp.center());
    p.drawPixmap(target, icon, QRectF(icon.rect()));
}

void BtnSkin::paintLabel(QPainter& p)
{
    QAbstractButton* b = button();
    if (!b || b->text().isEmpty())
        return;
    p.setFont(b->font());
    p.setPen(b->palette().color(QPalette::ButtonText));
    p.drawText(labelDisplayRect(), Qt::AlignCenter | Qt::TextWordWrap, b->text());
}
