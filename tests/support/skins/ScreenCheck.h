#pragma once
// Draws the application's window at one of the sizes that the screens are made for, saves it
// under build/test-output/screens/ and checks what a look by eye would catch: controls over
// one another, outside the window or in the bars, texts cut off, elided or too small to read.
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;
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

// A control that is meant to lie on another: `over` (an object name, "*" for any control) on
// `under` (an object name).
struct Overlay {
    QString under;
    QString over;
};

struct CheckOptions {
    QList<Overlay> overlays;
    // Groups that are bars beyond the skins' own: what lies in one lies wholly inside it.
    QList<QWidget*> bars;
    // Groups that lie over the screen on purpose (a guide over its screen): their controls may
    // cover those beneath, and are checked among themselves.
    QList<QWidget*> layers;
    // Object names of controls that the checks leave out (a control drawn outside on purpose).
    QStringList ignored;
};

// The folder of the renders.
QString outputDir();

// Saves `window` as <outputDir>/<screen>_<size name>.png and checks it. Returns the number of
// controls checked, so that a test can see that the screen had any.
int checkScreen(QWidget* window, const QString& screen, const ScreenSize& size, const CheckOptions& options = {});

} // namespace screens
