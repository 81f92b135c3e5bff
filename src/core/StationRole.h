#pragma once
// The role a device claims with the second login step, sent as `licensemode`.
#include <QString>

class StationRole {
public:
    StationRole() = delete;
    static inline const QString HomeStation = QStringLiteral("1");
    static inline const QString Receiver = QStringLiteral("2");
};
