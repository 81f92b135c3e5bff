// Phone or tablet by the screen diagonal, the device description and the time stamp.
#include "support/SimFixture.h"
#include "core/GLOB.h"
#include <QTimeZone>
#include <cmath>

namespace {

// Sets up a simulated screen, density, device record and clock, then checks what the GLOB helpers
// make of them. getIsPhone and getIstablet are more than queries: they can switch the stage's
// automatic orientation, and getIsPhone also leaves the diagonal in GLOB::screenSize. The order of
// calls therefore matters, and the tests set the orientation flag by hand before a call whose
// effect they want to see.
class DeviceHelpersTest : public SimFixture {};

TEST_F(DeviceHelpersTest, DeviceClassByDiagonalSwitchesAutomaticOrientation)
{
    struct Case {
        const char* device;
        int width, height, dpi;
        bool phone;
        double diagonal;
    };
    // The diagonal in pixels divided by the density gives inches. 624 by 832 has a diagonal of
    // 1040, and 1040 / 160 is exactly 6.5, still a phone. One pixel more in width gives about
    // 6.504, a tablet, though within the tolerance it still matches 6.5.
    const Case cases[] = {
        {"phone", 1080, 2220, 480, true, 5.14},
        {"tablet", 1600, 2560, 320, false, 9.43},
        {"tablet in landscape", 2560, 1600, 320, false, 9.43},
        {"exactly 6.5 in", 624, 832, 160, true, 6.5},
        {"just above 6.5 in", 625, 832, 160, false, 6.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        sim().device().values().densityDpi = c.dpi;
        sim().stage().resize(c.width, c.height);

        // Each test switches only on its own answer: off for a phone, on for a tablet.
        sim().stage().setAutoOrients(true);
        EXPECT_EQ(GLOB::getIsPhone(), c.phone);
        EXPECT_NEAR(GLOB::screenSize, c.diagonal, 0.005);
        EXPECT_EQ(sim().stage().autoOrients(), !c.phone);

        // Starts from off this time, so that a tablet's switch to on can be seen; for a phone the
        // flag must simply stay off.
        sim().stage().setAutoOrients(false);
        EXPECT_EQ(GLOB::getIstablet(), !c.phone);
        EXPECT_EQ(sim().stage().autoOrients(), !c.phone);
    }
}

// A desktop sizes its window in pixels of its own and counts its density in device pixels: the
// same window is the same device class at every scale factor.
TEST_F(DeviceHelpersTest, TheStageIsMeasuredInTheDevicePixelsTheDensityCounts)
{
    // At scale 1 the diagonal is about 1101 pixels, and 1101 / 96 gives 11.47 inches. At scale 2
    // both the pixels and the density double, so the quotient stays the same.
    sim().stage().resize(540, 960);
    for (const int scale : {1, 2, 3}) {
        SCOPED_TRACE(scale);
        sim().stage().setPixelRatio(scale);
        sim().device().values().densityDpi = 96 * scale;
        EXPECT_FALSE(GLOB::getIsPhone());
        EXPECT_NEAR(GLOB::screenSize, 11.47, 0.005);
        EXPECT_TRUE(GLOB::getIstablet());
    }
}

TEST_F(DeviceHelpersTest, PhoneSwitchesAutomaticOrientationOffAtEveryCall)
{
    sim().device().phone();
    GLOB::getIsPhone();
    // Undoes the first call's switch; the second call must switch again even though the device
    // class has not changed.
    sim().stage().setAutoOrients(true);
    GLOB::getIsPhone();
    EXPECT_FALSE(sim().stage().autoOrients());
}

TEST_F(DeviceHelpersTest, WithoutDeviceInformationNothingIsKnownAndNothingSwitches)
{
    sim().device().none();
    const int switchesBefore = int(sim().stage().autoOrientsCalls().size());
    // A plausible phone size left from before, which shows that the NaN below is written by the
    // calls.
    GLOB::screenSize = 4;
    EXPECT_FALSE(GLOB::getIsPhone());
    EXPECT_FALSE(GLOB::getIstablet());
    EXPECT_TRUE(std::isnan(GLOB::screenSize));
    // Counts the calls instead of reading the flag, since setting the flag to the value it already
    // has would not show.
    EXPECT_EQ(int(sim().stage().autoOrientsCalls().size()), switchesBefore);
    EXPECT_EQ(GLOB::DeviceResolution(), 0);
    EXPECT_EQ(GLOB::androidScreenHeight(), 0);
    EXPECT_TRUE(GLOB::UID().isNull());
    EXPECT_TRUE(GLOB::PhoneType().isNull());
}

TEST_F(DeviceHelpersTest, MissingDensityMakesTheDiagonalUnknown)
{
    // Only the density is missing here. Without it the pixels cannot be turned into inches, so the
    // device is neither phone nor tablet.
    sim().device().values().densityDpi.reset();
    EXPECT_FALSE(GLOB::getIsPhone());
    EXPECT_FALSE(GLOB::getIstablet());
    EXPECT_EQ(GLOB::DeviceResolution(), 0);
}

TEST_F(DeviceHelpersTest, MetricsAndIdComeFromTheDevice)
{
    sim().device().tablet();
    EXPECT_EQ(GLOB::DeviceResolution(), 320);
    EXPECT_EQ(GLOB::androidScreenHeight(), 2560);
    EXPECT_FALSE(GLOB::UID().isEmpty());
    EXPECT_EQ(GLOB::UID(), sim().device().vendorDeviceId().value());
}

TEST_F(DeviceHelpersTest, LandscapeOnlyWhenWiderThanHigh)
{
    sim().stage().resize(800, 600);
    EXPECT_TRUE(GLOB::getIsLandscape());
    // A square stage is the edge case and does not count as landscape.
    sim().stage().resize(600, 600);
    EXPECT_FALSE(GLOB::getIsLandscape());
    sim().stage().resize(600, 800);
    EXPECT_FALSE(GLOB::getIsLandscape());
}

TEST_F(DeviceHelpersTest, PhoneTypeDescribesTheDeviceWithNullForMissingValues)
{
    sim().device().phone();
    auto& v = sim().device().values();
    v.manufacturer = QStringLiteral("Acme");
    v.model = QStringLiteral("A1");
    v.osName.reset();
    v.osVersion = QStringLiteral("14");
    v.osApiLevel.reset();
    GLOB::setGEOIP(QStringLiteral("AT"));
    EXPECT_EQ(GLOB::PhoneType(),
              "App Version: Tavrix Android v. 1.1.644 | ARMV8 | Manufacturer: Acme | Model: A1 | OS: null"
              " | OS Version: 14 | osAPI Level: null | DPI: 480 | Location: AT");

    GLOB::setGEOIP(QStringLiteral(""));
    // A missing density is printed as 0, unlike the other missing values, which appear as null; an
    // empty location leaves nothing after its label.
    v.densityDpi.reset();
    EXPECT_TRUE(GLOB::PhoneType().endsWith(" | DPI: 0 | Location: "));
}

TEST_F(DeviceHelpersTest, ActivityTimeStampHasNoLeadingZeroOnTheHour)
{
    struct Case {
        QTime time;
        const char* expected;
    };
    // Only the hour loses its leading zero; minutes and seconds keep two digits, and midnight is a
    // single 0.
    const Case cases[] = {
        {QTime(9, 5, 3), "2020-05-07 9:05:03"},
        {QTime(21, 5, 3), "2020-05-07 21:05:03"},
        {QTime(0, 0, 0), "2020-05-07 0:00:00"},
    };
    for (const Case& c : cases) {
        sim().wallClock().set(QDateTime(QDate(2020, 5, 7), c.time));
        EXPECT_EQ(GLOB::ActivityTimeStamp(), c.expected);
    }
    sim().wallClock().set(QDateTime(QDate(2020, 12, 31), QTime(23, 59, 59)));
    // One second carries the time over midnight, the month and the year at once.
    sim().advance(1000);
    EXPECT_EQ(GLOB::ActivityTimeStamp(), "2021-01-01 0:00:00") << "follows the runtime clock";
}

TEST_F(DeviceHelpersTest, LanguageIsKeptAsGiven)
{
    // Holds only if no earlier test's language is still set when this one starts.
    EXPECT_EQ(GLOB::getLanguage(), "en_US");
    GLOB::setLanguage(QStringLiteral("pt_BR"));
    EXPECT_EQ(GLOB::getLanguage(), "pt_BR");
}

} // namespace
