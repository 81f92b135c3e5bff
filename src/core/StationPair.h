#pragma once
// One station pair of the account, as a "license" element of the login reply lists it. Every
// field is the element's text; a missing element is a null QString and equals nothing.
#include <QDomElement>
#include <QString>

class StationPair {
public:
    static StationPair fromElement(const QDomElement& license);

    QString id;
    QString name;
    QString homestation_devid;
    QString homestation_available;
    QString receiver_devid;
    QString receiver_available;

    bool hasFreeRole() const;
    // Whether this device (its id `uid`, null when the device cannot give one) holds or held
    // the role last. A missing id never matches, not even a missing one.
    bool homeStationDeviceIs(const QString& uid) const;
    bool receiverDeviceIs(const QString& uid) const;
};
