#include "Assets.h"
#include "platform/assets/Assets.h"
#include <QFont>
#include <QFontDatabase>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <tuple>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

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

quint16 be16(const QByteArray& d, int at) { return qFromBigEndian<quint16>(d.constData() + at); }
quint32 be32(const QByteArray& d, int at) { return qFromBigEndian<quint32>(d.constData() + at); }
void put16(QByteArray& d, quint16 v) { char b[2]; qToBigEndian(v, b); d.append(b, 2); }
void set32(QByteArray& d, int at, quint32 v) { qToBigEndian(v, d.data() + at); }

// Gives a copy of an OpenType font a family name of its own, so that a style sheet's
// font-family picks exactly this face at normal weight. The copyright and licence records are
// kept; the typographic family records are left out, so the new family name is the only one.
// Returns the data unchanged when it is not a font this can read.
QByteArray withFamilyName(const QByteArray& font, const QString& family)
{
    if (font.size() < 12)
        return font;
    const int numTables = be16(font, 4);
    if (12 + numTables * 16 > font.size())
        return font;
    int nameRecord = -1;
    for (int i = 0; i < numTables; ++i) {
        if (font.mid(12 + i * 16, 4) == "name")
            nameRecord = 12 + i * 16;
    }
    if (nameRecord < 0)
        return font;
    const quint32 offset = be32(font, nameRecord + 8);
    const quint32 length = be32(font, nameRecord + 12);
    if (offset + length > quint32(font.size()) || length < 6)
        return font;
    const QByteArray old = font.mid(int(offset), int(length));

    struct Record {
        quint16 platform, encoding, language, id;
        QByteArray text;
    };
    QList<Record> records;
    const int count = be16(old, 2);
    const int storage = be16(old, 4);
    for (int i = 0; i < count && 6 + i * 12 + 12 <= old.size(); ++i) {
        const int r = 6 + i * 12;
        const quint16 id = be16(old, r + 6);
        if (id != 0 && id != 13 && id != 14)
            continue;
        const int len = be16(old, r + 8);
        const int at = storage + be16(old, r + 10);
        if (at + len > old.size())
            continue;
        records.append({be16(old, r), be16(old, r + 2), be16(old, r + 4), id, old.mid(at, len)});
    }
    auto utf16be = [](const QString& text) {
        QByteArray out;
        for (QChar c : text)
            put16(out, c.unicode());
        return out;
    };
    QString postscript = family;
    postscript.remove(QLatin1Char(' '));
    const QList<std::pair<quint16, QString>> names{
        {1, family}, {2, QStringLiteral("Regular")}, {3, family}, {4, family}, {6, postscript}};
    for (const auto& [id, text] : names) {
        records.append({1, 0, 0, id, text.toLatin1()});          // Macintosh, Roman
        records.append({3, 1, 0x409, id, utf16be(text)});        // Windows, Unicode BMP, en-US
    }
    std::sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
        return std::tie(a.platform, a.encoding, a.language, a.id)
            < std::tie(b.platform, b.encoding, b.language, b.id);
    });

    QByteArray table;
    put16(table, 0);
    put16(table, quint16(records.size()));
    put16(table, quint16(6 + records.size() * 12));
    QByteArray strings;
    for (const Record& r : records) {
        put16(table, r.platform);
        put16(table, r.encoding);
        put16(table, r.language);
        put16(table, r.id);
        put16(table, quint16(r.text.size()));
        put16(table, quint16(strings.size()));
        strings += r.text;
    }
    table += strings;

    QByteArray out = font;
    while (out.size() % 4)
        out.append('\0');
    const quint32 newOffset = quint32(out.size());
    out += table;
    while (out.size() % 4)
        out.append('\0');
    quint32 sum = 0;
    QByteArray padded = table;
    while (padded.size() % 4)
        padded.append('\0');
    for (int i = 0; i < padded.size(); i += 4)
        sum += be32(padded, i);
    set32(out, nameRecord + 4, sum);
    set32(out, nameRecord + 8, newOffset);
    set32(out, nameRecord + 12, quint32(table.size()));
    return out;
}

// Decoded pictures by name, shared with whoever shows them.
QHash<QString, QPixmap>& decoded()
{
    static QHash<QString, QPixmap> pictures;
    return pictures;
}
} // namespace

QPixmap Assets::picture(const QString& name)
{
    auto& cache = decoded();
    const auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return *it;
    platform::initAssets();
    // The format named, so that the reader does not load every image plugin to look inside a
    // file whose handler is built in: all our pictures are what their suffix says.
    const QString suffix = name.section(QLatin1Char('.'), -1).toLower();
    QImageReader reader(QStringLiteral(":/pictures/") + name,
                        suffix == QLatin1String("jpg") ? QByteArray("jpeg") : suffix.toLatin1());
    reader.setAutoDetectImageFormat(false);
    const QPixmap pixmap = QPixmap::fromImage(reader.read());
    cache.insert(name, pixmap);
    return pixmap;
}

void Assets::releaseUnheld()
{
    const qsizetype before = decoded().size();
    decoded().removeIf([](const auto& entry) { return entry.value().isDetached(); });
#if defined(__GLIBC__)
    // A picture is large enough to leave a hole in the heap that the allocator would otherwise
    // keep for the process's life.
    if (decoded().size() != before)
        malloc_trim(0);
#endif
}

void Assets::registerFonts()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    platform::initAssets();
    for (const Face& face : kFaces) {
        QFile file(QString::fromLatin1(face.file));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QFontDatabase::addApplicationFontFromData(
            withFamilyName(file.readAll(), QString::fromLatin1(face.name)));
    }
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
