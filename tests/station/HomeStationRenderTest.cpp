// Renders the home-station view with its camera picture and the receiver online, on a phone in
// portrait and on a tablet in landscape, to PNG files under the build folder for a look by eye;
// and checks what a look by eye would catch: controls inside their bars, none on top of another,
// texts not cut off.
#include "HomeStationFixture.h"
#include "core/Tavrix.h"
#include "platform/sim/SimCamera.h"
#include "platform/sim/SimCameras.h"
#include "platform/ui/PopUpManager.h"
#include "platform/ui/VideoDisplay.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

namespace {

struct RenderCase {
    const char* name;
    bool tablet;
    QSize stage;
};

// Something that looks like a room with a pet basket, so that the turn and the fit of the
// picture show in the render.
QImage roomPicture()
{
    QImage room(640, 480, QImage::Format_RGB32);
    QPainter p(&room);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wall(0, 0, 0, 300);
    wall.setColorAt(0, QColor(0xE8, 0xDC, 0xC8));
    wall.setColorAt(1, QColor(0xD6, 0xC4, 0xA8));
    p.fillRect(QRect(0, 0, 640, 300), wall);
    p.fillRect(QRect(0, 300, 640, 180), QColor(0x9C, 0x6B, 0x43));
    p.setBrush(QColor(0x7A, 0x9E, 0xC8));
    p.setPen(Qt::NoPen);
    p.drawRect(QRect(420, 60, 150, 120)); // window
    p.setBrush(QColor(0xB0, 0x3A, 0x48));
    p.drawEllipse(QRect(120, 320, 260, 110)); // basket
    p.setBrush(QColor(0xF0, 0xC0, 0x70));
    p.drawEllipse(QRect(170, 300, 150, 90)); // the pet, curled up
    p.drawEllipse(QRect(290, 290, 60, 55));
    return room;
}

class HomeStationRender : public HomeStationFixture, public ::testing::WithParamInterface<RenderCase> {
protected:
    HomeStationRender()
    {
        const RenderCase& c = GetParam();
        useScreen(c.tablet, c.stage);
        installLook();
        // A phone's camera sees the room lying on its side; the view turns it upright.
        const QImage room = c.tablet ? roomPicture() : roomPicture().transformed(QTransform().rotate(-90));
        for (int i = 0; i < sim().cameras().count(); ++i)
            sim().cameras().simCamera(i)->setFrame(room);
        // The peer answers the presence questions as a receiver does.
        peer->onMessage = [this](const QString& handler, const QVariantList& args) {
            if (handler == QLatin1String("isReceiverOn") && args.value(0) != QVariant(QStringLiteral("receiver-device")))
                peer->broadcast(QStringLiteral("get_message"), {QStringLiteral("receiver-device"), QStringLiteral("receiver")});
        };
    }

    void openAndSettle()
    {
        open();
        const QByteArray list = "<a><data><activity/><activity/><activity/><activity/><activity/><activity/>"
                                "<activity/></data></a>";
        EXPECT_TRUE(answer(QStringLiteral("/myActivities.xml"), list));
        answer(QStringLiteral("/alive.xml"), "<a><status>OK</status></a>");
        // a noise was heard a moment ago
        view->activity();
        EXPECT_TRUE(answer(QStringLiteral("/saveActivity.xml"), "<a><status>OK</status><id>77</id></a>"));
        settle();
        answer(QStringLiteral("/myActivities.xml"), list);
        // the picture is placed 2 s after the camera connects; the receiver counts as online
        // one presence round later
        sim().advance(4500);
        frames(24);
        settle();
        // the layouts' own requests, which the event loop would have run by now
        QCoreApplication::sendPostedEvents();
    }

    QString save(const QString& file)
    {
        const QString dir = QStringLiteral(TAVRIX_TEST_OUTPUT_DIR);
        QDir().mkpath(dir);
        const QString path = dir + QLatin1Char('/') + file;
        window().grab().save(path);
        return path;
    }

