#include "SystemActivePublisherNormal.h"
#include "platform/ui/Navigator.h"

SystemActivePublisherNormal::SystemActivePublisherNormal(QWidget* parent)
    : ui::View(parent)
{
    setObjectName(QStringLiteral("SystemActivePublisherNormal"));
    setWindowTitle(QStringLiteral("SystemActivePublisherNormal"));
}
