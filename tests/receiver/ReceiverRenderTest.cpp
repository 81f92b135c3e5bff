// The receiver view as it looks with its home station online and live video playing, on a phone
// in portrait and on a tablet in landscape: drawn into PNG files under the build folder for a
// look by eye, and checked for controls that overlap, leave the screen or cut their texts.
#include "ReceiverFixture.h"
#include "core/Tavrix.h"
#include "platform/sim/SimCamera.h"
#include "platform/sim/SimMediaStream.h"
#include "skins/BtnSkin.h"
#include <QDir>
#include <QPainter>

namespace {

struct RenderCase {
    const char* name;
    bool tablet;
    QSize stage;
    const char* kind;
    const char* orientation;
};

// Something to look at in place of a pet: a floor, a wall, a ball.
QImage homeScene()
{
    QImage scene(640, 480, QImage::Format_RGB32);
    QPainter p(&scene);
    p.fillRect(0, 0, 640, 300, QColor(0xE8, 0xDC, 0xC8));
    p.fillRect(0, 300, 640, 180, QColor(0xA0, 0x7A, 0x55));
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x3C, 0x8D, 0xBC));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(420, 360), 60, 60);
    p.setBrush(QColor(0x6B, 0x4F, 0x3A));
    p.drawRoundedRect(QRectF(120, 220, 180, 140), 40, 40);
    return scene;
}

class ReceiverRender : public ReceiverFixture, public ::testing::WithParamInterface<RenderCase> {
protected:
    // Every control on screen, with the rectangle it takes in the view.
    static QList<QPair<QWidget*, QRect>> shownControls(ReceiverStation* v)
    {
        QList<QPair<QWidget*, QRect>> out;
        for (QPushButton* b : v->findChildren<QPushButton*>()) {
            if (!b->isVisibleTo(v) || b == v->liveVideoOffBtn || b == v->recordVideoOff)
                continue; // the two panels lie over the picture by design
            out.append({b, QRect(b->mapTo(v, QPoint(0, 0)), b->size())});
        }
        return out;
    }
    // Every control has its picture, lies on screen and clear of the others.
    static void expectControlsClear(ReceiverStation* v)
    {
        const QRect screen = v->rect();
        const auto controls = shownControls(v);
        for (const auto& [control, rect] : controls) {
            SCOPED_TRACE(control->objectName().toStdString());
            EXPECT_TRUE(screen.contains(rect));
            auto* skin = control->findChild<BtnSkin*>();
            ASSERT_NE(skin, nullptr);
            skin->layoutPass();
            EXPECT_FALSE(skin->shownIcon().isNull());
        }
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(controls[i].second.intersects(controls[j].second))
                    << controls[i].first->objectName().toStdString() << " and "
                    << controls[j].first->objectName().toStdString();
    }
};

TEST_P(ReceiverRender, LiveVideoFromAnOnlineHomeStation)
{
    const RenderCase& c = GetParam();
    useScreen(c.tablet, c.stage);
    installLook();
    sim().web().respondTo(QStringLiteral("/interfaces/myActivities.xml"),
                          "<r><data><activity/><activity/><activity/><activity/></data></r>");

    ReceiverStation* v = openOnline();
    peer->write(RED5::HOMESTATION_ANDROID, QString::fromLatin1(c.kind));
    peer->write(RED5::HOMESTATION_ANDROID_CAMERA, QStringLiteral("backCam"));
    peer->write(RED5::NEW_ACTIVITY_COMMAND, QStringLiteral("noise"));
    run(100);
    peer->write(RED5::ORIENTATION_COMMAND, QString::fromLatin1(c.orientation));
    run(100);

    // Before live video: the wide live-on control, the automatic-sound switch and the way to the
    // activities are there as well.
    ASSERT_TRUE(shown(v->liveVideoOnBtn));
    ASSERT_TRUE(shown(v->autosoundgroup));
    ASSERT_TRUE(shown(v->activityReport));
    {
        SCOPED_TRACE("before live video");
        expectControlsClear(v);
    }
    const QString dir = QStringLiteral(TAVRIX_TEST_OUTPUT_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(window().grab().save(dir + QStringLiteral("/receiver_%1_waiting.png").arg(QString::fromLatin1(c.name))));

    // Published before the receiver plays it: a player takes the picture there is when it starts.
    homeStream = peer->publish(kPair, platform::PublishMode::Live, false);
    auto camera = std::make_shared<platform::SimCamera>(QStringLiteral("0"));
    camera->setFrame(homeScene());
    homeStream->attachCamera(camera);
    run(100);
    v->liveVideoOn_clickHandler();
    run(300);
    v->zoomIn_clickHandler();
    run(100);
    frames(4);

    ASSERT_TRUE(v->liveStreaming);
    ASSERT_TRUE(shown(v->topmenue));
    ASSERT_TRUE(shown(v->takesnapshotbtn));
    EXPECT_TRUE(v->activitieslbl->text().endsWith(QLatin1String("4")));

    expectControlsClear(v);

    // The texts are whole.
    for (QLabel* label : {v->statuslbl, v->activitieslbl, v->zoomTextNeu, v->zoomEndText}) {
        SCOPED_TRACE(label->objectName().toStdString());
        ASSERT_TRUE(label->isVisibleTo(v));
        EXPECT_FALSE(label->text().isEmpty());
        const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        EXPECT_GE(label->height(), needed);
        if (!label->wordWrap())
            EXPECT_GE(label->width(), label->sizeHint().width());
    }
    // The frame lies on the picture, which lies in the video area clear of the bottom bar.
    const QRectF picture = v->vdisplay->pictureMaskRect();
    EXPECT_TRUE(QRectF(v->vdisplay->rect()).contains(picture));
    EXPECT_FALSE(v->videoFrame.isNull());

    const QString file = dir + QStringLiteral("/receiver_%1.png").arg(QString::fromLatin1(c.name));
    EXPECT_TRUE(window().grab().save(file));
}

INSTANTIATE_TEST_SUITE_P(Devices, ReceiverRender,
                         ::testing::Values(RenderCase{"phone_portrait", false, {1080, 2220}, "isAndroidPhone", "default"},
                                           RenderCase{"tablet_landscape", true, {2560, 1600}, "isAndroidTablet",
                                                      "rotatedLeft"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
