// Whether the service's note on the newest builds means an update for this build.
#include "core/UpdateDocument.h"
#include <gtest/gtest.h>

namespace {

QByteArray document(const char* armv7, const char* armv8, const char* show)
{
    QByteArray xml = "<update>";
    if (armv7)
        xml += "<versionAndroidarmv7>" + QByteArray(armv7) + "</versionAndroidarmv7>";
    if (armv8)
        xml += "<versionAndroidarmv8>" + QByteArray(armv8) + "</versionAndroidarmv8>";
    if (show)
        xml += "<showUpdateAndroid>" + QByteArray(show) + "</showUpdateAndroid>";
    return xml + "<androidAppStore>https://store.example/app</androidAppStore></update>";
}

TEST(UpdateDocumentTest, OfferDependsOnTheBuildAndAnyDifferenceOfTheVersionText)
{
    struct Case {
        const char* name;
        QByteArray body;
        const char* architecture;
        const char* offered; // null: no offer
        const char* installed;
    };
    const Case cases[] = {
        {"armv8, newer", document("1.1.643", "1.1.700", "true"), "armv8", "1.1.700", "1.1.644"},
        {"armv8, same version", document("1.1.600", "1.1.644", "true"), "armv8", nullptr, nullptr},
        {"armv8, older still counts", document("1.1.643", "1.1.600", "true"), "armv8", "1.1.600", "1.1.644"},
        {"armv7 reads its own version", document("1.1.650", "1.1.644", "true"), "armv7", "1.1.650", "1.1.643"},
        {"armv7, only armv8 differs", document("1.1.643", "1.1.700", "true"), "armv7", nullptr, nullptr},
        {"bundle, only armv7 differs: names armv8", document("1.1.650", "1.1.644", "true"), "aab", "1.1.644", "1.1.644"},
        {"bundle, nothing differs", document("1.1.643", "1.1.644", "true"), "aab", nullptr, nullptr},
        {"not to be shown", document("1.1.643", "1.1.700", "false"), "armv8", nullptr, nullptr},
        {"show missing", document("1.1.643", "1.1.700", nullptr), "armv8", nullptr, nullptr},
        {"version missing", document("1.1.650", nullptr, "true"), "armv8", nullptr, nullptr},
        {"unknown build", document("1.1.650", "1.1.700", "true"), "x86", nullptr, nullptr},
        {"not XML", "<html>maintenance", "armv8", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto offer = UpdateDocument::parse(c.body).offerFor(QLatin1String(c.architecture),
                                                                  QStringLiteral("1.1.643"), QStringLiteral("1.1.644"));
        ASSERT_EQ(offer.has_value(), c.offered != nullptr);
        if (offer) {
            EXPECT_EQ(offer->offered, QLatin1String(c.offered));
            EXPECT_EQ(offer->installed, QLatin1String(c.installed));
        }
    }
}

} // namespace
