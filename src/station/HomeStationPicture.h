#pragma once
// The geometry of the home station's camera picture: its turn by camera and device, the
// orientation it reports, the rotation value an activity carries, and the cut and turn of a
// snapshot. Pure functions of their arguments.
#include "platform/IStage.h"
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>

class HomeStationPicture {
public:
    HomeStationPicture() = delete;

    static constexpr double snapshotScale = 0.8;

    static QString orientationName(platform::DeviceOrientation orientation);

    // The orientation as the per-frame check sees it; empty off the screen.
    static QString checkOrientation(const QString& device, bool onStage, bool autoOrients, int stageW, int stageH);
    // The orientation that the update stores; whether it is then reported is `reported`.
    static QString updatedOrientation(const QString& device, bool autoOrients, int stageW, int stageH);
    static bool reported(const QString& orientation);

    // The turn in degrees before the user's own rotation. A device that is neither phone nor
    // tablet turns as a phone does.
    static double baseAngle(const QString& camera, bool tablet, const QString& maker, const QString& orientation);

    // The rotation value sent with an activity.
    static double rotationValue(bool hasPicture, const QString& orientation, const QString& camera, double ret2);

    // How far a zoomed snapshot's box moves, by the picture's turn (normalised), the user's
    // rotation, the zoom step and the mask's size.
    static QPointF cropShift(double pictureRotation, double ret2, double step, double maskW, double maskH);

    struct Snapshot {
        QSize size;
        QTransform transform;
    };
    // The picture to make from the box `b` of the container, and the transform that draws the
    // container into it. `turned` is set when the screen stays put while the device turns.
    static Snapshot snapshot(const QRectF& b, bool turned, const QString& orientation);
};
