#pragma once
#include "platform/IGallery.h"
#include <QStringList>
#include <vector>

namespace platform {

class SimScheduler;

// The photo gallery. A save completes (or fails, when the test scripted it) at the next turn of
// the event loop; the saved pictures are kept.
class SimGallery : public IGallery {
public:
    struct Saved {
        QString fileName;
        QImage image;
    };

    explicit SimGallery(SimScheduler& scheduler);
    bool isAvailable() const override { return m_available; }
    GalleryAuthorisation status() const override { return m_status; }
    void requestAuthorisation() override { ++m_authorisationRequests; }
    void savePng(const QImage& image, const QString& fileName, std::function<void()> onComplete,
                 std::function<void(const QString& error)> onError) override;

    void setAvailable(bool on) { m_available = on; }
    void setStatus(GalleryAuthorisation s) { m_status = s; }
    // The next save fails with this error.
    void failNextSave(const QString& error) { m_failures << error; }
    int authorisationRequests() const { return m_authorisationRequests; }
    // The pictures saved, in order.
    const std::vector<Saved>& saved() const { return m_saved; }
    // Saves asked for, failed ones included.
    int saveCalls() const { return m_saveCalls; }

private:
    SimScheduler& m_scheduler;
    bool m_available = true;
    GalleryAuthorisation m_status = GalleryAuthorisation::Authorised;
    int m_authorisationRequests = 0;
    int m_saveCalls = 0;
    QStringList m_failures;
    std::vector<Saved> m_saved;
};

} // namespace platform
