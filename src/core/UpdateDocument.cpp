#include "UpdateDocument.h"
#include "ServiceReply.h"

UpdateDocument UpdateDocument::parse(const QByteArray& body)
{
    const ServiceReply reply = ServiceReply::parse(body);
    const QDomElement root = reply.root();
    UpdateDocument doc;
    doc.versionAndroidarmv7 = ServiceReply::childText(root, QStringLiteral("versionAndroidarmv7"));
    doc.versionAndroidarmv8 = ServiceReply::childText(root, QStringLiteral("versionAndroidarmv8"));
    doc.showUpdateAndroid = ServiceReply::childText(root, QStringLiteral("showUpdateAndroid"));
    doc.androidAppStore = ServiceReply::childText(root, QStringLiteral("androidAppStore"));
    return doc;
}

std::optional<UpdateDocument::Offer> UpdateDocument::offerFor(const QString& architecture,
                                                               const QString& ownsArmv7,
                                                               const QString& ownsArmv8) const
{
    if (showUpdateAndroid != QLatin1String("true"))
        return std::nullopt;
    // A document without the version of a build says nothing about that build.
    const bool armv7Differs = !versionAndroidarmv7.isNull() && versionAndroidarmv7 != ownsArmv7;
    const bool armv8Differs = !versionAndroidarmv8.isNull() && versionAndroidarmv8 != ownsArmv8;
    if (architecture == QLatin1String("armv7") && armv7Differs)
        return Offer{versionAndroidarmv7, ownsArmv7};
    if (architecture == QLatin1String("armv8") && armv8Differs)
        return Offer{versionAndroidarmv8, ownsArmv8};
    if (architecture == QLatin1String("aab") && (armv7Differs || armv8Differs)) {
        // The bundle names the armv8 versions whichever build changed; without an armv8
        // version there is nothing to name.
        if (versionAndroidarmv8.isNull())
            return std::nullopt;
        return Offer{versionAndroidarmv8, ownsArmv8};
    }
    return std::nullopt;
}
