#include "BtnSkinAlertBold.h"
#include <QAbstractButton>
#include <QPainter>

BtnSkinAlertBold::BtnSkinAlertBold(QAbstractButton* button)
    : BtnSkinGray(button, false)
{
}

void BtnSkinAlertBold::paintLabel(QPainter& p)
{
    QAbstractButton* b = button();
    if (!b)
        return;
    QFont font = b->font();
    font.setBold(true);
    p.setFont(font);
    p.setPen(b->palette().color(QPalette::ButtonText));
    p.drawText(labelDisplayRect(), Qt::AlignCenter | Qt::TextWordWrap, b->text());
}
