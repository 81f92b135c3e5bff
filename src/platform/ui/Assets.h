#pragma once
// The embedded pictures, fonts and sounds.
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace ui {

class Assets {
public:
    Assets() = delete;

    // ":/pictures/<name>"; a null pixmap when there is none.
    static QPixmap picture(const QString& name);
    // Registers the four font faces once; later calls do nothing.
    static void registerFonts();
    static QStringList fontFaces();
    // ":/sounds/<name>".
    static QString soundPath(const QString& name);
};

} // namespace ui
