// The main screen's controls and how they are laid out for the device, its orientation and the
// stage's size.
#include "SetupLicenses.h"
#include "AppLock.h"
#include "FirstInstallGuide.h"
#include "MainScreenLook.h"
#include "core/GLOB.h"
#include "platform/Runtime.h"
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using platform::text;

void SetupLicenses::buildControls()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    topSpacer = new QWidget(this);
    topSpacer->setObjectName(QStringLiteral("topSpacer"));
    column->addWidget(topSpacer);

    topMenu = new QWidget(this);
    topMenu->setObjectName(QStringLiteral("topMenu"));
    m_topMenuLayout = new QVBoxLayout(topMenu);
    column->addWidget(topMenu, 1);

    menuMain = new QWidget(topMenu);
    menuMain->setObjectName(QStringLiteral("menuMain"));
    MainScreenLook::panel(menuMain);
    auto* main = new QVBoxLayout(menuMain);
    main->setContentsMargins(24, 24, 24, 24);
    main->setSpacing(16);
    spinlist = new QListWidget(menuMain);
    spinlist->setObjectName(QStringLiteral("spinlist"));
    MainScreenLook::pairList(spinlist);
    homestatbutton = new QPushButton(text("top_frame_petstation"), menuMain);
    homestatbutton->setObjectName(QStringLiteral("homestatbutton"));
    receiverbutton = new QPushButton(text("top_frame_receiver"), menuMain);
    receiverbutton->setObjectName(QStringLiteral("receiverbutton"));
    remoteLogout = new QPushButton(text("remote_logout"), menuMain);
    remoteLogout->setObjectName(QStringLiteral("remoteLogout"));
    MainScreenLook::entry(remoteLogout);
    terms = new QPushButton(text("terms_heading"), menuMain);
    terms->setObjectName(QStringLiteral("terms"));
    MainScreenLook::entry(terms);
    // The list beside the role buttons in landscape, above them in portrait.
    m_choiceLayout = new QBoxLayout(QBoxLayout::TopToBottom);
    m_choiceLayout->setSpacing(16);
    m_choiceLayout->addWidget(spinlist, 2);
    auto* roles = new QHBoxLayout();
    roles->setSpacing(16);
    roles->addWidget(homestatbutton);
    roles->addWidget(receiverbutton);
    m_choiceLayout->addLayout(roles, 3);
    main->addLayout(m_choiceLayout, 1);
    m_entriesLayout = new QBoxLayout(QBoxLayout::LeftToRight);
    m_entriesLayout->setSpacing(16);
    m_entriesLayout->addWidget(remoteLogout, 1);
    m_entriesLayout->addWidget(terms, 1);
    main->addLayout(m_entriesLayout);
    m_topMenuLayout->addWidget(menuMain, 0, Qt::AlignHCenter);

    menudown = new QPushButton(text("app_lock"), topMenu);
    menudown->setObjectName(QStringLiteral("menudown"));
    MainScreenLook::menuButton(menudown);
    m_topMenuLayout->addWidget(menudown, 0, Qt::AlignHCenter);
    m_topMenuLayout->addStretch(1);

    logoutGroup = new AppLock(this);
    column->addWidget(logoutGroup, 1);

    appversionlbl = new QLabel(this);
    appversionlbl->setObjectName(QStringLiteral("appversionlbl"));
    MainScreenLook::versionLabel(appversionlbl);
    appversionlbl->setTextFormat(Qt::PlainText); // the closing line is a setting from outside
    column->addWidget(appversionlbl);

    // Nothing can be started before the role evaluation has looked at the pairs.
    homestatbutton->setEnabled(false);
    receiverbutton->setEnabled(false);
    menuMain->setVisible(false);

    connect(spinlist, &QListWidget::currentRowChanged, this, [this](int) {
        if (!m_updatingList)
            spinlist_changeHandler();
    });
    connect(homestatbutton, &QPushButton::clicked, this, [this] { homestatbutton_clickHandler(); });
    connect(receiverbutton, &QPushButton::clicked, this, [this] { receiverbutton_clickHandler(); });
    connect(remoteLogout, &QPushButton::clicked, this, [this] { remoteLogoutHomestation_clickHandler(); });
    connect(terms, &QPushButton::clicked, this, [this] { terms_clickHandler(); });
    connect(menudown, &QPushButton::clicked, this, [this] { logoutApp_clickHandler(); });

    // Over the main screen, not in its column; out of sight until the first-use step shows it.
    guide = new FirstInstallGuide(this);
    guide->setVisible(false);
    connect(guide, &FirstInstallGuide::closeRequested, this, [this] { page03a_clickHandler(); });
}

