#pragma once
// The machine's cameras as Qt Multimedia lists them. A camera is opened when it is first taken
// and closed when the last holder lets it go; taking it again meanwhile gives the same one.
// Where the setting TAVRIX_TEST_CAMERA is "1", the one camera offered is our moving test
// pattern instead, so that a machine without a camera still has a picture to publish.
#include "platform/ICamera.h"
#include <QString>
#include <map>
#include <memory>

namespace platform {

class DesktopCamera;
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
    bool m_testPattern;
    std::map<QString, std::weak_ptr<DesktopCamera>> m_open;
    std::weak_ptr<FlvTestPatternCamera> m_pattern;
};

} // namespace platform
