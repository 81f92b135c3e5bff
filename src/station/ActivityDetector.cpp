/*
 * Turns a microphone that stays active into single callbacks. tick applies the rule in due to the
 * runtime clock, and registerActivity sets the block, schedules its release and then calls back.
 * The release timer holds only a weak handle, which the destructor empties.
 */
#include "ActivityDetector.h"
#include "SoundsController.h"
#include "core/GLOB.h"
#include "platform/Runtime.h"
#include <cmath>

ActivityDetector::ActivityDetector(std::function<void()> onActivity)
    : m_onActivity(std::move(onActivity))
    , m_self(std::make_shared<ActivityDetector*>(this))
{
}

ActivityDetector::~ActivityDetector()
{
    *m_self = nullptr;
}

bool ActivityDetector::due(double nowMs, double micActTime, double detectionSeconds)
{
    // The negated form also treats NaN as quiet.
    if (!(micActTime >= 0.1))
        return false;
    const double t = nowMs - micActTime;
    if (t >= detectionSeconds * 1000)
        return true;
    // the time left in tenths of a second, halves rounded up: due once it reads 0.1 or 0
    const double tenthsLeft = std::floor(10 * (detectionSeconds - t / 1000) + 0.5);
    // With 2 s, 1900 ms gives 1.5, floored to 1, and is due; 1800 ms gives 2.5, floored to 2, and
    // is not.
    return tenthsLeft == 0 || tenthsLeft == 1;
}

void ActivityDetector::tick()
{
    if (!activated || blockActivity)
        return;
    const double now = double(platform::rt().scheduler().nowMs());
    if (due(now, SoundsController::micActTime, GLOB::micDetectionTime()))
        registerActivity();
}

void ActivityDetector::registerActivity()
{
    // Set before the callback, so a tick made from inside it finds the detector blocked.
    blockActivity = true;
    std::weak_ptr<ActivityDetector*> self = m_self;
    platform::rt().scheduler().singleShot(unblockMs, [self] {
        if (auto alive = self.lock(); alive && *alive)
            (*alive)->blockActivity = false;
    });
    if (m_onActivity)
        m_onActivity();
}
