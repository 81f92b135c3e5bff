// Renders the first screen alone and with a message pop-up over it, on a phone in portrait and on a
// tablet in landscape, to PNG files under the build folder for a look by eye.
#include "support/SimFixture.h"
#include "core/GLOB.h"
#include "core/Tavrix.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PopUpManager.h"
#include "popups/AlertPermissions.h"
#include "popups/AlertPopup.h"
#include "popups/ChromeBackground.h"
#include "popups/ChromeSkin.h"
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>

namespace {

struct RenderCase {
    const char* name;
    bool tablet;
    QSize stage;
};

class PopUpRender : public SimFixture, public ::testing::WithParamInterface<RenderCase> {
protected:
    ~PopUpRender() override
    {
        delete app;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Tavrix* app = nullptr;
};

TEST_P(PopUpRender, FirstViewWithAnAlert)
{
    const RenderCase& c = GetParam();
    useScreen(c.tablet, c.stage);

    app = new Tavrix();
    app->start();
    sim().frames(48);
    const QString dir = QStringLiteral(TAVRIX_TEST_OUTPUT_DIR);
    QDir().mkpath(dir);
    ASSERT_NE(app->window(), nullptr);
    EXPECT_TRUE(app->window()->grab().save(dir + QStringLiteral("/first_view_%1.png").arg(QString::fromLatin1(c.name))));

    GLOB::alert(QStringLiteral("Connection lost"),
                QStringLiteral("The home station is offline. Check that it is switched on and "
                               "connected to the internet, then try again."));
    sim().frames(12);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ui::MainWindow* window = app->window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), c.stage);
    auto* popUp = qobject_cast<AlertPopup*>(ui::PopUpManager::topPopUp());
    ASSERT_NE(popUp, nullptr);
    // On screen whole, centred, and the labels are not cut off.
    EXPECT_TRUE(window->rect().contains(popUp->geometry()));
    EXPECT_GE(popUp->msg()->height(), popUp->msg()->heightForWidth(popUp->msg()->width()));

    const QString file = dir + QStringLiteral("/alert_%1.png").arg(QString::fromLatin1(c.name));
    EXPECT_TRUE(window->grab().save(file));
}

TEST_P(PopUpRender, FirstViewWithThePermissionExplanation)
{
    const RenderCase& c = GetParam();
    useScreen(c.tablet, c.stage);

    app = new Tavrix();
    app->start();
    sim().frames(48);
    GLOB::alertAskPermission();
    sim().frames(12);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ui::MainWindow* window = app->window();
    ASSERT_NE(window, nullptr);
    auto* popUp = qobject_cast<AlertPermissions*>(ui::PopUpManager::topPopUp());
    ASSERT_NE(popUp, nullptr);
    // On screen whole, on its own background, the close row inside it.
    EXPECT_TRUE(window->rect().contains(popUp->geometry()));
    EXPECT_FALSE(popUp->skin()->background()->isHidden());
    EXPECT_TRUE(popUp->rect().contains(popUp->closeRow()->geometry().translated(
        popUp->closeRow()->mapTo(popUp, QPoint()) - popUp->closeRow()->pos())));

    const QString dir = QStringLiteral(TAVRIX_TEST_OUTPUT_DIR);
    QDir().mkpath(dir);
    const QString file = dir + QStringLiteral("/permissions_%1.png").arg(QString::fromLatin1(c.name));
    EXPECT_TRUE(window->grab().save(file));
}

INSTANTIATE_TEST_SUITE_P(Devices, PopUpRender,
                         ::testing::Values(RenderCase{"phone_portrait", false, {1080, 2220}},
                                           RenderCase{"tablet_landscape", true, {2560, 1600}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
