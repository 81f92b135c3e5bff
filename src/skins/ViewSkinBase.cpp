/*
 * Builds a view's background from optional layers and keeps it sized to the host. Choices that
 * depend on the orientation wait until the host is on stage: `swapBackground()`, `placeBars()` and
 * `placeLogos()` each put themselves off to the next frame until then. They store percentages or
 * switch visibility, and `layoutParts()` turns the percentages into pixels at every resize.
 * Because the widgets are siblings, their order of creation in the constructor is also their
 * stacking order, from the rectangle up to the logos.
 */
#include "ViewSkinBase.h"
#include "SkinPicture.h"
#include "core/GLOB.h"
#include "platform/Runtime.h"
#include "platform/ui/View.h"
#include <QEvent>
#include <QPalette>
#include <cmath>

namespace {
constexpr double kPortraitBar = 8.0;
constexpr double kLandscapeBar = 11.2;

// Runs `step` at the next frame as long as the skin lives.
template <typename Skin, typename Step>
void atNextFrame(Skin* skin, Step step)
{
    // The callback holds a QPointer, which turns null when the skin is destroyed, so a skin
    // deleted before the next frame is skipped.
    QPointer<Skin> self(skin);
    platform::rt().scheduler().onNextFrame([self, step] {
        if (self)
            step(self.data());
    });
}

int percentOf(double percent, int length)
{
    // Rounds to the nearest pixel: 11.2 percent of 480 is 53.76, which gives 54.
    return int(std::lround(percent * length / 100.0));
}
}

ViewSkinBase::ViewSkinBase(QWidget* host, int layers)
    : QWidget(host)
    , m_host(host)
{
    setObjectName(QStringLiteral("viewSkin"));
    // Taps on the background belong to the view beneath the skin's pictures.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (layers & BackgroundRect) {
        m_backgroundRect = new QWidget(this);
        m_backgroundRect->setObjectName(QStringLiteral("backgroundRect"));
        // Shows where a picture leaves a gap.
        m_backgroundRect->setAutoFillBackground(true);
        QPalette palette = m_backgroundRect->palette();
        palette.setColor(QPalette::Window, QColor(0xF6, 0xE9, 0xF0));
        m_backgroundRect->setPalette(palette);
    }
    m_portrait = new SkinPicture(QStringLiteral("backportrait04.jpg"), SkinPicture::Fill::Cover, this);
    m_portrait->setObjectName(QStringLiteral("backgroundimg_portrait"));
    m_landscape = new SkinPicture(QStringLiteral("backlandscape04.jpg"), SkinPicture::Fill::Cover, this);
    m_landscape->setObjectName(QStringLiteral("backgroundimg_landscape"));
    // Exactly one is visible; which one is decided once the skin is on the stage.
    m_landscape->hide();

    if (layers & Bars) {
        m_topBar = new SkinPicture(QStringLiteral("logo_back06.png"), SkinPicture::Fill::Stretch, this);
        m_topBar->setObjectName(QStringLiteral("topBar"));
        // Spans the whole skin, so the bar inside it can be placed from the bottom edge.
        m_bottomColumn = new QWidget(this);
        m_bottomColumn->setObjectName(QStringLiteral("bottomColumn"));
        m_bottomBar = new SkinPicture(QStringLiteral("button_bottom_back01.png"), SkinPicture::Fill::Stretch,
                                      m_bottomColumn);
        m_bottomBar->setObjectName(QStringLiteral("bottomBar"));
        // Hidden until `placeBars()` has chosen their heights, so they do not appear at a wrong
        // size first.
        m_topBar->hide();
        m_bottomBar->hide();
    }
    if (layers & Logos) {
        m_logoNormal = makeLogoGroup(QStringLiteral("logoNormal"));
        m_logoiPhoneX = makeLogoGroup(QStringLiteral("logoiPhoneX"));
    }

    if (host) {
        // Follows the creation of the pictures, since a resize delivered from here on reaches
        // `layoutParts()`, which uses both without a null check.
        host->installEventFilter(this);
        setGeometry(host->rect());
        lower();
        show(); // also when the view is on screen already
    }
    // Bars and logo groups were just made: their heights are chosen now or, off the stage, at
    // the first frame on it. The subclass's choices are virtual, so this waits for the
    // constructor chain to finish.
    QPointer<ViewSkinBase> self(this);
    platform::rt().scheduler().callLater([self] {
        if (!self)
            return;
        if (self->m_topBar)
            self->placeBars();
        if (self->m_logoNormal)
            self->placeLogos();
    });
    // On stage this picks the picture at once; otherwise it queues the first retry.
    swapBackground();
}

ViewSkinBase::~ViewSkinBase() = default;

