#include "Assets.h"
#include "platform/assets/Assets.h"
#include <QFont>
#include <QFontDatabase>
#include <QHash>

namespace ui {

namespace {
struct Face {
    const char* name;
    const char* file;
};
// The semibold file is registered a second time for text-entry controls.
constexpr Face kFaces[] = {
    {"SanFranciscoDisplay_Bold", ":/fonts/SanFranciscoDisplay_Bold.otf"},
    {"SanFranciscoDisplay_Semibold", ":/fonts/SanFranciscoDisplay_Semibold.otf"},
    {"SanFranciscoDisplay_Semibold_Input", ":/fonts/SanFranciscoDisplay_Semibold.otf"},
    {"SanFranciscoDisplay_Regular", ":/fonts/SanFranciscoDisplay_Regular.otf"},
};
}

QPixmap Assets::picture(const QString& name)
{
    static QHash<QString, QPixmap> cache;
    const auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return *it;
    platform::initAssets();
    QPixmap pixmap(QStringLiteral(":/pictures/") + name);
    cache.insert(name, pixmap);
    return pixmap;
}

void Assets::registerFonts()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    platform::initAssets();
    for (const Face& face : kFaces)
        QFontDatabase::addApplicationFont(QString::fromLatin1(face.file));
}

QStringList Assets::fontFaces()
{
    QStringList names;
    for (const Face& face : kFaces)
        names << QString::fromLatin1(face.name);
    return names;
}

QString Assets::soundPath(const QString& name)
{
    return QStringLiteral(":/sounds/") + name;
}

} // namespace ui
