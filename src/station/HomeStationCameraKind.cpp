/*
 * Translates between the slot's text and camera sides. parse is strict and refuses other values,
 * while forCamera takes every index except "1" as the back camera.
 */
#include "HomeStationCameraKind.h"
#include <optional>

std::optional<HomeStationCameraKind::Flags> HomeStationCameraKind::parse(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString v = value.toString();
    if (v == frontCam)
        return Flags{true, false};
    if (v == backCam)
        return Flags{false, true};
    if (v == undefinedCam)
        return Flags{false, false};
    return std::nullopt;
}

QString HomeStationCameraKind::forCamera(const QString& index)
{
    return index == QLatin1String("1") ? frontCam : backCam;
}
