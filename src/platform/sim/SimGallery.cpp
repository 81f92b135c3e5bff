/*
 * Decides a save's outcome at the call, but reports it through the scheduler, so callbacks never
 * run inside savePng by its own doing.
 */
#include "SimGallery.h"
#include "SimScheduler.h"

namespace platform {

SimGallery::SimGallery(SimScheduler& scheduler)
    : m_scheduler(scheduler)
{
}

void SimGallery::savePng(const QImage& image, const QString& fileName, std::function<void()> onComplete,
                         std::function<void(const QString& error)> onError)
{
    ++m_saveCalls;
    if (!m_failures.isEmpty()) {
        // Taken now, so scripted errors go to saves in call order.
        const QString error = m_failures.takeFirst();
        m_scheduler.singleShot(0, [onError = std::move(onError), error] {
            if (onError)
                onError(error);
        });
        return;
    }
    m_scheduler.singleShot(0, [this, image, fileName, onComplete = std::move(onComplete)] {
        // Recorded first, so onComplete already finds the picture in saved().
        m_saved.push_back({fileName, image});
        if (onComplete)
            onComplete();
    });
}

} // namespace platform
