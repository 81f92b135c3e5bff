#pragma once
// The machine's cameras (the multimedia module's, opened at the first question about them).
// Where the setting TAVRIX_TEST_CAMERA is "1", the one camera offered is our moving test
// pattern instead, so that a machine without a camera still has a picture to publish.
#include "platform/ICamera.h"
#include <QString>
#include <memory>

namespace platform {

class FlvTestPatternCamera;

class DesktopCameras : public ICameras {
public:
    static constexpr const char* kTestCameraVariable = "TAVRIX_TEST_CAMERA";

    DesktopCameras(); // reads the setting
    explicit DesktopCameras(bool testPattern);
    ~DesktopCameras() override;

    QStringList names() const override;
    std::shared_ptr<ICamera> camera(const QString& index) override;

private:
    ICameras& devices() const;

    bool m_testPattern;
    mutable std::unique_ptr<ICameras> m_devices;
    std::weak_ptr<FlvTestPatternCamera> m_pattern;
};

} // namespace platform
