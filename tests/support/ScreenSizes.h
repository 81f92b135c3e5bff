#pragma once
// The sizes that the screens are made for, and how the simulated device takes one of them.
#include <QSize>
#include <string>
#include <vector>

namespace platform {
class SimRuntime;
}

namespace screens {

struct ScreenSize {
    const char* name;
    QSize stage;
    int dpi;
    bool phone; // else a tablet or a desktop window (at 96 dpi every size above is a tablet)
};

// Phone portrait and landscape, tablet landscape, and three desktop windows.
const std::vector<ScreenSize>& sizes();
// The three desktop windows alone.
std::vector<ScreenSize> desktopSizes();
// For a test parameter's name.
std::string sizeName(const ScreenSize& size);

// Gives the simulated device the size and density (before the screen is made).
void useSize(platform::SimRuntime& sim, const ScreenSize& size);

} // namespace screens
