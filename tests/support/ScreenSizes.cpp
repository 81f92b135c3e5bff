#include "ScreenSizes.h"
#include "platform/sim/SimDeviceInfo.h"
#include "platform/sim/SimRuntime.h"
#include <algorithm>

namespace screens {

const std::vector<ScreenSize>& sizes()
{
    static const std::vector<ScreenSize> all{
        {"phone_portrait", {1080, 2220}, 480, true},   {"phone_landscape", {2220, 1080}, 480, true},
        {"tablet_landscape", {2560, 1600}, 320, false}, {"desktop_800x600", {800, 600}, 96, false},
        {"desktop_1280x800", {1280, 800}, 96, false},  {"desktop_1920x1080", {1920, 1080}, 96, false},
    };
    return all;
}

std::vector<ScreenSize> desktopSizes()
{
    std::vector<ScreenSize> out;
    for (const ScreenSize& s : sizes())
        if (s.dpi < 200)
            out.push_back(s);
    return out;
}

std::string sizeName(const ScreenSize& size) { return size.name; }

void useSize(platform::SimRuntime& sim, const ScreenSize& size)
{
    auto& device = sim.device();
    if (size.phone)
        device.phone();
    else
        device.tablet();
    device.values().densityDpi = size.dpi;
    device.values().displayHeightPx = std::max(size.stage.width(), size.stage.height());
    sim.stage().resize(size.stage.width(), size.stage.height());
}

} // namespace screens
