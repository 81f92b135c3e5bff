#include "RemoteLogout.h"
#include "platform/ui/Navigator.h"

RemoteLogout::RemoteLogout(QWidget* parent)
    : ui::View(parent)
{
    setObjectName(QStringLiteral("RemoteLogout"));
    setWindowTitle(QStringLiteral("RemoteLogout"));
}
