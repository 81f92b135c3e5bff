/*
 * Checks the style sheet with its adjustable font sizes, and the fonts, pictures and sound paths
 * built into the application. Font sizes work in two steps: setFontSize() records a value, and
 * applyAll() brings it to the widgets on screen. Pictures come from a shared cache, which the last
 * test observes through QPixmap's cache keys.
 */
#include "support/WindowFixture.h"
#include "platform/ui/Assets.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Style.h"
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>

namespace {

class StyleTest : public WindowFixture {};

TEST_F(StyleTest, TheSheetDefinesEveryDensityClass)
{
    const QString sheet = ui::Style::baseSheet();
    ASSERT_FALSE(sheet.isEmpty());
    // Each class the code can resize needs a matching selector in the sheet, so a name added to
    // fontClasses() without a rule fails here.
    for (const QString& cls : ui::Style::fontClasses())
        EXPECT_TRUE(sheet.contains(QStringLiteral("[styleClass=\"%1\"]").arg(cls))) << cls.toStdString();
    EXPECT_EQ(ui::Style::fontClasses().size(), 11);
}

TEST_F(StyleTest, FontSizesReachWidgetsOnScreenOnlyWhenApplied)
{
    ui::Style::install();
    QLabel header("Title", &window());
    ui::setStyleClass(&header, ".header");
    QLabel plain("Text", &window());
    header.show();
    plain.show();
    header.ensurePolished();
    // The size given by the sheet, read after polishing; it serves below to show that recording a
    // new size leaves the widget alone.
    const int sheetSize = header.font().pixelSize();

    // Class names are accepted with or without the leading dot: ".header" is set here and read
    // back as "header" below.
    ui::Style::setFontSize(".header", 60);
    ui::Style::setFontSize("msg", 38);
    EXPECT_EQ(header.font().pixelSize(), sheetSize); // recorded, not yet applied
    EXPECT_EQ(ui::Style::fontSize("header"), 60);

    ui::Style::applyAll();
    header.ensurePolished();
    EXPECT_EQ(header.font().pixelSize(), 60);
    // A label without a style class must not pick up the size meant for the header.
    EXPECT_NE(plain.font().pixelSize(), 60);

    // Unknown classes and sizes that are not positive change nothing.
    ui::Style::setFontSize("noSuchClass", 12);
    ui::Style::setFontSize("msg", 0);
    // An unknown class reads as 0, so 0 means that no size is known. That is also why a size of 0
    // is refused for "msg", which keeps 38.
    EXPECT_EQ(ui::Style::fontSize("noSuchClass"), 0);
    EXPECT_EQ(ui::Style::fontSize("msg"), 38);
}

TEST(Assets, FourFaceNamesResolveToThreeDistinctFacesOfTheirOwn)
{
    ui::Assets::registerFonts();
    ui::Assets::registerFonts(); // once only
    const QString sample = QStringLiteral("Tavrix watches the pet at home");
    QHash<QString, int> widths;
    for (const QString& face : ui::Assets::fontFaces()) {
        QFont font(face);
        font.setPixelSize(40);
        // QFontInfo reports the font really matched, so a face that failed to register would show
        // up here as a fallback family. The Normal weight below means that each face is a family
        // of its own, with its boldness drawn into the glyphs.
        EXPECT_EQ(QFontInfo(font).family(), face);
        EXPECT_EQ(QFontInfo(font).weight(), QFont::Normal) << face.toStdString();
        widths.insert(face, QFontMetrics(font).horizontalAdvance(sample));
    }
    // Two names share one face and so measure the same. The strict order Bold, Semibold, Regular
    // below shows that the other faces differ.
    EXPECT_EQ(widths["SanFranciscoDisplay_Semibold"], widths["SanFranciscoDisplay_Semibold_Input"]);
    EXPECT_GT(widths["SanFranciscoDisplay_Bold"], widths["SanFranciscoDisplay_Semibold"]);
    EXPECT_GT(widths["SanFranciscoDisplay_Semibold"], widths["SanFranciscoDisplay_Regular"]);
}

TEST(Assets, PicturesComeFromTheResources)
{
    EXPECT_FALSE(ui::Assets::picture("button_ok.png").isNull());
    EXPECT_EQ(ui::Assets::picture("splashportrait.jpg").size(), QSize(1080, 1920));
    EXPECT_EQ(ui::Assets::picture("splashlandscape.jpg").size(), QSize(1920, 1080));
    EXPECT_TRUE(ui::Assets::picture("no_such_picture.png").isNull());
    EXPECT_EQ(ui::Assets::soundPath("bark.mp3"), ":/sounds/bark.mp3");
}

TEST(Assets, APictureStaysDecodedWhileHeldAndIsLetGoOnceOnlyTheCacheHoldsIt)
{
    const QPixmap held = ui::Assets::picture("button_ok.png");
    // Only the key is kept. The temporary pixmap is gone at the end of the statement, which leaves
    // the cache as the sole holder of logo05a.png, while "held" keeps button_ok.png in use.
    const qint64 unheldKey = ui::Assets::picture("logo05a.png").cacheKey();
    EXPECT_EQ(ui::Assets::picture("logo05a.png").cacheKey(), unheldKey); // shared until let go

    ui::Assets::releaseUnheld();
    EXPECT_EQ(ui::Assets::picture("button_ok.png").cacheKey(), held.cacheKey());
    const QPixmap again = ui::Assets::picture("logo05a.png");
    // A new key means that the picture was decoded again after its release. The size below
    // confirms that the second decoding is complete.
    EXPECT_NE(again.cacheKey(), unheldKey);
    EXPECT_EQ(again.size(), QSize(240, 120));
}

} // namespace
