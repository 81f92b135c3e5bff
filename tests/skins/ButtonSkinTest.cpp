/*
 * Applies the button skins to push buttons in the fixture's window and checks their states,
 * rectangles and drawn pixels. A test sets text or styles on the button and then calls render(),
 * whose layout pass brings the new values into the skin; rectangles and colours are read only
 * after that. The expected numbers rest on makeButton()'s size of 200 by 100: with a height of
 * 100, a percentage of the height is also a number of pixels.
 */
#include "support/WindowFixture.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Assets.h"
#include "platform/ui/Style.h"
#include "skins/BtnSkin.h"
#include "skins/BtnSkinAlertBold.h"
#include "skins/BtnSkinGray.h"
#include <QImage>
#include <QPushButton>

namespace {

class ButtonSkinTest : public WindowFixture {
protected:
    // The window is the parent and owns the button. A second button in the same test lies on top
    // of the first, which does no harm, as render() draws one widget alone.
    QPushButton* makeButton(const QString& label = {})
    {
        auto* b = new QPushButton(label, &window());
        b->setGeometry(10, 10, 200, 100);
        b->show();
        return b;
    }
    // The button drawn alone on a transparent picture: a layout pass and a paint.
    static QImage render(QWidget* w)
    {
        // The picture has the widget's size, so a pixel's position in it is the position in the
        // button.
        QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised memory; without the fill, alpha read where nothing is
        // painted would be random.
        image.fill(Qt::transparent);
        // DrawChildren without DrawWindowBackground keeps the window's own background out, so the
        // alpha read later is that of the skin.
        w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
};

TEST_F(ButtonSkinTest, IconGroupShrinksWhenALabelIsSetAndGrowsBackWhenItIsEmptied)
{
    auto* b = makeButton();
    auto* skin = BtnSkin::apply(b);
    render(b);
    EXPECT_EQ(skin->iconGrpPercent(), 100);
    EXPECT_DOUBLE_EQ(skin->fillRect().height(), 80);
    EXPECT_DOUBLE_EQ(skin->labelDisplayRect().height(), 0);

    b->setText(QStringLiteral("Sound"));
    render(b);
    // The fill does not keep its share of the group: it was 80 of 100 without a label and is 60 of
    // 68 with one. Its height can't be had by scaling with the group.
    EXPECT_EQ(skin->iconGrpPercent(), 68);
    EXPECT_DOUBLE_EQ(skin->iconGrpRect().height(), 68);
    EXPECT_DOUBLE_EQ(skin->fillRect().height(), 60);
    EXPECT_DOUBLE_EQ(skin->fill2Rect().height(), 60);
    EXPECT_GT(skin->labelDisplayRect().height(), 0);
    EXPECT_EQ(skin->spacerPercent(), 2);

    // The same skin must return to its first measures, so nothing of the label's layout may be
    // left over.
    b->setText(QString());
    render(b);
    EXPECT_EQ(skin->iconGrpPercent(), 100);
    EXPECT_DOUBLE_EQ(skin->fillRect().height(), 80);
}

TEST_F(ButtonSkinTest, UnderAPictureAloneThePressedLookKeepsToThePicturesWidth)
{
    // A square picture in a button twice as wide as high: drawn as wide as its group is high,
    // in the middle.
    auto* b = makeButton();
    const QString picture = QStringLiteral("button_ok.png");
    // One picture for all three states, so the expected width does not depend on the state shown.
    for (const char* style : {"iconOut", "iconOver", "iconDisabled"})
        ui::Style::setValue(b, style, picture);
    auto* skin = BtnSkin::apply(b);
    render(b);
    // Works out the drawn size on its own: the picture's size in logical pixels, fitted into the
    // icon group with its proportions kept. A square picture in a group 100 high comes out 100
    // wide.
    const QSizeF drawn = ui::Assets::picture(picture).deviceIndependentSize().scaled(skin->iconGrpRect().size(), Qt::KeepAspectRatio);
    // Keeps the next check meaningful: had the picture filled the 200 px width, a rectangle
    // spanning the whole button would pass too.
    ASSERT_LT(drawn.width(), 150);
    EXPECT_NEAR(skin->fill2Rect().width(), drawn.width(), 0.5);
    EXPECT_NEAR(skin->fill2Rect().center().x(), 100, 0.5);

    // With a label the rectangles span the button again.
    b->setText(QStringLiteral("OK"));
    render(b);
    EXPECT_DOUBLE_EQ(skin->fill2Rect().width(), 200);
}

TEST_F(ButtonSkinTest, ACornerRadiusStyleOfTwoLeavesTheFillAsItsLayoutGaveIt)
{
    auto* b = makeButton();
    auto* skin = BtnSkin::apply(b);
    // Read before any style is set, as the radius to compare with later.
    const double own = skin->fillRadius();
    ui::Style::setValue(b, "cornerRadius", 2);
    render(b);
    EXPECT_EQ(skin->fillRadius(), own);
    ui::Style::setValue(b, "cornerRadius", 14);
    render(b);
    EXPECT_EQ(skin->fillRadius(), 14);
    // The style reaches the fill alone; fill2 keeps the radius it started with.
    EXPECT_EQ(skin->fill2Radius(), own);
    // Back to 2: a change from the value last applied.
    ui::Style::setValue(b, "cornerRadius", 2);
    render(b);
    EXPECT_EQ(skin->fillRadius(), 2);
}

TEST_F(ButtonSkinTest, IconFollowsTheStateAndTheStylesAreReadAgainAtEveryPass)
{
    auto* b = makeButton();
    // Three different pictures, so that the cache key tells which one is shown.
    ui::Style::setValue(b, "iconOut", QStringLiteral("setup_cb_off.png"));
    ui::Style::setValue(b, "iconOver", QStringLiteral("setup_cb_on.png"));
    ui::Style::setValue(b, "iconDisabled", QStringLiteral("setup_stop.png"));
    auto* skin = BtnSkin::apply(b);
    render(b);
    EXPECT_EQ(skin->skinState(), QStringLiteral("up"));
    // cacheKey() compares identity, not content: it is equal only for pixmaps that share the same
    // data.
    EXPECT_EQ(skin->shownIcon().cacheKey(), skin->icn_out().cacheKey());
    // No render between the change and the checks: state and icon must follow the button without
    // waiting for a paint. The pressed state shows the iconOver picture.
    b->setDown(true);
    EXPECT_EQ(skin->skinState(), QStringLiteral("down"));
    EXPECT_EQ(skin->shownIcon().cacheKey(), skin->icn_over().cacheKey());
    b->setDown(false);
    b->setEnabled(false);
    EXPECT_EQ(skin->shownIcon().cacheKey(), skin->icn_dis().cacheKey());

    // Set after the skin was applied, so it can only arrive through the pass that render() makes.
    ui::Style::setValue(b, "iconDisabled", QStringLiteral("setup_record.png"));
    render(b);
    // Passes only while ui::Assets hands out the same shared pixmap for a repeated name; a fresh
    // decode would have another key.
    EXPECT_EQ(skin->icn_dis().cacheKey(), ui::Assets::picture(QStringLiteral("setup_record.png")).cacheKey());
}

TEST_F(ButtonSkinTest, EveryDisabledSkinIsDrawnAtHalfOpacity)
{
    using Apply = ButtonSkinBase* (*)(QAbstractButton*);
    // Each lambda turns its skin's pointer into the common base, so that the three apply functions
    // fit one function pointer type.
    const std::pair<const char*, Apply> skins[] = {
        {"BtnSkin", [](QAbstractButton* b) -> ButtonSkinBase* { return BtnSkin::apply(b); }},
        {"BtnSkinGray", [](QAbstractButton* b) -> ButtonSkinBase* { return BtnSkinGray::apply(b); }},
        {"BtnSkinAlertBold", [](QAbstractButton* b) -> ButtonSkinBase* { return BtnSkinAlertBold::apply(b); }},
    };
    for (const auto& [name, apply] : skins) {
        SCOPED_TRACE(name);
        auto* b = makeButton();
        // The same picture enabled and disabled, so the two samples differ by opacity and not by
        // artwork.
        ui::Style::setValue(b, "iconOut", QStringLiteral("setup_cb_on.png"));
        ui::Style::setValue(b, "iconDisabled", QStringLiteral("setup_cb_on.png"));
        ButtonSkinBase* skin = apply(b);
        const QPoint probe(40, 50); // inside the fill or the icon, clear of the label
        // Both samples are taken at half the width, which is pixel (100, 50).
        const int enabledAlpha = qAlpha(render(b).pixel(b->width() / 2, probe.y()));
        // The ratio needs a nearly opaque start; on a faint pixel, rounding would swamp it.
        ASSERT_GT(enabledAlpha, 200);
        b->setEnabled(false);
        EXPECT_EQ(skin->skinState(), QStringLiteral("disabled"));
        EXPECT_DOUBLE_EQ(skin->skinAlpha(), 0.5);
        // Half of what shows there; BtnSkin's translucent fill2 adds a little beneath its icon.
        const int disabledAlpha = qAlpha(render(b).pixel(b->width() / 2, probe.y()));
        // With an enabled alpha of 255 the limits are 122.4 and 142.8, so 123 to 142 pass.
        EXPECT_GE(disabledAlpha, enabledAlpha * 0.48);
        EXPECT_LE(disabledAlpha, enabledAlpha * 0.56);
    }
}

TEST_F(ButtonSkinTest, GrayDefaultsToItsOwnBackgroundAndTakesTheMinimumSize)
{
    auto* b = makeButton(QStringLiteral("Menu"));
    // Clears the button's own minimum, so the size read below comes from the skin.
    b->setMinimumSize(0, 0);
    auto* skin = BtnSkinGray::apply(b);
    EXPECT_EQ(skin->contentBackgroundColor(), QColor(0xE9E9E9));
    EXPECT_EQ(b->minimumSize(), QSize(21, 42));
    // x = 20 lies left of the centred label, so the pixel is plain background.
    EXPECT_EQ(render(b).pixelColor(20, 50), QColor(0xE9E9E9));
    ui::Style::setValue(b, "contentBackgroundColor", QColor(0x336699));
    EXPECT_EQ(render(b).pixelColor(20, 50), QColor(0x336699));

    auto* icon = makeButton();
    icon->setMinimumSize(0, 0);
    BtnSkin::apply(icon);
    EXPECT_EQ(icon->minimumSize(), QSize(11, 22));
}

TEST_F(ButtonSkinTest, ChromeColourTintsTheSkinButNotTheLabel)
{
    auto* b = makeButton(QStringLiteral("W"));
    BtnSkinGray::apply(b);
    QPalette palette = b->palette();
    // White shows a tint at once: a label coloured red along with the skin would leave no pure
    // white pixel.
    palette.setColor(QPalette::ButtonText, Qt::white);
    b->setPalette(palette);
    ui::Style::setValue(b, "chromeColor", QColor(Qt::red));
    const QImage image = render(b);
    const QColor fill = image.pixelColor(20, 50);
    // The default background has 233 in each channel; under the red tint the red stays high while
    // the green all but vanishes.
    EXPECT_GT(fill.red(), 200);
    EXPECT_LT(fill.green(), 20);
    // The label keeps its own white.
    bool whiteFound = false;
    // Searches 40 by 20 pixels around the centre, as the place of the strokes depends on the font.
    // One pixel of exact white is enough, since the edges of the glyph are blended with the fill.
    for (int x = 80; x < 120 && !whiteFound; ++x)
        for (int y = 40; y < 60 && !whiteFound; ++y)
            whiteFound = image.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_TRUE(whiteFound);
}

} // namespace
