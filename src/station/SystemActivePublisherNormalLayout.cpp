// The home-station view's controls and how they are laid out for the stage's size.
#include "SystemActivePublisherNormal.h"
#include "core/GLOB.h"
#include "platform/Runtime.h"
#include "platform/ui/Assets.h"
#include "platform/ui/Style.h"
#include "platform/ui/VideoDisplay.h"
#include "skins/BtnSkin.h"
#include "skins/SkinPicture.h"
#include "skins/ViewSkinReceiver.h"
#include "skins/startScreenBack.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

QPushButton* button(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* label(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}

// A control drawn as a white icon on the bars; pressed, it gets the skin's tint, disabled its
// half opacity, so one picture serves all three looks.
void iconButton(QPushButton* b, const QString& picture)
{
    BtnSkin::apply(b);
    for (const char* look : {"iconOut", "iconOver", "iconDisabled"})
        ui::Style::setValue(b, look, picture);
}

// The side of the bars' square controls: they sit inside the bar with a margin, and the row of
// them, with the quality caption, fits the width of a phone held upright.
int controlSide(int barHeight, int width)
{
    return std::max(22, std::min(int(barHeight * 0.72), width / 11));
}

} // namespace

void SystemActivePublisherNormal::buildControls()
{
    auto& strings = platform::rt().strings();
    // The bars of the receiver's skin follow the same heights as this view's bars, tall phones
    // included, so the two lie exactly behind each other.
    ViewSkinReceiver::apply(this);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    topBar = new QWidget(this);
    topBar->setObjectName(QStringLiteral("topBar"));
    auto* top = new QHBoxLayout(topBar);
    top->setContentsMargins(0, 0, 0, 0);
    statuslbl = label(topBar, QStringLiteral("statuslbl"));
    ui::setStyleClass(statuslbl, QStringLiteral("headerText"));
    activitiesBtn = button(topBar, QStringLiteral("activitiesBtn"), QString());
    BtnSkin::apply(activitiesBtn);
    auto* countRow = new QHBoxLayout(activitiesBtn);
    countRow->setContentsMargins(0, 0, 0, 0);
    activitieslbl = label(activitiesBtn, QStringLiteral("activitieslbl"));
    ui::setStyleClass(activitieslbl, QStringLiteral("headerText"));
    activitieslbl->setAlignment(Qt::AlignCenter);
    // the count is the button's face: a tap on it opens the activities
    activitieslbl->setAttribute(Qt::WA_TransparentForMouseEvents);
    countRow->addWidget(activitieslbl);
    autosoundoff = label(topBar, QStringLiteral("autosoundoff"));
    autosoundoff->setAlignment(Qt::AlignCenter);
    autosoundoff->setVisible(!autonoise);
    top->addWidget(autosoundoff);
    top->addWidget(statuslbl, 1);
    top->addWidget(activitiesBtn);
    root->addWidget(topBar);

    videoContainer = new QWidget(this);
    videoContainer->setObjectName(QStringLiteral("videoContainer"));
    auto* grid = new QGridLayout(videoContainer);
    grid->setContentsMargins(0, 0, 0, 0);
    vdisplay = new ui::VideoDisplay(videoContainer);
    vdisplay->setObjectName(QStringLiteral("vdisplay"));
    vdisplay->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    {
        QSizePolicy keep = vdisplay->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        vdisplay->setSizePolicy(keep);
    }
    vdisplay->setFramePicture(ui::Assets::picture(QStringLiteral("videoframe_homestation01.png")));
    cameraoff = new QWidget(videoContainer);
    cameraoff->setObjectName(QStringLiteral("cameraoff"));
    auto* offLayout = new QVBoxLayout(cameraoff);
    cameraoff01 = button(cameraoff, QStringLiteral("cameraoff01"), QString());
    cameraoff01->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    ui::setStyleClass(cameraoff01, QStringLiteral("cameraOffPanel"));
    startScreenBack::apply(cameraoff01);
    auto* offFace = new QVBoxLayout(cameraoff01);
    auto* offPicture = new SkinPicture(QStringLiteral("icon_cameraoff_homestation01.png"), SkinPicture::Fill::Fit,
                                       cameraoff01);
    offPicture->setObjectName(QStringLiteral("cameraoffPicture"));
    offPicture->setAttribute(Qt::WA_TransparentForMouseEvents);
    offFace->addWidget(offPicture);
    offLayout->addWidget(cameraoff01, 0, Qt::AlignCenter);
    cameraoff->hide();
    grid->addWidget(vdisplay, 0, 0);
    grid->addWidget(cameraoff, 0, 0);
    root->addWidget(videoContainer, 1);

    bottomBar = new QWidget(this);
    bottomBar->setObjectName(QStringLiteral("bottomBar"));
    auto* bottom = new QHBoxLayout(bottomBar);
    hqbtn = button(bottomBar, QStringLiteral("hqbtn"), QString());
    iconButton(hqbtn, QStringLiteral("button_videohigh_homestation01.png"));
    lqbtn = button(bottomBar, QStringLiteral("lqbtn"), QString());
    iconButton(lqbtn, QStringLiteral("button_videolow_homestation01.png"));
    hqlbl = label(bottomBar, QStringLiteral("hqlbl"));
    hqlbl->setText(strings.get(QStringLiteral("high")));
    hqlbl->hide();
    lqlbl = label(bottomBar, QStringLiteral("lqlbl"));
    lqlbl->setText(strings.get(QStringLiteral("low")));
    for (QLabel* caption : {hqlbl, lqlbl})
        ui::setStyleClass(caption, QStringLiteral("headerText"));
    cam1btn = button(bottomBar, QStringLiteral("cam1btn"), QString());
    cam2btn = button(bottomBar, QStringLiteral("cam2btn"), QString());
    for (QPushButton* b : {cam1btn, cam2btn})
        iconButton(b, QStringLiteral("button_camswitch_homestation01.png"));
    changerotationbtn = button(bottomBar, QStringLiteral("changerotationbtn"), QString());
    iconButton(changerotationbtn, QStringLiteral("button_videorotation_homestation01.png"));
    changerotationbtn->hide();
    activitiesPicture = button(bottomBar, QStringLiteral("activitiesPicture"), QString());
    iconButton(activitiesPicture, QStringLiteral("button_activities_homestation01.png"));
    setupPicture = button(bottomBar, QStringLiteral("setupPicture"), QString());
    iconButton(setupPicture, QStringLiteral("button_setup_homestation01.png"));
    logoutPanel = button(bottomBar, QStringLiteral("logoutPanel"), QString());
    iconButton(logoutPanel, QStringLiteral("button_logout_homestation01.png"));
    // quality on the left, the picture's controls in the middle, leaving the screen on the right
    for (QWidget* w : {static_cast<QWidget*>(lqbtn), static_cast<QWidget*>(hqbtn), static_cast<QWidget*>(hqlbl),
                       static_cast<QWidget*>(lqlbl)})
        bottom->addWidget(w);
    bottom->addStretch(1);
    for (QWidget* w : {cam1btn, cam2btn, changerotationbtn})
        bottom->addWidget(w);
    bottom->addStretch(1);
    for (QWidget* w : {activitiesPicture, setupPicture, logoutPanel})
        bottom->addWidget(w);
    // What the picture leaves goes above the bottom bar, which thus stays on the skin's bar.
    root->addStretch(0);
    root->addWidget(bottomBar);

    connect(cameraoff01, &QPushButton::clicked, this, [this] { showVideoBtn_clickHandler(); });
    connect(hqbtn, &QPushButton::clicked, this, [this] { hqbtn_clickHandler(); });
    connect(lqbtn, &QPushButton::clicked, this, [this] { hqbtn_clickHandler(); });
    connect(cam1btn, &QPushButton::clicked, this, [this] { cam1btn_clickHandler(); });
    connect(cam2btn, &QPushButton::clicked, this, [this] { cam2btn_clickHandler(); });
    connect(changerotationbtn, &QPushButton::clicked, this, [this] { rotation_clickHandler(); });
    connect(activitiesBtn, &QPushButton::clicked, this, [this] { activitiesBtn_clickHandler(); });
    connect(activitiesPicture, &QPushButton::clicked, this, [this] { activitiesBtn_clickHandler(); });
    connect(setupPicture, &QPushButton::clicked, this, [this] { setupBtn_clickHandler(); });
    connect(logoutPanel, &QPushButton::clicked, this, [this] { logOutVerUzorion_clickHandler(); });
}

