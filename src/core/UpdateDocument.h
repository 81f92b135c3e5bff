#pragma once
// The web service's note on the newest builds of the application, and whether it means an
// update for this build.
#include <QByteArray>
#include <QString>
#include <optional>

class UpdateDocument {
public:
    // A body that is not XML reads as a document without any of the elements.
    static UpdateDocument parse(const QByteArray& body);

    QString versionAndroidarmv7; // null when missing
    QString versionAndroidarmv8;
    QString showUpdateAndroid;
    QString androidAppStore;

    struct Offer {
        QString offered;
        QString installed;
    };
    // The versions to name in the offer for a build of `architecture` that owns the two given
    // versions; none when no update applies. Versions are compared as texts: any difference,
    // an older one too, is an update.
    std::optional<Offer> offerFor(const QString& architecture, const QString& ownsArmv7,
                                  const QString& ownsArmv8) const;
};
