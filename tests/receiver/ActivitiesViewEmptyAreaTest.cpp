// The activities screen on the stage before it has an area (the window not laid out yet): its
// parts wait, hidden, and take their shares once the area is there.
#include "support/WindowFixture.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Navigator.h"
#include "receiver/ActivitiesView.h"
#include <QListWidget>

namespace {

class ActivitiesViewEmptyAreaTest : public WindowFixture {
protected:
    ActivitiesViewEmptyAreaTest()
    {
        sim().device().phone();
        GLOB::navig = window().navigator();
        GLOB::SER();
    }
};

TEST_F(ActivitiesViewEmptyAreaTest, PartsWaitHiddenUntilTheViewHasAnArea)
{
    const QSize full = window().size();
    for (const QSize empty : {QSize(0, full.height()), QSize(full.width(), 0)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(empty.width()).arg(empty.height()).toStdString());
        ui::Navigator* nav = window().navigator();
        nav->setGeometry(QRect(QPoint(), empty));
        auto* view = new ActivitiesView();
        nav->pushView(view);
        frames(30);
        ASSERT_TRUE(view->isOnStage());
        ASSERT_EQ(view->size(), empty);
        auto* topBar = view->findChild<QWidget*>(QStringLiteral("topBar"));
        ASSERT_TRUE(topBar);
        EXPECT_FALSE(topBar->isVisible()) << "not sized yet";

        nav->setGeometry(QRect(QPoint(), full));
        layoutPass();
        EXPECT_TRUE(topBar->isVisible());
        EXPECT_NEAR(topBar->height(), full.height() * 0.08, 1);
        EXPECT_NEAR(view->list->parentWidget()->width(), full.width() * 0.9, 1);
    }
}

} // namespace
