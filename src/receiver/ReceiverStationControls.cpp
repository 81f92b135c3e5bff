// The receiver view's controls: the top menu, the video area with the panels over it and the
// bottom bar, each control drawn by its picture.
#include "ReceiverStation.h"
#include "platform/ui/Style.h"
#include "platform/ui/VideoDisplay.h"
#include "skins/BtnSkin.h"
#include "skins/ViewSkinReceiver.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A control drawn by its picture: the same picture in every state, the skin dims it when disabled.
void showPicture(QPushButton* button, const QString& picture)
{
    for (const char* look : {"iconOut", "iconOver", "iconDisabled"})
        ui::Style::setValue(button, look, picture);
    button->update();
}

QPushButton* control(QWidget* parent, const char* name, const char* picture = nullptr)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    ui::setStyleClass(b, QStringLiteral("receiverControl"));
    b->setFocusPolicy(Qt::NoFocus);
    if (picture)
        showPicture(b, QLatin1String(picture));
    BtnSkin::apply(b);
    return b;
}

// A flat panel over the video area: a tap on the picture is the command.
QPushButton* panel(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    ui::setStyleClass(b, QStringLiteral("receiverPanel"));
    b->setFocusPolicy(Qt::NoFocus);
    b->setFlat(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return b;
}

QLabel* label(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    ui::setStyleClass(l, QStringLiteral("headerText"));
    return l;
}

} // namespace

