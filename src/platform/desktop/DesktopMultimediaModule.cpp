// The multimedia module's entry: everything else in it is hidden, so that it shares nothing
// with the executable but these interfaces.
#include "DesktopDeviceCameras.h"
#include "DesktopMicrophones.h"
#include "DesktopMultimedia.h"
#include "DesktopSoundOutput.h"

namespace platform {
namespace {

class ModuleServices : public DesktopMultimedia {
public:
    std::unique_ptr<ICameras> cameras() override { return std::make_unique<DesktopDeviceCameras>(); }
    std::unique_ptr<IMicrophones> microphones(IScheduler& scheduler) override
    {
        return std::make_unique<DesktopMicrophones>(scheduler);
    }
    std::unique_ptr<ISoundOutput> soundOutput(IScheduler& scheduler) override
    {
        return std::make_unique<DesktopSoundOutput>(scheduler);
    }
};

} // namespace
} // namespace platform

extern "C" __attribute__((visibility("default"))) platform::DesktopMultimedia* tavrix_desktop_multimedia()
{
    static platform::ModuleServices services;
    return &services;
}
