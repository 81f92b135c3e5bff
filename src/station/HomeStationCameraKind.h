#pragma once
// Which camera side the home station uses, as it writes it into "homestationandroidcamera".
#include <QString>
#include <QVariant>
#include <optional>

class HomeStationCameraKind {
public:
    static inline const QString frontCam = QStringLiteral("frontCam");
    static inline const QString backCam = QStringLiteral("backCam");
    // Written by home stations that cannot tell; a text, not an absent slot.
    static inline const QString undefinedCam = QStringLiteral("undefined");

    struct Flags {
        bool front = false;
        bool back = false;
    };
    // The receiver's camera flags for a slot value; none when the value is none of the three.
    static std::optional<Flags> parse(const QVariant& value);
    // The value this home station writes for its camera index ("1" front, "0" back).
    static QString forCamera(const QString& index);
};
