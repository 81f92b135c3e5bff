/*
 * Checks where the slider puts its track, fill and thumb, and how mouse events move them. The
 * constructor gives each test a new slider of 300 by 66 with values from 0 to 100. The helpers
 * read the parts' places from the skin, and mouse() sends events straight to the slider at half
 * its height.
 */
#include "support/WindowFixture.h"
#include "platform/ui/MainWindow.h"
#include "skins/HSlide.h"
#include "skins/SkinPicture.h"
#include "skins/micsensitivityskin.h"
#include "skins/sliderthumbskin.h"
#include "skins/slidertrackskin.h"
#include <QApplication>
#include <QMouseEvent>

namespace {

class SliderTest : public WindowFixture {
protected:
    SliderTest()
    {
        slider = new HSlide(&window());
        slider->setRange(0, 100);
        slider->setGeometry(20, 20, 300, 66);
        slider->show();
    }
    QWidget* progress() { return slider->skin()->progress(); }
    QRect thumb() { return slider->skin()->thumb()->geometry(); }
    // The right edge of the fill in the slider's coordinates; its own x counts from its parent, so
    // it has to be mapped before it is compared.
    int fillEnd() { return progress()->mapTo(slider, QPoint(progress()->width(), 0)).x(); }
    void mouse(QEvent::Type type, int x)
    {
        const QPointF at(x, 33);
        // Qt reports the buttons still held after the event, so a release carries none.
        QMouseEvent e(type, at, slider->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(slider, &e);
    }

    HSlide* slider = nullptr;
};

TEST_F(SliderTest, TheFillEndsUnderTheThumbsCentreFromLowestToHighest)
{
    const int h = slider->trackHeight();
    // The numbers below rest on this: a thumb of 1.5 * 44 = 66 fills the slider's height, and half
    // of it is the 33 px fill at the lowest value.
    ASSERT_EQ(h, 44);
    slider->setValue(0);
    EXPECT_EQ(thumb().x(), 0);
    EXPECT_EQ(progress()->width(), qRound(0.75 * h));

    slider->setValue(100);
    EXPECT_EQ(thumb().right() + 1, slider->skin()->trackWidth());
    // center() rounds down: for a 66 px thumb it is x + 32, and one more gives the true half.
    EXPECT_EQ(fillEnd(), thumb().center().x() + 1);
}

TEST_F(SliderTest, PartsAreLaidOutFromTheTrackHeight)
{
    // With h = 44 the holder is 344 wide, and the thumb's top lies at boxTop + 11 - 22, 11 px
    // above the track.
    const int h = slider->trackHeight();
    auto* skin = slider->skin();
    EXPECT_EQ(thumb().size(), QSize(qRound(1.5 * h), qRound(1.5 * h)));
    EXPECT_EQ(slider->skin()->thumb()->sizeHint(), QSize(22, 22));
    EXPECT_EQ(skin->track()->geometry(), QRect(0, skin->boxTop(), 300, h));
    EXPECT_EQ(skin->progressHolder()->geometry(), QRect(0, skin->boxTop(), 300 + h, h));
    // Moved up by h/2 from the place a plain skin gives a 22-high thumb.
    EXPECT_EQ(thumb().y(), skin->boxTop() + qRound((h - 22) / 2.0 - h / 2.0));
    EXPECT_EQ(progress()->height(), h);
}

TEST_F(SliderTest, DraggingMovesTheValueAndTheFillWithTheThumb)
{
    slider->setValue(0);
    // Pressed on the thumb itself, so that a drag begins.
    mouse(QEvent::MouseButtonPress, thumb().center().x());
    for (int x = 60; x <= 240; x += 45) {
        mouse(QEvent::MouseMove, x);
        SCOPED_TRACE(x);
        EXPECT_GT(slider->value(), 0);
        // The thumb travels 300 - 66 = 234 px over 100 values, about 2.3 px for each, so it can't
        // meet every x exactly.
        EXPECT_NEAR(thumb().center().x(), x, 3);
        EXPECT_EQ(fillEnd(), thumb().x() + qRound(thumb().width() / 2.0));
    }
    mouse(QEvent::MouseButtonRelease, 240);
    const int value = slider->value();
    // This move still reports the left button as held, so the slider has to go by the release it
    // received.
    mouse(QEvent::MouseMove, 20);
    EXPECT_EQ(slider->value(), value); // released: no more drag
}

TEST_F(SliderTest, ATapOnTheTrackBringsTheThumbThere)
{
    slider->setValue(0);
    // At value 0 the thumb covers x 0 to 65, so 250 is on the bare track.
    mouse(QEvent::MouseButtonPress, 250);
    mouse(QEvent::MouseButtonRelease, 250);
    EXPECT_NEAR(thumb().center().x(), 250, 3);
    EXPECT_GT(slider->value(), 50);
}

} // namespace
