// Which parts of the activities screen show on the list, on an open picture and on an open
// video: one way back for each, the bars always.
#include "support/WindowFixture.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/VideoDisplay.h"
#include "receiver/ActivitiesView.h"
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

class ActivitiesViewPartsByStateTest : public WindowFixture {
protected:
    ActivitiesViewPartsByStateTest()
    {
        sim().device().phone();
        GLOB::navig = window().navigator();
        GLOB::SER();
    }
};

TEST_F(ActivitiesViewPartsByStateTest, EachStateShowsItsParts)
{
    auto* view = new ActivitiesView();
    window().navigator()->pushView(view);
    frames(30);
    // The order counts: visible parts are collected in this order and compared as a list, so the
    // expected lists below must follow it.
    const QList<QPair<const char*, QWidget*>> parts{
        {"top", view->findChild<QWidget*>(QStringLiteral("topBar"))},
        {"leave", view->leaveButton},
        {"back", view->backButton},
        {"list", view->list},
        {"picture", view->imageDisplay},
        {"video", view->videoDisplay},
        {"bottom", view->findChild<QWidget*>(QStringLiteral("bottomBar"))},
    };
    // findChild() returns null for a missing part, and the loop below would then call isVisible()
    // on it.
    for (const auto& [name, part] : parts)
        ASSERT_TRUE(part) << name;

    // The list state comes twice, so the way back from an open video is checked as well as the
    // start.
    const struct {
        const char* state;
        QStringList shown;
    } cases[] = {
        {"State1", {"top", "leave", "list", "bottom"}},
        {"image", {"top", "back", "picture", "bottom"}},
        {"video", {"top", "back", "video", "bottom"}},
        {"State1", {"top", "leave", "list", "bottom"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // The state is set directly, without a selected row, so no picture or video has to load.
        view->setCurrentState(QLatin1String(c.state));
        layoutPass();
        QStringList shown;
        // isVisible() is also false when a parent is hidden, so a part inside a hidden panel
        // counts as not shown.
        for (const auto& [name, part] : parts)
            if (part->isVisible())
                shown << QLatin1String(name);
        EXPECT_EQ(shown, c.shown);
    }
}

} // namespace