void ReceiverStation::buildControls()
{
    // First, so that it lies behind everything the view holds.
    ViewSkinReceiver::apply(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The top menu: logout, what the home station saw last, and the switches that change what
    // it sends.
    topmenue = new QWidget(this);
    topmenue->setObjectName(QStringLiteral("topmenue"));
    auto* topColumn = new QVBoxLayout(topmenue);
    topColumn->setContentsMargins(0, 0, 0, 0);
    vgroupHeight = new QWidget(topmenue);
    vgroupHeight->setObjectName(QStringLiteral("vgroupHeight"));
    topColumn->addWidget(vgroupHeight);
    auto* top = new QHBoxLayout(vgroupHeight);
    top->setContentsMargins(8, 0, 8, 0);
    top->setSpacing(6);
    exitbtnGroup = control(vgroupHeight, "exitbtnGroup", "button_logoutStation01.png");
    auto* labels = new QWidget(vgroupHeight);
    labels->setObjectName(QStringLiteral("activityLabels"));
    auto* labelColumn = new QVBoxLayout(labels);
    labelColumn->setContentsMargins(0, 0, 0, 0);
    labelColumn->setSpacing(0);
    statuslbl = label(labels, "statuslbl");
    activitieslbl = label(labels, "activitieslbl");
    // Each takes half the bar and keeps to the middle, so that a long text has room to wrap.
    for (QLabel* l : {statuslbl, activitieslbl}) {
        l->setWordWrap(true);
        l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        labelColumn->addWidget(l);
    }
    statuslbl->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    activitieslbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hqbtn = control(vgroupHeight, "hqbtn", "button_videohigh01.png");
    lqbtn = control(vgroupHeight, "lqbtn", "button_videolow01.png");
    desktophqgroup = new QWidget(vgroupHeight);
    desktophqgroup->setObjectName(QStringLiteral("desktophqgroup"));
    auto* desktop = new QHBoxLayout(desktophqgroup);
    desktop->setContentsMargins(0, 0, 0, 0);
    desktop->setSpacing(0);
    desktophqon = control(desktophqgroup, "desktophqon", "button_desktophqon01.png");
    desktophqoff = control(desktophqgroup, "desktophqoff", "button_desktophqoff01.png");
    desktop->addWidget(desktophqon);
    desktop->addWidget(desktophqoff);
    autosoundgroup = control(vgroupHeight, "autosoundgroup");
    // Next to the count it opens; the bottom bar's width goes to the live-on control.
    activityReport = control(vgroupHeight, "activityReport", "button_activity02.png");
    top->addWidget(exitbtnGroup);
    top->addWidget(labels, 1);
    top->addWidget(activityReport);
    top->addWidget(hqbtn);
    top->addWidget(lqbtn);
    top->addWidget(desktophqgroup);
    top->addWidget(autosoundgroup);
    column->addWidget(topmenue);

    // The picture with the panels that lie over it: the zoom bar on top, the live-off and
    // record-off panels over the whole of it.
    videoGroup = new QWidget(this);
    videoGroup->setObjectName(QStringLiteral("videoGroup"));
    auto* video = new QGridLayout(videoGroup);
    video->setContentsMargins(0, 0, 0, 0);
    vdisplay = new ui::VideoDisplay(videoGroup);
    vdisplay->setObjectName(QStringLiteral("vdisplay"));
    vdisplay->setIncludeInLayout(false);
    liveVideoOffBtn = panel(videoGroup, "liveVideoOffBtn");
    recordVideoOff = panel(videoGroup, "recordVideoOff");
    zoomButtons = new QWidget(videoGroup);
    zoomButtons->setObjectName(QStringLiteral("zoomButtons"));
    auto* zoom = new QHBoxLayout(zoomButtons);
    zoom->setContentsMargins(8, 0, 8, 0);
    zoom->setSpacing(6);
    zoominbtn = control(zoomButtons, "zoominbtn", "button_zoomin.png");
    zoomoutbtn = control(zoomButtons, "zoomoutbtn", "button_zoomout.png");
    zoomTextNeu = label(zoomButtons, "zoomTextNeu");
    zoomTextNeu->setText(QStringLiteral("Zoom"));
    zoomEndText = label(zoomButtons, "zoomEndText");
    changerotationbtn = control(zoomButtons, "changerotationbtn", "button_videorotation02.png");
    switchcamerabtn = control(zoomButtons, "switchcamerabtn", "button_camswitch_receiver02.png");
    zoom->addWidget(zoominbtn);
    zoom->addWidget(zoomoutbtn);
    zoom->addSpacing(6);
    // The caption and the step read as one: "Zoom: 3x / 8x".
    zoom->addWidget(zoomTextNeu, 0, Qt::AlignVCenter);
    zoom->addSpacing(-6);
    zoom->addWidget(zoomEndText, 0, Qt::AlignVCenter);
    zoom->addStretch(1);
    zoom->addWidget(changerotationbtn);
    zoom->addWidget(switchcamerabtn);
    video->addWidget(vdisplay, 0, 0);
    video->addWidget(liveVideoOffBtn, 0, 0);
    video->addWidget(recordVideoOff, 0, 0);
    video->addWidget(zoomButtons, 0, 0, Qt::AlignTop);
    column->addWidget(videoGroup);
    // Whatever the bars and the video area leave goes above the bottom bar, which thus stays on
    // the skin's bottom bar.
    column->addStretch(1);

    // The bottom bar: the wide live-on (or stop-talk) control alone, or the commands of live
    // video spread over it.
    bottomBar = new QWidget(this);
    bottomBar->setObjectName(QStringLiteral("bottomBar"));
    auto* bottom = new QHBoxLayout(bottomBar);
    bottom->setContentsMargins(4, 0, 4, 0);
    bottom->setSpacing(4);
    liveVideoOnBtn = control(bottomBar, "liveVideoOnBtn", "button_livevideo_on02.png");
    takesnapshotbtn = control(bottomBar, "takesnapshotbtn", "button_takephoto01.png");
    talktopetbtn = control(bottomBar, "talktopetbtn", "button_talk01.png");
    stoptalktopetbtn = control(bottomBar, "stoptalktopetbtn", "button_stoptalk03.png");
    recordVideoOn = control(bottomBar, "recordVideoOn", "button_recordpet02.png");
    buttonHeight = new QLabel(bottomBar);
    buttonHeight->setObjectName(QStringLiteral("buttonHeight"));
    buttonHeight->setFixedWidth(0);
    bottom->addStretch(1);
    bottom->addWidget(liveVideoOnBtn);
    bottom->addWidget(stoptalktopetbtn);
    bottom->addWidget(takesnapshotbtn);
    bottom->addStretch(1);
    bottom->addWidget(talktopetbtn);
    bottom->addStretch(1);
    bottom->addWidget(recordVideoOn);
    bottom->addStretch(1);
    bottom->addWidget(buttonHeight);
    column->addWidget(bottomBar);

    for (QWidget* w : {static_cast<QWidget*>(topmenue), static_cast<QWidget*>(vdisplay), static_cast<QWidget*>(liveVideoOffBtn),
                       static_cast<QWidget*>(recordVideoOff), static_cast<QWidget*>(takesnapshotbtn),
                       static_cast<QWidget*>(talktopetbtn), static_cast<QWidget*>(stoptalktopetbtn),
                       static_cast<QWidget*>(switchcamerabtn), static_cast<QWidget*>(changerotationbtn),
                       static_cast<QWidget*>(zoominbtn), static_cast<QWidget*>(zoomoutbtn),
                       static_cast<QWidget*>(zoomTextNeu), static_cast<QWidget*>(zoomEndText),
                       static_cast<QWidget*>(recordVideoOn), static_cast<QWidget*>(desktophqon),
                       static_cast<QWidget*>(liveVideoOnBtn), static_cast<QWidget*>(activityReport),
                       static_cast<QWidget*>(autosoundgroup)})
        w->setVisible(false);
    // Sized first, then shown (sizeGroups).
    for (QWidget* w : {videoGroup, bottomBar, desktophqgroup, zoomButtons})
        w->setVisible(false);

    connect(liveVideoOnBtn, &QPushButton::clicked, this, [this] { liveVideoOn_clickHandler(); });
    connect(liveVideoOffBtn, &QPushButton::clicked, this, [this] { liveVideoOff01_clickHandler(); });
    connect(recordVideoOn, &QPushButton::clicked, this, [this] { recordOn_clickHandler(); });
    connect(recordVideoOff, &QPushButton::clicked, this, [this] { recordOff_clickHandler(); });
    connect(takesnapshotbtn, &QPushButton::clicked, this, [this] { button1_clickHandler(); });
    connect(talktopetbtn, &QPushButton::clicked, this, [this] { talkToPet_clickHandler(); });
    connect(stoptalktopetbtn, &QPushButton::clicked, this, [this] { talkToPet_clickHandler(); });
    connect(switchcamerabtn, &QPushButton::clicked, this, [this] { switchcamera01_clickHandler(); });
    connect(changerotationbtn, &QPushButton::clicked, this, [this] { rotation_clickHandler(); });
    connect(zoominbtn, &QPushButton::clicked, this, [this] { zoomIn_clickHandler(); });
    connect(zoomoutbtn, &QPushButton::clicked, this, [this] { zoomOut_clickHandler(); });
    connect(hqbtn, &QPushButton::clicked, this, [this] { hqbtn_clickHandler(); });
    connect(lqbtn, &QPushButton::clicked, this, [this] { hqbtn_clickHandler(); });
    connect(desktophqoff, &QPushButton::clicked, this, [this] { desktophqOn_clickHandler(); });
    connect(desktophqon, &QPushButton::clicked, this, [this] { desktophqOff_clickHandler(); });
    connect(autosoundgroup, &QPushButton::clicked, this, [this] { autosoundbtn_clickHandler(); });
    connect(activityReport, &QPushButton::clicked, this, [this] { activitiesBtn_clickHandler(); });
    connect(exitbtnGroup, &QPushButton::clicked, this, [this] { logOutBtn_clickHandler(); });
}

void ReceiverStation::showAutosound()
{
    const QString picture = autonoise ? QStringLiteral("button_autosound_on.png") : QStringLiteral("button_autosound_off.png");
    autosoundgroup->setProperty("picture", picture);
    showPicture(autosoundgroup, picture);
}
