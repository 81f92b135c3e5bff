// Where the home station's picture lies in the receiver's video area: its turn by the home
// station's kind, camera side and orientation, the user's correction of the turn, its scale and
// place, the frame pictures over it, the zoom inside a rounded mask, and the sizes of the bars.
#include "ReceiverStation.h"
#include "core/FirebaseStats.h"
#include "core/GLOB.h"
#include "platform/Runtime.h"
#include "platform/ui/Assets.h"
#include "platform/ui/VideoDisplay.h"
#include "station/RED5.h"
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {

const QString kDefault = QStringLiteral("default");
const QString kUpsideDown = QStringLiteral("upsideDown");
const QString kRotatedLeft = QStringLiteral("rotatedLeft");
const QString kRotatedRight = QStringLiteral("rotatedRight");

constexpr double kMaskRadius = 55;
constexpr int kZoomSteps = 8;

bool near(double a, double b)
{
    return std::fabs(a - b) < 0.5;
}

QString frameLanguage(const QString& language)
{
    if (language.startsWith(QLatin1String("de")))
        return QStringLiteral("de");
    if (language.startsWith(QLatin1String("es")))
        return QStringLiteral("es");
    if (language.startsWith(QLatin1String("fr")))
        return QStringLiteral("fr");
    if (language.startsWith(QLatin1String("pt")))
        return QStringLiteral("pt");
    return QStringLiteral("en");
}

QPixmap picture(const QString& name)
{
    return ui::Assets::picture(name);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// turn

void ReceiverStation::changerotation(const QString& orientation)
{
    if (!hasPlayer)
        return;
    double turn = vdisplay->rotation();
    QString placeWith = orientation;
    if (orientation == kUpsideDown) {
        turn = 90;
    } else if (orientation == kDefault) {
        if (noDeviceDetected) {
            turn = 0;
            placeWith = kRotatedRight;
        } else {
            turn = 90;
        }
    } else if (orientation == kRotatedLeft || orientation == kRotatedRight) {
        turn = 0;
    }
    if (desktopHomestation)
        turn = 0;

    if (rot3 == -2) {
        vdisplay->setRotation(turn);
        centerVideoDisplay(std::nullopt, Correction::TurnTo0);
    } else if (rot3 == -4) {
        vdisplay->setRotation(turn);
        centerVideoDisplay(std::nullopt, Correction::TurnTo90);
    } else if (rot3 > 0) {
        vdisplay->setRotation(turn);
        centerVideoDisplay(std::nullopt, Correction::TurnBy180);
    } else if (rot3 <= -10) {
        vdisplay->setRotation(turn + rot4);
        centerVideoDisplay();
    } else {
        vdisplay->setRotation(turn);
        centerVideoDisplay(placeWith);
    }
}

void ReceiverStation::centerVideoDisplay(const std::optional<QString>& orientation, Correction correction)
{
    if (!hasPlayer)
        return;
    const QSizeF area = vdisplay->size();

    // 1. the shape and its frame pictures and scale factors
    const double shownW = vdisplay->displayedWidth();
    const double shownH = vdisplay->displayedHeight();
    const bool landscape = shownW > shownH || desktopHomestation;
    const bool portrait = !landscape && shownW < shownH;
    const QString shape = portrait ? QStringLiteral("portrait") : QStringLiteral("landscape");
    const QString language = frameLanguage(GLOB::getLanguage());
    if (GLOB::getIstablet()) {
        videoFrame = picture(QStringLiteral("videoframe_tablet_%1_%2.png").arg(shape, language));
        videoFrameRec = picture(QStringLiteral("videoframerec_tablet_%1_%2.png").arg(shape, language));
    } else {
        videoFrame = picture(QStringLiteral("videoframe_phone_%1.png").arg(shape));
        videoFrameRec = picture(QStringLiteral("videoframerec_phone_%1.png").arg(shape));
        videoFrame01 = picture(QStringLiteral("videoframe01_phone_%1_%2.png").arg(shape, language));
        videoFrameRec01 = picture(QStringLiteral("videoframerec01_phone_%1_%2.png").arg(shape, language));
    }
    const double factorH = portrait ? area.height() / 640 : area.height() / 480;
    const double factorW = portrait ? area.width() / 480 : area.width() / 640;

    // 2. what each kind of home station sends turned the wrong way round
    if (orientation) {
        const double turn = vdisplay->rotation();
        const QString& o = *orientation;
        std::optional<double> fixed;
        if (androidHomestationPhone && androidHomestationFrontCam) {
            if (near(turn, 90) && o == kUpsideDown)
                fixed = -90;
            else if (near(turn, 0) && o == kRotatedLeft)
                fixed = 180;
        } else if (androidHomestationPhone && androidHomestationBackCam) {
            if (near(turn, 90) && o == kUpsideDown)
                fixed = -90;
            else if (near(turn, 0) && o == kRotatedRight)
                fixed = 180;
        } else if (androidHomestationTablet && androidHomestationFrontCam) {
            if (near(turn, 90) && (o == kDefault || o == kUpsideDown))
                fixed = -90;
        } else if (appleHomestationPhone) {
            if (near(turn, 0) && o == kRotatedRight)
                fixed = 180;
            else if (near(turn, 90) && o == kUpsideDown)
                fixed = -90;
        }
        if (fixed)
            vdisplay->setRotation(*fixed);
    }

    // 3.
    noDeviceDetected = !(androidHomestationTablet || androidHomestationPhone || appleHomestationTablet
                         || appleHomestationPhone || desktopHomestation);

    // 4.
    switch (correction) {
    case Correction::TurnTo0:
        vdisplay->setRotation(0);
        break;
    case Correction::TurnTo90:
        vdisplay->setRotation(90);
        break;
    case Correction::TurnBy180:
        vdisplay->setRotation(vdisplay->rotation() + 180);
        break;
    case Correction::None:
        break;
    }

    // 5. the area's size may be unknown yet; no scale is better than a NaN or zero one
    const double scale = std::min(factorH, factorW) * 0.99;
    if (std::isfinite(scale) && scale > 0)
        vdisplay->setScale(scale, scale);
    applyFramePicture();

    // 6. centred in the area
    const QRectF bounds = vdisplay->pictureBounds();
    const QPointF pos = vdisplay->picturePos() - bounds.topLeft()
                        + QPointF((area.width() - bounds.width()) / 2, (area.height() - bounds.height()) / 2);
    vdisplay->setPicturePos(pos);
    // The frame keeps this unzoomed place, as the mask does, and stays upright so that its
    // caption reads the right way up whatever the picture's turn.
    vdisplay->setFrameRect(vdisplay->pictureBounds());

    // 7.
    videoMaskWidth = vdisplay->displayedWidth();
    videoMaskHeight = vdisplay->displayedHeight();

    // 8. the zoom grows the picture about its origin; the mask keeps the unzoomed place
    if (zoomEnd == 0) {
        zoomInStatus = false;
        zoomOutStatus = false;
        zoomEndText->setVisible(false);
    }
    if (zoomInStatus || zoomOutStatus)
        vdisplay->setScale(vdisplay->scaleX() + videoMaskWidth / 10000 * zoomEnd,
                           vdisplay->scaleY() + videoMaskHeight / 10000 * zoomEnd);
}

void ReceiverStation::applyFramePicture()
{
    // The recording frame while a recording runs; on a phone, with the language's overlay.
    const QPixmap& base = recordstream ? videoFrameRec : videoFrame;
    const QPixmap& overlay = recordstream ? videoFrameRec01 : videoFrame01;
    if (GLOB::getIstablet() || overlay.isNull()) {
        vdisplay->setFramePicture(base);
        return;
    }
    QPixmap composed = base.isNull() ? QPixmap(overlay.size()) : base.copy();
    if (base.isNull())
        composed.fill(Qt::transparent);
    QPainter painter(&composed);
    painter.drawPixmap(composed.rect(), overlay);
    painter.end();
    vdisplay->setFramePicture(composed);
}

// ---------------------------------------------------------------------------------------------
// zoom

void ReceiverStation::videoZoomMask()
{
    if (!std::isfinite(videoMaskWidth) || !std::isfinite(videoMaskHeight) || videoMaskWidth <= 0
        || videoMaskHeight <= 0)
        return;
    const QSizeF area = vdisplay->size();
    const QRectF mask((area.width() - videoMaskWidth) / 2, (area.height() - videoMaskHeight) / 2, videoMaskWidth,
                      videoMaskHeight);
    vdisplay->setPictureMask(mask, kMaskRadius);
}

void ReceiverStation::resetZoom(bool writeSlot)
{
    vdisplay->clearPictureMask();
    zoomEnd = 0;
    if (writeSlot)
        RED5::zoomEndNumber(0);
    setOpacity(zoomoutbtn, 0.3);
    zoomEndText->setVisible(false);
}

void ReceiverStation::zoomIn_clickHandler()
{
    const auto stepIn = [this] {
        zoomInStatus = true;
        zoomOutStatus = false;
        videoZoomMask();
    };
    if (zoomEnd < kZoomSteps) {
        stepIn();
        zoomEnd += 1;
        zoominbtn->setVisible(true);
        setOpacity(zoominbtn, 1);
        setOpacity(zoomoutbtn, 1);
        zoomEndText->setText(QStringLiteral(": ") + QString::number(zoomEnd) + QStringLiteral("x / 8x"));
        zoomEndText->setVisible(true);
        RED5::zoomEndNumber(zoomEnd);
    }
    if (zoomEnd == kZoomSteps) {
        stepIn();
        zoominbtn->setVisible(false);
        setOpacity(zoomoutbtn, 1);
        RED5::zoomEndNumber(kZoomSteps);
    }
    FirebaseStats::buttonEvents(QStringLiteral("ZoomIn"));
}

void ReceiverStation::zoomOut_clickHandler()
{
    if (zoomEnd > 0) {
        zoomOutStatus = true;
        zoomInStatus = false;
        videoZoomMask();
        zoominbtn->setVisible(true);
        setOpacity(zoominbtn, 1);
        setOpacity(zoomoutbtn, 1);
        zoomEnd -= 1;
        zoomEndText->setText(QStringLiteral(" ") + QString::number(zoomEnd) + QStringLiteral("x /8x"));
        RED5::zoomEndNumber(-zoomEnd);
    }
    if (zoomEnd == 0) {
        zoomOutStatus = false;
        zoomInStatus = true;
        videoZoomMask();
        zoominbtn->setVisible(true);
        setOpacity(zoominbtn, 1);
        setOpacity(zoomoutbtn, 0.3);
        zoomEndText->setVisible(false);
        RED5::zoomEndNumber(0);
    }
    FirebaseStats::buttonEvents(QStringLiteral("ZoomOut"));
}

// ---------------------------------------------------------------------------------------------
// the user's correction of the turn

void ReceiverStation::rotation_clickHandler()
{
    const double turn = vdisplay->rotation();
    if (rot3 == 0 && near(turn, 180))
        rot3 = -2;
    else if (rot3 == 0 && near(turn, -90))
        rot3 = -4;
    else
        rot3 += 1;
    if (rot3 == 2 || rot3 == -3 || rot3 == -1)
        rot3 = 0;
    if (noDeviceDetected) {
        rot3 = -10;
        rot4 += 90;
    }
    resetZoom(true);
    videoMaskWidth = vdisplay->displayedWidth();
    videoMaskHeight = vdisplay->displayedHeight();
    FirebaseStats::buttonEvents(QStringLiteral("ReceiverVidRot"));
}

// ---------------------------------------------------------------------------------------------
// sizes

bool ReceiverStation::eventFilter(QObject* watched, QEvent* event)
{
    // Hidden, the area has no size of its own: the picture is placed again when the area is
    // shown and when the layout gives it its size, whether or not an orientation comes.
    if (watched == vdisplay && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        centerVideoDisplay();
    return ui::View::eventFilter(watched, event);
}

void ReceiverStation::stageResized()
{
    // A window resized keeps the shares chosen at the start; a rotation is a resize as well.
    if (m_percents.chosen)
        applySizes();
    QPointer<ReceiverStation> self(this);
    platform::rt().scheduler().onNextFrame([self] {
        if (self)
            self->centerVideoDisplay();
    });
}

void ReceiverStation::sizeGroups()
{
    if (!isOnStage()) {
        QPointer<ReceiverStation> self(this);
        platform::rt().scheduler().onNextFrame([self] {
            if (self)
                self->sizeGroups();
        });
        return;
    }
    const bool landscape = GLOB::getIsLandscape();
    const bool phone = GLOB::getIsPhone();
    const int screenHeight = GLOB::androidScreenHeight();

    // The top bars as the skin draws its own: by the orientation, on a phone too, so that the
    // picture starts below the skin's bar.
    m_percents.bar = landscape ? 11.2 : 8;
    m_percents.bottom = landscape && !phone ? 11.2 : 8;
    m_percents.video = landscape ? 77.6 : 84;
    m_percents.label = 1;
    if (phone) {
        m_percents.bottom = screenHeight >= 2960 ? 12 : screenHeight >= 2220 ? 8.8 : 8;
        m_percents.video = screenHeight >= 2220 ? 80 : 84;
        if (screenHeight >= 2960)
            m_percents.label = 1.1;
    }
    m_percents.desktop = landscape ? 11.2 : 8;
    m_percents.chosen = true;
    applySizes();
}

void ReceiverStation::applySizes()
{
    const bool tablet = GLOB::getIstablet();
    const double h = height();
    const double barPct = m_percents.bar;
    const double bottomPct = m_percents.bottom;
    const double labelFactor = m_percents.label;
    const double desktopPct = m_percents.desktop;

    const auto px = [h](double pct) { return std::max(0, static_cast<int>(std::lround(h * pct / 100))); };
    for (QWidget* bar : {vgroupHeight, zoomButtons})
        bar->setFixedHeight(px(barPct));
    bottomBar->setFixedHeight(px(bottomPct));
    buttonHeight->setFixedHeight(static_cast<int>(std::lround(px(bottomPct) * labelFactor)));
    desktophqgroup->setFixedHeight(std::min(px(desktopPct), px(barPct)));
    // What the bars leave, never more: rounding must not push the picture into a bar.
    const int video = std::min(px(m_percents.video), static_cast<int>(h) - px(barPct) - px(bottomPct));
    videoGroup->setFixedHeight(video);
    for (QWidget* panel : {static_cast<QWidget*>(liveVideoOffBtn), static_cast<QWidget*>(recordVideoOff)})
        panel->setFixedHeight(video);
    const int panelWidth = static_cast<int>(std::lround(width() * (tablet ? 0.75 : 0.9)));
    liveVideoOnBtn->setFixedSize(panelWidth, px(bottomPct));
    stoptalktopetbtn->setFixedSize(panelWidth, px(bottomPct));

    // The other controls as high as their bar and a little narrower, so that the top bar keeps
    // room for the activity labels on a phone.
    const auto fit = [](std::initializer_list<QWidget*> controls, int barHeight) {
        const int side = static_cast<int>(std::lround(barHeight * 0.62));
        for (QWidget* c : controls)
            c->setFixedSize(std::max(side, c->minimumWidth()), barHeight);
    };
    fit({exitbtnGroup, activityReport, hqbtn, lqbtn, desktophqon, desktophqoff, autosoundgroup}, px(barPct));
    fit({zoominbtn, zoomoutbtn, changerotationbtn, switchcamerabtn}, px(barPct));
    const int bottomSide = static_cast<int>(std::lround(px(bottomPct) * 0.9));
    for (QWidget* c : {takesnapshotbtn, talktopetbtn, recordVideoOn})
        c->setFixedSize(bottomSide, px(bottomPct));

    for (QWidget* group : {videoGroup, bottomBar, desktophqgroup, zoomButtons})
        group->setVisible(true);
}
