#include "StationPair.h"
#include "ServiceReply.h"

StationPair StationPair::fromElement(const QDomElement& license)
{
    StationPair p;
    p.id = ServiceReply::childText(license, QStringLiteral("id"));
    p.name = ServiceReply::childText(license, QStringLiteral("name"));
    p.homestation_devid = ServiceReply::childText(license, QStringLiteral("homestation_devid"));
    p.homestation_available = ServiceReply::childText(license, QStringLiteral("homestation_available"));
    p.receiver_devid = ServiceReply::childText(license, QStringLiteral("receiver_devid"));
    p.receiver_available = ServiceReply::childText(license, QStringLiteral("receiver_available"));
    return p;
}

bool StationPair::hasFreeRole() const
{
    return homestation_available == QLatin1String("1") || receiver_available == QLatin1String("1");
}

static bool sameDevice(const QString& a, const QString& b)
{
    return !a.isNull() && !b.isNull() && a == b;
}

bool StationPair::homeStationDeviceIs(const QString& uid) const
{
    return sameDevice(homestation_devid, uid);
}

bool StationPair::receiverDeviceIs(const QString& uid) const
{
    return sameDevice(receiver_devid, uid);
}
