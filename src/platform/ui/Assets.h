#pragma once
// The embedded pictures, fonts and sounds.
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace ui {

class Assets {
public:
    Assets() = delete;

    // ":/pictures/<name>"; a null pixmap when there is none. Decoded once and shared for as
    // long as something holds it.
    static QPixmap picture(const QString& name);
    // Lets go of the pictures that nothing but this cache holds any more (a screen that showed
    // them is gone); they are decoded again when next asked for.
    static void releaseUnheld();
    // Registers the four font faces once; later calls do nothing.
    static void registerFonts();
    static QStringList fontFaces();
    // ":/sounds/<name>".
    static QString soundPath(const QString& name);
};

} // namespace ui
