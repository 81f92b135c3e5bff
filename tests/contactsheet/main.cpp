// Puts every render of build/test-output/screens/ on one sheet: a row per screen and state, a
// column per screen size, each render scaled to one height, so that all can be seen at once.
//   screens_contact_sheet [renders folder] [sheet file] [screen name filter]
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QRegularExpression>
#include <cstdio>

namespace {

// The size names in the order of the columns; a render's file name ends in one of them.
const QStringList kSizes{QStringLiteral("phone_portrait"),   QStringLiteral("phone_landscape"),
                         QStringLiteral("tablet_landscape"), QStringLiteral("desktop_800x600"),
                         QStringLiteral("desktop_1280x800"), QStringLiteral("desktop_1920x1080")};
constexpr int kCellHeight = 260;
constexpr int kLabelWidth = 220;
constexpr int kGap = 12;

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString dir = args.value(1, QStringLiteral("build/test-output/screens"));
    const QString out = args.value(2, QStringLiteral("build/test-output/contact-sheet.png"));
    const QRegularExpression filter(args.value(3, QStringLiteral(".")));

    // screen -> size -> file
    QMap<QString, QMap<QString, QString>> renders;
    for (const QString& file : QDir(dir).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
        const QString base = file.chopped(4);
        for (const QString& size : kSizes) {
            if (base.endsWith(QLatin1Char('_') + size)) {
                const QString screen = base.chopped(size.size() + 1);
                if (filter.match(screen).hasMatch())
                    renders[screen][size] = QDir(dir).filePath(file);
            }
        }
    }
    if (renders.isEmpty()) {
        std::fprintf(stderr, "no renders in %s\n", qPrintable(dir));
        return 1;
    }

    // Each column as wide as its widest render at the cell height.
    QList<int> widths(kSizes.size(), kCellHeight / 2);
    for (const auto& bySize : std::as_const(renders))
        for (int c = 0; c < kSizes.size(); ++c)
            if (bySize.contains(kSizes[c])) {
                const QSize s = QImage(bySize[kSizes[c]]).size();
                if (s.height() > 0)
                    widths[c] = std::max(widths[c], s.width() * kCellHeight / s.height());
            }
    int sheetWidth = kLabelWidth + kGap;
    for (int w : std::as_const(widths))
        sheetWidth += w + kGap;
    const int header = 40;
    QImage sheet(sheetWidth, header + int(renders.size()) * (kCellHeight + kGap) + kGap, QImage::Format_RGB32);
    sheet.fill(QColor(0x2B, 0x2B, 0x2B));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(16);
    p.setFont(font);
    int x = kLabelWidth + kGap;
    for (int c = 0; c < kSizes.size(); ++c) {
        p.drawText(QRect(x, 0, widths[c], header), Qt::AlignCenter, kSizes[c]);
        x += widths[c] + kGap;
    }
    int y = header;
    for (auto it = renders.cbegin(); it != renders.cend(); ++it) {
        p.drawText(QRect(kGap, y, kLabelWidth - kGap, kCellHeight), Qt::AlignVCenter | Qt::TextWordWrap, it.key());
        x = kLabelWidth + kGap;
        for (int c = 0; c < kSizes.size(); ++c) {
            if (it.value().contains(kSizes[c])) {
                const QImage img(it.value()[kSizes[c]]);
                const QSize s = img.size().scaled(widths[c], kCellHeight, Qt::KeepAspectRatio);
                p.drawImage(QRect(QPoint(x, y), s), img);
            }
            x += widths[c] + kGap;
        }
        y += kCellHeight + kGap;
    }
    p.end();
    if (!sheet.save(out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s: %d screens\n", qPrintable(out), int(renders.size()));
    return 0;
}
