#pragma once
#include "platform/ICamera.h"
#include <vector>

namespace platform {

class SimCamera;

// The cameras of the simulated device: two ("0" at the back, "1" at the front) unless a test
// chooses another count.
class SimCameras : public ICameras {
public:
    SimCameras();
    ~SimCameras() override;

    QStringList names() const override;
    std::shared_ptr<ICamera> camera(const QString& index) override;

    void setCount(int count);
    int count() const { return int(m_cameras.size()); }
    std::shared_ptr<SimCamera> simCamera(int index) const;

private:
    std::vector<std::shared_ptr<SimCamera>> m_cameras;
};

} // namespace platform