    QRect inWindow(const QWidget* w) { return QRect(w->mapTo(&window(), QPoint(0, 0)), w->size()); }

    // The controls that a bar shows: its own visible children.
    QList<QWidget*> shownIn(QWidget* bar)
    {
        QList<QWidget*> out;
        for (QWidget* w : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                out.append(w);
        return out;
    }

    void expectTidy(QWidget* bar)
    {
        const QList<QWidget*> shown = shownIn(bar);
        for (int i = 0; i < shown.size(); ++i) {
            EXPECT_TRUE(inWindow(bar).contains(inWindow(shown[i])))
                << qPrintable(shown[i]->objectName()) << " leaves " << qPrintable(bar->objectName());
            for (int j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(inWindow(shown[i]).intersects(inWindow(shown[j])))
                    << qPrintable(shown[i]->objectName()) << " covers " << qPrintable(shown[j]->objectName());
        }
    }
};

TEST_P(HomeStationRender, CameraPictureWithTheReceiverOnline)
{
    const RenderCase& c = GetParam();
    openAndSettle();
    ASSERT_TRUE(view);
    EXPECT_TRUE(RED5::isReceiverOnline);
    EXPECT_EQ(window().size(), c.stage);
    EXPECT_TRUE(QFileInfo(save(QStringLiteral("homestation_%1.png").arg(QLatin1String(c.name)))).size() > 0);

    EXPECT_TRUE(view->vdisplay->isVisible());
    EXPECT_EQ(ui::PopUpManager::topPopUp(), nullptr) << "a busy overlay left up";
    // the picture, as turned and fitted, stays inside its area
    EXPECT_TRUE(QRectF(view->vdisplay->rect()).adjusted(-1, -1, 1, 1).contains(view->vdisplay->pictureBounds()));

    expectTidy(view->topBar);
    expectTidy(view->bottomBar);
    for (QWidget* w : shownIn(view->bottomBar))
        EXPECT_GE(w->height(), view->bottomBar->height() / 3) << qPrintable(w->objectName()) << " too small to tap";

    // texts whole: nothing cut off on either side
    for (QLabel* text : {view->statuslbl, view->activitieslbl, view->lqlbl}) {
        EXPECT_TRUE(text->isVisible()) << qPrintable(text->objectName());
        EXPECT_FALSE(text->text().isEmpty()) << qPrintable(text->objectName());
        EXPECT_GE(text->width(), text->fontMetrics().horizontalAdvance(text->text())) << qPrintable(text->objectName());
        EXPECT_GE(text->height(), text->fontMetrics().height()) << qPrintable(text->objectName());
    }
}

TEST_P(HomeStationRender, CameraOffPanelWhileLiveVideoIsSent)
{
    const RenderCase& c = GetParam();
    openAndSettle();
    ASSERT_TRUE(view);
    command(RED5::STREAMING_COMMAND, true);
    QCoreApplication::sendPostedEvents();
    save(QStringLiteral("homestation_cameraoff_%1.png").arg(QLatin1String(c.name)));

    ASSERT_TRUE(view->cameraoff01->isVisible());
    EXPECT_FALSE(view->vdisplay->isVisible());
    const QRect panel = inWindow(view->cameraoff01);
    EXPECT_TRUE(inWindow(view->videoContainer).contains(panel));
    EXPECT_EQ(panel.width(), int(c.stage.width() * (c.tablet ? 0.75 : 0.9)));
    auto* face = view->cameraoff01->findChild<QWidget*>(QStringLiteral("cameraoffPicture"));
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->isVisible());
    EXPECT_GE(face->height(), panel.height() / 2);
}

INSTANTIATE_TEST_SUITE_P(Devices, HomeStationRender,
                         ::testing::Values(RenderCase{"phone_portrait", false, {1080, 2220}},
                                           RenderCase{"tablet_landscape", true, {2560, 1600}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
