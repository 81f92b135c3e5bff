/*
 * Computes how a camera picture is turned, shifted and cut for a snapshot. orientationName turns
 * the platform's value into a text, two functions correct such a text by the stage's shape, and
 * the angle and snapshot functions take it as input. Nothing is stored between calls.
 */
#include "HomeStationPicture.h"
#include <cmath>

namespace {
const QString kDefault = QStringLiteral("default");
const QString kLeft = QStringLiteral("rotatedLeft");
const QString kRight = QStringLiteral("rotatedRight");
const QString kUpside = QStringLiteral("upsideDown");
const QString kUnknown = QStringLiteral("unknown");

// Lets an angle with a small rounding error still match its quarter turn.
bool near(double a, double b) { return std::fabs(a - b) < 1e-6; }
} // namespace

QString HomeStationPicture::orientationName(platform::DeviceOrientation orientation)
{
    using O = platform::DeviceOrientation;
    switch (orientation) {
    case O::Default: return kDefault;
    case O::RotatedLeft: return kLeft;
    case O::RotatedRight: return kRight;
    case O::UpsideDown: return kUpside;
    case O::Unknown: break;
    }
    return kUnknown;
}

QString HomeStationPicture::checkOrientation(const QString& device, bool onStage, bool autoOrients, int stageW, int stageH)
{
    if (!onStage)
        return QStringLiteral("");
    QString o = device;
    // Without auto-orientation the device's name passes through, whatever the stage's shape.
    if (!autoOrients)
        return o;
    // A 1280 x 800 stage gives rotatedLeft and 800 x 1280 gives default; a square one changes
    // nothing, so unknown stays unknown.
    if (o == kUnknown || o == kDefault) {
        if (stageW > stageH)
            o = kLeft;
        else if (stageH > stageW)
            o = kDefault;
    }
    // A sideways name on a tall stage gives way to default; upsideDown is left alone.
    if ((o == kLeft || o == kRight) && stageH > stageW)
        o = kDefault;
    return o;
}

// Unlike checkOrientation, this has no stage test and corrects unknown and default even without
// auto-orientation; only the sideways correction depends on it.
QString HomeStationPicture::updatedOrientation(const QString& device, bool autoOrients, int stageW, int stageH)
{
    QString o = device;
    if (o == kUnknown || o == kDefault) {
        if (stageW > stageH)
            o = kLeft;
        else if (stageH > stageW)
            o = kDefault;
    }
    if (autoOrients && (o == kLeft || o == kRight) && stageH > stageW)
        o = kDefault;
    return o;
}

bool HomeStationPicture::reported(const QString& o)
{
    return o == kRight || o == kLeft || o == kUpside || o == kDefault;
}

double HomeStationPicture::baseAngle(const QString& camera, bool tablet, const QString& maker, const QString& orientation)
{
    const bool sideways = orientation == kLeft || orientation == kRight;
    if (camera == QLatin1String("1")) {
        // A phone's angle ignores the orientation; for camera "1" the maker decides the sign.
        if (!tablet)
            return maker.compare(QLatin1String("samsung"), Qt::CaseInsensitive) == 0 ? -90 : 90;
        return sideways ? 0 : (orientation == kDefault || orientation == kUpside ? -90 : 0);
    }
    if (!tablet)
        return 90;
    // An unknown orientation counts as upright here and gives 90, while camera "1" on a tablet
    // gives 0 for it.
    return sideways ? 0 : 90;
}

double HomeStationPicture::rotationValue(bool hasPicture, const QString& orientation, const QString& camera, double ret2)
{
    if (!hasPicture)
        return ret2;
    double v = 0;
    if (orientation == kUpside)
        v = 270;
    else if (orientation == kDefault)
        v = 90;
    else if (orientation == kLeft)
        v = 0;
    else if (orientation == kRight)
        v = 360;
    // The half turn is added once even if several conditions hold. Default with camera "0" and
    // ret2 0 gives 270, upsideDown gives 450: the sum is not brought back below 360.
    if (camera == QLatin1String("1") || camera == QLatin1String("0") || orientation == kUpside)
        v += 180;
    return v + ret2;
}

QPointF HomeStationPicture::cropShift(double r, double ret2, double z, double W, double H)
{
    // With z, W and H all 100, across is 480 and along is 640.
    const double across = 480 * H / 10000 * z;
    const double along = 640 * W / 10000 * z;
    // Angles are matched as given, not modulo 360: an r of 270 does not match -90 and ends with no
    // shift.
    if (near(r, 90) && (near(ret2, 0) || near(ret2, 90)))
        return {across, 0};
    if (near(r, 90) && near(ret2, 180))
        return {along, 0};
    if (near(r, 180) && (near(ret2, 90) || near(ret2, 180) || near(ret2, 270)))
        return {along, across};
    if (near(r, -90) && (near(ret2, 0) || near(ret2, 180) || near(ret2, 270)))
        return {0, across};
    return {0, 0};
}

HomeStationPicture::Snapshot HomeStationPicture::snapshot(const QRectF& b, bool turned, const QString& orientation)
{
    const double k = snapshotScale;
    // QTransform applies the left factor first, so the corner of b moves to the origin before the
    // turn and the scaling.
    QTransform m = QTransform::fromTranslate(-b.x(), -b.y());
    QSizeF size(b.width() * k, b.height() * k);
    if (turned && orientation == kLeft) {
        // For a b of 640 x 480 the turn puts y between -640 and 0; moving down by 640 brings the
        // picture back to the origin, and the size swaps its sides to match.
        m = m * QTransform().rotate(-90) * QTransform::fromTranslate(0, b.width());
        size.transpose();
    } else if (turned && orientation == kRight) {
        m = m * QTransform().rotate(90) * QTransform::fromTranslate(b.height(), 0);
        size.transpose();
    }
    m = m * QTransform::fromScale(k, k);
    // a picture's size is whole pixels, cut as a bitmap of that size would be
    const double w = std::isfinite(size.width()) ? std::floor(size.width()) : 0;
    const double h = std::isfinite(size.height()) ? std::floor(size.height()) : 0;
    // Negative, infinite and NaN sizes have become 0 by here, so a degenerate b gives an empty
    // size.
    return {QSize(int(std::max(0.0, w)), int(std::max(0.0, h))), m};
}
