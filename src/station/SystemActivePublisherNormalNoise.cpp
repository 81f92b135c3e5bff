// A noise that the detector registered: shown, saved as an activity and announced to the receiver.
#include "SystemActivePublisherNormal.h"
#include "RED5.h"
#include "SoundsController.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/Runtime.h"
#include <QDateTime>
#include <QLabel>
#include <QPointer>

namespace {

// The receiver hears of a saved activity through the shared object, not through a view: the
// reply may come after the view that sent the save has been let go.
void announceActivity() { RED5::setNewActivity(QStringLiteral(" - ") + GLOB::SER()->activityID); }

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

void SystemActivePublisherNormal::activity()
{
    const QDateTime now = platform::rt().wallClock().localNow();
    statuslbl->setText(platform::rt().strings().get(QStringLiteral("last_activity")) + twoDigits(now.time().hour())
                       + QStringLiteral(":") + twoDigits(now.time().minute()));
    SoundsController::micActTime = -2;
    QPointer<SystemActivePublisherNormal> self(this);
    SoundsController::pushActivity([self](const QString& reply) {
        if (self)
            self->activityCallback(reply);
        else
            announceActivity();
    });
    if (autonoise)
        SoundsController::playSelActivitySound();
}

void SystemActivePublisherNormal::activityCallback(const QString&)
{
    announceActivity();
    QPointer<SystemActivePublisherNormal> self(this);
    GLOB::SER()->myActivities([self](const QString& reply) {
        if (self)
            self->myactivities(reply);
    });
}