void SetupLicenses::stageResized()
{
    sizeMainPanel();
}

void SetupLicenses::sizeMainPanel()
{
    if (!isOnStage()) {
        QPointer<SetupLicenses> self(this);
        platform::rt().scheduler().callLater([self] {
            if (self && self->isOnStage())
                self->sizeMainPanel();
        });
        return;
    }
    const bool tablet = GLOB::getIstablet();
    const bool landscape = GLOB::getIsLandscape();
    double w = 0.95, h = 0.5, down = 0.3;
    if (tablet) {
        w = 0.8;
        h = landscape ? 0.6 : 0.4;
        down = landscape ? 0.1 : 0.15;
    } else if (GLOB::androidScreenHeight() >= 2960) {
        h = 0.45;
    }
    menuMain->setFixedSize(static_cast<int>(width() * w), static_cast<int>(height() * h));
    guide->sizePanels(menuMain->size());
    guide->setGeometry(rect());
    logoutGroup->sizeTo(width());
    setMenuWidth(down);
    if (tablet)
        m_topMenuLayout->setContentsMargins(60, 0, 60, 30);
    else
        m_topMenuLayout->setContentsMargins(40, 0, 40, 40);
    arrange(landscape, tablet && landscape);
    menuMain->setVisible(true);
}

void SetupLicenses::setMenuWidth(double share)
{
    // Never narrower than its label: a short window must not cut the only way to lock.
    const int label = menudown->fontMetrics().horizontalAdvance(menudown->text()) + 40;
    menudown->setFixedWidth(std::max(static_cast<int>(width() * share), label));
}

void SetupLicenses::arrange(bool landscape, bool menuInPanel)
{
    m_choiceLayout->setDirection(landscape ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_entriesLayout->setDirection(landscape ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    for (QPushButton* entry : {remoteLogout, terms, menudown})
        entry->setMinimumHeight(entry->fontMetrics().height() * 2);
    // Below the panel there is no room left on a landscape tablet: the panel's own row takes it.
    if (menuInPanel && m_entriesLayout->indexOf(menudown) < 0) {
        m_topMenuLayout->removeWidget(menudown);
        m_entriesLayout->addWidget(menudown);
    } else if (!menuInPanel && m_topMenuLayout->indexOf(menudown) < 0) {
        m_entriesLayout->removeWidget(menudown);
        m_topMenuLayout->insertWidget(1, menudown, 0, Qt::AlignHCenter);
    }
    fitSpacer();
}

void SetupLicenses::fitSpacer()
{
    // The spacer keeps the panel clear of the logo; on a short window it gives way, so that
    // everything below it stays on screen.
    const QMargins margins = m_topMenuLayout->contentsMargins();
    int below = menuMain->height() + margins.top() + margins.bottom() + appversionlbl->heightForWidth(width());
    if (m_topMenuLayout->indexOf(menudown) >= 0)
        below += menudown->sizeHint().height() + m_topMenuLayout->spacing();
    topSpacer->setFixedHeight(std::clamp(height() - below, 0, static_cast<int>(height() * 0.35)));
}

void SetupLicenses::orientationChangedHandler(platform::DeviceOrientation orientation)
{
    QPointer<SetupLicenses> self(this);
    const bool portrait = orientation == platform::DeviceOrientation::Default
                          || orientation == platform::DeviceOrientation::UpsideDown;
    platform::rt().scheduler().singleShot(200, [self, portrait] {
        if (!self)
            return;
        if (portrait)
            self->newScreenPortrait();
        else
            self->newScreenLandscape();
    });
}

void SetupLicenses::newScreenPortrait()
{
    menuMain->setFixedSize(static_cast<int>(width() * 0.8), static_cast<int>(height() * 0.4));
    setMenuWidth(0.3);
    topSpacer->setFixedHeight(static_cast<int>(height() * 0.35));
    arrange(false, false);
}

void SetupLicenses::newScreenLandscape()
{
    menuMain->setFixedSize(static_cast<int>(width() * 0.8), static_cast<int>(height() * 0.6));
    setMenuWidth(0.2);
    topSpacer->setFixedHeight(static_cast<int>(height() * 0.35));
    arrange(true, true);
}
