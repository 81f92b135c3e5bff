#pragma once
// Draws the application's window at one of the sizes that the screens are made for, saves it
// under build/test-output/screens/ and checks what a look by eye would catch: controls over
// one another, outside the window or in the bars, texts cut off, elided or too small to read.
#include "ScreenSizes.h"
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace screens {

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