void SystemActivePublisherNormal::layoutParts()
{
    if (!isOnStage()) {
        QPointer<SystemActivePublisherNormal> self(this);
        platform::rt().scheduler().callLater([self] {
            if (self && self->isOnStage())
                self->layoutParts();
        });
        return;
    }
    const int h = height();
    const int w = width();
    const bool landscape = w > h;
    const bool phone = GLOB::getIsPhone();
    const int screenHeight = GLOB::androidScreenHeight();
    const double topPct = landscape ? 11.2 : 8;
    double bottomPct = landscape ? 11.2 : 8;
    double videoPct = landscape ? 77.6 : 84;
    double buttonScale = 1;
    if (phone) {
        videoPct = screenHeight >= 2220 ? 80 : 84;
        if (screenHeight >= 2960) {
            bottomPct = 12;
            buttonScale = 1.1;
        } else if (screenHeight >= 2220) {
            bottomPct = 8.8;
        } else {
            bottomPct = 8;
        }
    }
    // Rounded as the skin rounds its bars, so that the bars' controls lie on the skin's bars;
    // the picture takes at most what the bars leave.
    const int topHeight = int(std::lround(h * topPct / 100));
    const int bottomHeight = int(std::lround(h * bottomPct / 100));
    topBar->setFixedHeight(topHeight);
    bottomBar->setFixedHeight(bottomHeight);
    videoContainer->setMinimumHeight(0);
    videoContainer->setMaximumHeight(std::min(int(h * videoPct / 100), h - topHeight - bottomHeight));
    cameraoff01->setFixedWidth(int(w * (phone ? 0.9 : 0.75)));
    cameraoff01->setFixedHeight(std::max(1, std::min(int(h * videoPct / 100 * 0.6), int(cameraoff01->width() * 0.6))));

    // The bars' contents scale with the bars, so they read the same on every screen.
    const int margin = std::max(4, w / 40);
    topBar->layout()->setContentsMargins(margin, 0, margin, 0);
    topBar->layout()->setSpacing(margin / 2);
    bottomBar->layout()->setContentsMargins(margin / 2, 0, margin / 2, 0);
    bottomBar->layout()->setSpacing(margin / 4);
    const int side = int(controlSide(std::min(topHeight, bottomHeight), w) * buttonScale);
    for (QPushButton* b : {hqbtn, lqbtn, cam1btn, cam2btn, changerotationbtn, activitiesPicture, setupPicture, logoutPanel})
        b->setFixedSize(side, side);
    activitiesBtn->setFixedHeight(int(topHeight * 0.8));
    activitiesBtn->layout()->setContentsMargins(margin / 2, 0, margin / 2, 0);
    fitActivitiesButton();
    const int marker = int(topHeight * 0.5);
    autosoundoff->setFixedSize(marker, marker);
    autosoundoff->setPixmap(ui::Assets::picture(QStringLiteral("icon_autosoundoff_homestation01.png"))
                                .scaled(marker, marker, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
