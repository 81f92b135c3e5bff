/*
 * Checks the measures and the drawn pixels of the spinner, the panel backgrounds and the callout.
 * Most tests apply a skin to a plain panel, then ask it for its measures or render the panel and
 * read single pixels. The spinner and panel tests also check that the skins' parts let taps
 * through to what lies with them in the panel.
 */
#include "support/WindowFixture.h"
#include "platform/ui/MainWindow.h"
#include "skins/CallSkin.h"
#include "skins/NewIntroSkinBmp.h"
#include "skins/SkinPicture.h"
#include "skins/SpinListSkin.h"
#include "skins/SpinnerContainerSkin.h"
#include "skins/firstUseVerUzorionBack.h"
#include "skins/startScreenBack.h"
#include <QImage>
#include <QPainterPath>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

class SkinDrawingTest : public WindowFixture {
protected:
    static QImage render(QWidget* w)
    {
        // Plain ARGB32 stores colours not multiplied by alpha, so the colour of a translucent
        // panel can be compared directly.
        QImage image(w->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
    QWidget* panel(int w = 200, int h = 100)
    {
        // The window owns the panels. They overlap at its origin, but render() draws only the one
        // it is given.
        auto* p = new QWidget(&window());
        p->setGeometry(0, 0, w, h);
        p->show();
        return p;
    }
};

TEST_F(SkinDrawingTest, SpinnerMeasuresFollowTheDensityClass)
{
    struct Case {
        int density;
        int radius, border, band;
    };
    // From 160 to 320 the band is 0.3 of the density: 48, 72, 96. Density 480 does not go on to
    // 144 but has the measures of 160.
    for (const Case& c : {Case{320, 10, 2, 96}, Case{240, 8, 1, 72}, Case{160, 5, 1, 48}, Case{480, 5, 1, 48}}) {
        SCOPED_TRACE(c.density);
        // Set before the skin is applied, and with a new panel for each case, so that no skin has
        // seen another density.
        sim().device().values().densityClass = c.density;
        auto* skin = SpinnerContainerSkin::apply(panel(200, 300));
        EXPECT_EQ(skin->metrics().cornerRadius, c.radius);
        EXPECT_EQ(skin->metrics().borderThickness, c.border);
        EXPECT_EQ(skin->selection2()->height(), c.band);
    }
}

TEST_F(SkinDrawingTest, SpinnerBandShowsAndATapOnItReachesTheList)
{
    sim().device().values().densityClass = 240;
    auto* container = panel(200, 300);
    auto* list = new QListWidget(container);
    auto* column = new QVBoxLayout(container);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(list);
    for (int i = 0; i < 40; ++i)
        list->addItem(QStringLiteral("Pair %1").arg(i));
    SpinListSkin::apply(list);
    auto* skin = SpinnerContainerSkin::apply(container);
    // The column and the rows are laid out now rather than by later events, because itemAt() below
    // needs the list's final size and the rows in place.
    column->activate();
    list->show();
    list->doItemsLayout();

    EXPECT_TRUE(skin->selection2()->artworkVisible());
    EXPECT_FALSE(skin->selection()->artworkVisible());
    EXPECT_FALSE(skin->selection_shadow()->artworkVisible());
    EXPECT_FALSE(SpinListSkin::drawsBackground(list));

    const QPoint middle = skin->selection2()->geometry().center();
    // The band's centre is in the container's coordinates, while itemAt() takes those of the
    // list's viewport.
    QListWidgetItem* under = list->itemAt(list->viewport()->mapFrom(container, middle));
    // Without a row under the band the last check would compare null with null and pass.
    ASSERT_NE(under, nullptr);
    tap(container, middle);
    EXPECT_EQ(list->currentItem(), under);
}

TEST_F(SkinDrawingTest, PanelBackgroundsKeepTheirInsetsColoursAndGradientOffset)
{
    auto* card = panel(200, 100);
    firstUseVerUzorionBack::apply(card);
    QImage image = render(card);
    const QColor inside = image.pixelColor(100, 50);
    // QColor::rgb() sets the top byte to 0xFF; the mask leaves the colour alone. The alpha is
    // checked by itself on the next line.
    EXPECT_EQ(inside.rgb() & 0xFFFFFF, 0xF1F2F2u);
    EXPECT_NEAR(inside.alphaF(), 0.8, 0.01);
    EXPECT_EQ(image.pixelColor(100, 1).rgb() & 0xFFFFFF, 0xA12886u); // the outline on the inset edge
    EXPECT_EQ(image.pixelColor(100, 99).alpha(), 0);                // nothing 3 px inside the bottom

    auto* start = panel(400, 200);
    startScreenBack::apply(start);
    image = render(start);
    // Left of the gradient's box the first colour pads out; the box ends 25 px past the panel.
    EXPECT_EQ(image.pixelColor(25, 100).rgb() & 0xFFFFFF, 0xAD3892u);
    const QColor right = image.pixelColor(380, 100);
    // The gradient's box runs from x = 25 to 425. At 380 it is 355 / 400 = 0.8875 of the way, so
    // the red is 173 + 77 * 0.8875, about 241.
    EXPECT_NEAR(right.red(), 0xAD + (0xFA - 0xAD) * (380 - 25) / 400.0, 2);

    auto* intro = panel(200, 100);
    NewIntroSkinBmp::apply(intro);
    image = render(intro);
    EXPECT_FALSE(static_cast<NewIntroSkinBmp*>(intro->findChild<NewIntroSkinBmp*>())->imgCls().isNull());
    EXPECT_EQ(image.pixelColor(100, 2).rgb() & 0xFFFFFF, 0x442100u);
    // The last column is 199, so this is 2 px in from the right, as the pixel above is 2 px from
    // the top.
    EXPECT_EQ(image.pixelColor(197, 50).rgb() & 0xFFFFFF, 0x442100u);
}

TEST_F(SkinDrawingTest, PanelSkinLiesBehindThePanelsChildrenAndLetsTapsThrough)
{
    auto* p = panel(200, 100);
    // The child is there before the skin, so the skin has to put itself beneath it.
    auto* child = new QWidget(p);
    child->setGeometry(0, 0, 200, 100);
    child->show();
    auto* skin = startScreenBack::apply(p);
    // Among siblings the order of children is the stacking order, and index 0 is the lowest.
    EXPECT_EQ(p->children().indexOf(skin), 0);
    p->resize(300, 150);
    EXPECT_EQ(skin->size(), QSize(300, 150));
    EXPECT_TRUE(skin->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(SkinDrawingTest, CalloutOutlineHoldsBodyAndArrow)
{
    // On the stack although it has a parent: it is destroyed at the end of the test, before the
    // window, and takes itself off the window's list of children.
    CallSkin callout(&window());
    callout.setGeometry(0, 0, 240, 200);
    const QRectF bounds = callout.outline().boundingRect();
    EXPECT_NEAR(bounds.top(), CallSkin::borderThickness / 2.0, 0.5); // the arrow's tip at the top
    // A point in the middle of the width and still within the arrow's height, so above the body:
    // the outline has to include the arrow.
    EXPECT_TRUE(callout.outline().contains(QPointF(120, CallSkin::arrowHeight / 2.0 + 2)));
    EXPECT_GE(callout.contentGroup()->geometry().top(), CallSkin::arrowHeight);
    EXPECT_EQ(render(&callout).pixelColor(120, 120), QColor(Qt::white));
}

} // namespace
