// A finger that lands on a pop-up's closing control and lifts somewhere else: only a release
// over the pop-up (for the message pop-up) or over the close row (for the permission
// explanation) closes it.
#include "support/WindowFixture.h"
#include "core/GLOB.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PopUpManager.h"
#include "popups/AlertPermissions.h"
#include "popups/AlertPopup.h"
#include <QLabel>
#include <QPointer>

namespace {

class PopUpPressReleasedElsewhereTest : public WindowFixture {
protected:
    PopUpPressReleasedElsewhereTest() { sim().device().phone(); }

    static QPoint centreOf(QWidget* w, QWidget* in) { return w->mapTo(in, w->rect().center()); }
    QPoint outside(QWidget* popUp) { return QPoint(popUp->x() + popUp->width() / 2, popUp->y() - 20); }
};

TEST_F(PopUpPressReleasedElsewhereTest, TheMessagePopUpClosesOnlyOnAReleaseOverIt)
{
    struct Case {
        const char* name;
        bool fromOk;      // pressed on the OK picture, else on the message
        bool releaseOver; // released over the pop-up (on the title), else off it
        bool closes;
    };
    const Case cases[] = {
        {"OK picture, released off the pop-up", true, false, false},
        {"message, released off the pop-up", false, false, false},
        {"OK picture, released on the title", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GLOB::alert("Title", "Message");
        QPointer<AlertPopup> popUp = qobject_cast<AlertPopup*>(ui::PopUpManager::topPopUp());
        ASSERT_TRUE(popUp);
        frames(12);
        QWidget* title = popUp->findChild<QLabel*>(QStringLiteral("ttle"));
        const QPoint releaseAt = c.releaseOver ? centreOf(title, &window()) : outside(popUp);
        pressAndRelease(c.fromOk ? static_cast<QWidget*>(popUp->okPicture()) : popUp->msg(), releaseAt);
        EXPECT_EQ(popUp->isOpen(), !c.closes);
        if (popUp->isOpen())
            tap(popUp->msg());
        frames(24);
        EXPECT_TRUE(popUp.isNull());
    }
}

TEST_F(PopUpPressReleasedElsewhereTest, ThePermissionExplanationClosesOnlyOnAReleaseOverItsCloseRow)
{
    GLOB::alertAskPermission();
    auto* p = qobject_cast<AlertPermissions*>(ui::PopUpManager::topPopUp());
    ASSERT_TRUE(p);
    frames(12);
    for (const QPoint releaseAt : {outside(p), centreOf(p->cam(), &window())}) {
        pressAndRelease(p->closeRow(), releaseAt);
        EXPECT_EQ(ui::PopUpManager::topPopUp(), p);
        EXPECT_TRUE(GLOB::askPermissionsFirstInstall());
    }
    pressAndRelease(p->closeRow(), centreOf(p->closeRow(), &window()) + QPoint(3, 0));
    EXPECT_FALSE(GLOB::askPermissionsFirstInstall());
}

} // namespace
