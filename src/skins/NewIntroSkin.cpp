/*
 * Names the panel skin and overrides its painting with an empty body.
 */
#include "NewIntroSkin.h"

NewIntroSkin::NewIntroSkin(QWidget* panel)
    : PanelSkin(panel)
{
    setObjectName(QStringLiteral("NewIntroSkin"));
}

void NewIntroSkin::paintEvent(QPaintEvent*) {}