QWidget* ViewSkinBase::makeLogoGroup(const QString& name)
{
    auto* group = new QWidget(this);
    group->setObjectName(name);
    auto* logo = new SkinPicture(QStringLiteral("logo05a.png"), SkinPicture::Fill::Fit, group);
    logo->setObjectName(name + QStringLiteral("Picture"));
    // Stays hidden until `placeLogos()` has settled a height.
    group->hide();
    return group;
}

bool ViewSkinBase::onStage() const
{
    if (!m_host)
        return false;
    // A `ui::View` knows its own stage state; for any other host, being visible counts as being on
    // stage.
    if (auto* view = qobject_cast<const ui::View*>(m_host.data()))
        return view->isOnStage();
    return m_host->isVisible();
}

double ViewSkinBase::barPercentByOrientation()
{
    return GLOB::getIsLandscape() ? kLandscapeBar : kPortraitBar;
}

bool ViewSkinBase::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && event->type() == QEvent::Resize) {
        // A changed size leads on to `resizeEvent()`, which picks the background and lays out the
        // parts.
        setGeometry(m_host->rect());
        lower();
    }
    return QWidget::eventFilter(watched, event);
}

void ViewSkinBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Turning the screen shows up here as a new size, so the orientation is read again at each
    // resize.
    swapBackground();
    layoutParts();
}

void ViewSkinBase::swapBackground()
{
    if (!onStage()) {
        // Several resizes off stage share one queued retry. The flag is cleared before the retry
        // runs, so that a retry still off stage can queue the next one.
        if (m_swapPending)
            return;
        m_swapPending = true;
        atNextFrame(this, [](ViewSkinBase* skin) {
            skin->m_swapPending = false;
            skin->swapBackground();
        });
        return;
    }
    const bool landscape = GLOB::getIsLandscape();
    // Hiding the unused picture also lets `SkinPicture` drop its pixels when they are large.
    m_portrait->setVisible(!landscape);
    m_landscape->setVisible(landscape);
    if (m_logoNormal) {
        // The notch variant is never used; the plain logo takes its place in the layout.
        m_logoiPhoneX->hide();
        // Zero means that `placeLogos()` has not chosen yet; showing the group now would give it
        // no height.
        if (m_logoPercent != 0)
            m_logoNormal->show();
        layoutParts();
    }
}

void ViewSkinBase::placeBars()
{
    if (!onStage()) {
        atNextFrame(this, [](ViewSkinBase* skin) { skin->placeBars(); });
        return;
    }
    // Both percentages are stored before the layout and the bars shown after it, so they first
    // appear at their final height.
    m_topBarPercent = barPercentByOrientation();
    m_bottomBarPercent = chooseBottomBarPercent();
    layoutParts();
    m_topBar->show();
    m_bottomBar->show();
}

void ViewSkinBase::placeLogos()
{
    if (!onStage()) {
        atNextFrame(this, [](ViewSkinBase* skin) { skin->placeLogos(); });
        return;
    }
    m_logoPercent = chooseLogoPercent();
    if (m_logoPercent <= 0) {
        // No height of its own: the group takes its picture's proportions.
        m_logoPercent = -1;
    }
    layoutParts();
    m_logoNormal->show();
    m_logoiPhoneX->hide();
}

void ViewSkinBase::layoutParts()
{
    const QRect all = rect();
    if (m_backgroundRect)
        m_backgroundRect->setGeometry(all);
    m_portrait->setGeometry(all);
    m_landscape->setGeometry(all);
    if (m_topBar) {
        m_topBar->setGeometry(0, 0, width(), percentOf(m_topBarPercent, height()));
        m_bottomColumn->setGeometry(all);
        // With a skin 800 high and 8 percent, the bar is 64 high and starts at 736.
        const int h = percentOf(m_bottomBarPercent, m_bottomColumn->height());
        m_bottomBar->setGeometry(0, m_bottomColumn->height() - h, width(), h);
    }
    if (m_logoNormal) {
        int h = 0;
        if (m_logoPercent > 0) {
            h = percentOf(m_logoPercent, height());
        } else if (m_logoPercent < 0) {
            // Asking for the size hint decodes the logo even while its group is hidden.
            const QSize picture = m_logoNormal->findChild<SkinPicture*>()->sizeHint();
            // The height at which the picture would fill half the width, capped at a quarter of
            // the skin's height. A 400 x 100 picture in a skin 600 x 800 gives 100 * 600 / 800 =
            // 75, below the cap of 200. The empty test also prevents a division by zero.
            h = picture.isEmpty() ? 0 : std::min(height() / 4, picture.height() * width() / (2 * picture.width()));
        }
        for (QWidget* group : {m_logoNormal, m_logoiPhoneX}) {
            group->setGeometry(0, 0, width(), h);
            // Leaves an eighth of the height free above and below: a group 80 high holds a logo
            // box of 60, in which the Fit rule centres the picture.
            if (auto* logo = group->findChild<SkinPicture*>())
                logo->setGeometry(group->rect().adjusted(0, h / 8, 0, -h / 8));
        }
    }
}

