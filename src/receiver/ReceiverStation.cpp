#include "ReceiverStation.h"
#include "platform/ui/Navigator.h"

ReceiverStation::ReceiverStation(QWidget* parent)
    : ui::View(parent)
{
    setObjectName(QStringLiteral("ReceiverStation"));
    setWindowTitle(QStringLiteral("ReceiverStation"));
}
