// The settings kept on the device: read rules, defaults, durability and the password's move
// into protected storage.
#include "support/SimFixture.h"
#include "core/GLOB.h"
#include "core/HasToUpdate.h"
#include "core/PermissionAndroid.h"
#include <functional>

using platform::StoreValue;

namespace {

QString show(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
QString show(double v) { return QString::number(v); }
QString show(const QString& v) { return v.isNull() ? QStringLiteral("<null>") : QLatin1Char('"') + v + QLatin1Char('"'); }

struct Reading {
    const char* setting;
    std::function<QString()> read;
};

const std::vector<Reading>& readings()
{
    static const std::vector<Reading> all{
        {"termsAccepted", [] { return show(GLOB::termsAccepted()); }},
        {"firstInstall", [] { return show(GLOB::firstInstall()); }},
        {"askPermissionsFirstInstall", [] { return show(GLOB::askPermissionsFirstInstall()); }},
        {"GEOIP", [] { return show(GLOB::GEOIP()); }},
        {"AppDeactivation", [] { return show(GLOB::AppDeactivation()); }},
        {"videoDownloadReminder", [] { return show(GLOB::videoDownloadReminder()); }},
        {"firstUseVerUzorion", [] { return show(GLOB::firstUseVerUzorion()); }},
        {"autonoise", [] { return show(GLOB::autonoise()); }},
        {"homestationActivated", [] { return show(GLOB::homestationActivated()); }},
        {"UserID", [] { return show(GLOB::UserID()); }},
        {"UserName", [] { return show(GLOB::UserName()); }},
        {"UserEmail", [] { return show(GLOB::UserEmail()); }},
        {"UserPass", [] { return show(GLOB::UserPass()); }},
        {"passwordRecoverFailed", [] { return show(GLOB::passwordRecoverFailed()); }},
        {"isPublisher", [] { return show(GLOB::isPublisher()); }},
        {"micGain", [] { return show(GLOB::micGain()); }},
        {"micDetectionTime", [] { return show(GLOB::micDetectionTime()); }},
        {"selDetectionSound", [] { return show(GLOB::selDetectionSound()); }},
        {"remindUpdate", [] { return show(HasToUpdate::remindUpdate()); }},
        {"camAuthorised", [] { return show(PermissionAndroid::camAuthorised()); }},
        {"micAuthorised", [] { return show(PermissionAndroid::micAuthorised()); }},
        {"imageAuthorised", [] { return show(PermissionAndroid::imageAuthorised()); }},
    };
    return all;
}

QString read(const char* setting)
{
    for (const auto& r : readings())
        if (qstrcmp(r.setting, setting) == 0)
            return r.read();
    ADD_FAILURE() << "no reading for " << setting;
    return {};
}

class SettingsTest : public SimFixture {
protected:
    platform::SimKeyValueStore& qmbo() { return static_cast<platform::SimKeyValueStore&>(sim().stores().open(QStringLiteral("qmbo"))); }
    // What a new start of the application sees: durable storage and fresh run values.
    void restart()
    {
        sim().reopenStorage();
        GLOB::reset();
    }
};

TEST_F(SettingsTest, FreshInstallReadsTheDefaults)
{
    const std::map<std::string, QString> expected{
        {"termsAccepted", "false"}, {"firstInstall", "false"}, {"askPermissionsFirstInstall", "true"},
        {"GEOIP", "\"\""}, {"AppDeactivation", "false"}, {"videoDownloadReminder", "true"},
        {"firstUseVerUzorion", "true"}, {"autonoise", "false"}, {"homestationActivated", "false"},
        {"UserID", "<null>"}, {"UserName", "<null>"}, {"UserEmail", "<null>"}, {"UserPass", "<null>"},
        {"passwordRecoverFailed", "<null>"}, {"isPublisher", "true"}, {"micGain", "0"},
        {"micDetectionTime", "120"}, {"selDetectionSound", "1"}, {"remindUpdate", "true"},
        {"camAuthorised", "false"}, {"micAuthorised", "false"}, {"imageAuthorised", "false"},
    };
    for (const auto& r : readings())
        EXPECT_EQ(r.read(), expected.at(r.setting)) << r.setting;
}

// What an earlier run (or an earlier version) left in the store, and how each rule reads it.
TEST_F(SettingsTest, StoredValuesFollowEachReadRule)
{
    struct Case {
        const char* key;
        StoreValue stored;
        const char* setting;
        QString expected;
    };
    const Case cases[] = {
        // absent rule: a stored false, 0 or "" comes back as stored
        {"askPermissionsFirstInstall", StoreValue(false), "askPermissionsFirstInstall", "false"},
        {"videoDownloadReminder", StoreValue(false), "videoDownloadReminder", "false"},
        {"termsAccepted", StoreValue(true), "termsAccepted", "true"},
        {"termsAccepted", StoreValue::null(), "termsAccepted", "false"},
        {"firstUseVerUzorion", StoreValue::null(), "firstUseVerUzorion", "true"},
        {"GEOIP", StoreValue(""), "GEOIP", "\"\""},
        {"GEOIP", StoreValue("DE"), "GEOIP", "\"DE\""},
        // truthy rule: only a truthy value counts, else the fallback
        {"publisher", StoreValue(false), "isPublisher", "true"},
        {"autonoise", StoreValue(true), "autonoise", "true"},
        {"micDetectionTime", StoreValue(0.0), "micDetectionTime", "120"},
        {"micDetectionTime", StoreValue(45.0), "micDetectionTime", "45"},
        {"selDetectionSound", StoreValue(std::numeric_limits<double>::quiet_NaN()), "selDetectionSound", "1"},
        {"selDetectionSound", StoreValue(3.0), "selDetectionSound", "3"},
        {"micGain", StoreValue(0.0), "micGain", "0"},
        {"micGain", StoreValue(72.0), "micGain", "72"},
        // plain rule
        {"userid", StoreValue("4711"), "UserID", "\"4711\""},
        {"userid", StoreValue::null(), "UserID", "<null>"},
        {"username", StoreValue(""), "UserName", "\"\""},
        {"failed", StoreValue("erhalten"), "passwordRecoverFailed", "\"erhalten\""},
        // true rule: only the Boolean true
        {"homestatactived0", StoreValue(true), "homestationActivated", "true"},
        {"homestatactived0", StoreValue(1.0), "homestationActivated", "false"},
        {"homestatactived0", StoreValue("true"), "homestationActivated", "false"},
    };
    for (const Case& c : cases) {
        qmbo().seed(QString::fromLatin1(c.key), c.stored);
        GLOB::reset();
        EXPECT_EQ(read(c.setting), c.expected) << c.key;
        qmbo().remove(QString::fromLatin1(c.key));
    }
}

TEST_F(SettingsTest, SelcamDefaultFollowsTheCameraCountUntilSomethingIsStored)
{
    sim().cameras().setCount(1);
    EXPECT_EQ(GLOB::selcam(), "0");
    sim().cameras().setCount(2);
    EXPECT_EQ(GLOB::selcam(), "1");

    qmbo().seed(QStringLiteral("selcam"), StoreValue("0"));
    EXPECT_EQ(GLOB::selcam(), "0") << "a stored \"0\" is a non-empty text and wins";
    sim().cameras().setCount(1);
    EXPECT_EQ(GLOB::selcam(), "0");

    qmbo().seed(QStringLiteral("selcam"), StoreValue(""));
    sim().cameras().setCount(2);
    EXPECT_EQ(GLOB::selcam(), "1");
}

TEST_F(SettingsTest, MicGainIsTheMaximumOnAReceiver)
{
    GLOB::setMicGain(30);
    EXPECT_EQ(GLOB::micGain(), 30);
    GLOB::setIsPublisher(false);
    EXPECT_EQ(GLOB::micGain(), GLOB::maxGain);
    qmbo().seed(QStringLiteral("micGain"), StoreValue(80.0));
    EXPECT_EQ(GLOB::micGain(), 50);
}

TEST_F(SettingsTest, MicGainSetterReachesTheSharedMicrophoneBeforeTheFlush)
{
    int flushesSeen = -1;
    double gainSeen = -1;
    GLOB::onMicGainChanged = [&](double gain) {
        gainSeen = gain;
        flushesSeen = qmbo().flushCount();
    };
    const int before = qmbo().flushCount();
    GLOB::setMicGain(35);
    GLOB::onMicGainChanged = nullptr;

    EXPECT_EQ(gainSeen, 35);
    EXPECT_EQ(flushesSeen, before);
    EXPECT_EQ(qmbo().durable(QStringLiteral("micGain")), StoreValue(35.0));
}

TEST_F(SettingsTest, PublisherFalseHoldsForTheRunOnly)
{
    GLOB::setIsPublisher(false);
    EXPECT_FALSE(GLOB::isPublisher());
    restart();
    EXPECT_TRUE(GLOB::isPublisher()) << "a stored false falls back to the new run's true";
}

TEST_F(SettingsTest, ZeroDetectionTimeHoldsUntilRestart)
{
    GLOB::setMicDetectionTime(0);
    EXPECT_EQ(GLOB::micDetectionTime(), 0);
    restart();
    EXPECT_EQ(GLOB::micDetectionTime(), 120);

    GLOB::setMicGain(0);
    GLOB::setSelDetectionSound(0);
    EXPECT_EQ(GLOB::selDetectionSound(), 0);
    restart();
    EXPECT_EQ(GLOB::selDetectionSound(), 1);
    EXPECT_EQ(GLOB::micGain(), 0);
}

TEST_F(SettingsTest, EverySetterIsDurableWhenItReturns)
{
    GLOB::setTermsAccepted(true);
    GLOB::setGEOIP(QStringLiteral("FR"));
    GLOB::setUserID(QStringLiteral("12"));
    GLOB::setSelcam(QStringLiteral("1"));
    GLOB::setHomestationActivated(true);
    GLOB::setSelDetectionSound(2);
    HasToUpdate::setRemindUpdate(false);
    PermissionAndroid::setMicAuthorised(true);
    restart();
    EXPECT_TRUE(GLOB::termsAccepted());
    EXPECT_EQ(GLOB::GEOIP(), "FR");
    EXPECT_EQ(GLOB::UserID(), "12");
    EXPECT_EQ(GLOB::selcam(), "1");
    EXPECT_TRUE(GLOB::homestationActivated());
    EXPECT_EQ(GLOB::selDetectionSound(), 2);
    EXPECT_FALSE(HasToUpdate::remindUpdate());
    EXPECT_TRUE(PermissionAndroid::micAuthorised());

    GLOB::setUserID(QString());
    restart();
    EXPECT_TRUE(GLOB::UserID().isNull());
}

TEST_F(SettingsTest, PasswordLivesInProtectedStorageOnly)
{
    GLOB::setUserPass(QStringLiteral("s3cret"));
    EXPECT_EQ(GLOB::UserPass(), "s3cret");
    EXPECT_EQ(sim().credentials().read(QStringLiteral("UserPass")), QStringLiteral("s3cret"));
    for (const QString& key : qmbo().durableKeys()) {
        const auto v = qmbo().durable(key);
        EXPECT_FALSE(v && v->isText() && v->toText().contains(QStringLiteral("s3cret"))) << qPrintable(key);
    }
    restart();
    EXPECT_EQ(GLOB::UserPass(), "s3cret");

    GLOB::setUserPass(QString());
    EXPECT_TRUE(GLOB::UserPass().isNull());
    EXPECT_FALSE(sim().credentials().read(QStringLiteral("UserPass")).has_value());
}

TEST_F(SettingsTest, LegacyPasswordMovesIntoProtectedStorageAtFirstRead)
{
    qmbo().seed(QStringLiteral("userpass"), StoreValue("old-pass"));
    EXPECT_EQ(GLOB::UserPass(), "old-pass");
    EXPECT_EQ(sim().credentials().read(QStringLiteral("UserPass")), QStringLiteral("old-pass"));
    EXPECT_FALSE(qmbo().durable(QStringLiteral("userpass")).has_value());
    restart();
    EXPECT_EQ(GLOB::UserPass(), "old-pass");
}

TEST_F(SettingsTest, LegacyPasswordStaysWhereProtectedStorageIsUnavailable)
{
    sim().credentials().setProtected(false);
    qmbo().seed(QStringLiteral("userpass"), StoreValue("old-pass"));
    EXPECT_EQ(GLOB::UserPass(), "old-pass");
    EXPECT_TRUE(qmbo().durable(QStringLiteral("userpass")).has_value());
    // an automatic login stores the password it has just read
    GLOB::setUserPass(GLOB::UserPass());
    EXPECT_TRUE(qmbo().durable(QStringLiteral("userpass")).has_value());
    restart();
    EXPECT_EQ(GLOB::UserPass(), "old-pass") << "nothing is lost";
}

TEST_F(SettingsTest, LegacyPasswordStaysWhenTheMoveFails)
{
    sim().credentials().failWrites(1);
    qmbo().seed(QStringLiteral("userpass"), StoreValue("old-pass"));
    EXPECT_EQ(GLOB::UserPass(), "old-pass");
    EXPECT_TRUE(qmbo().durable(QStringLiteral("userpass")).has_value());
    EXPECT_EQ(GLOB::UserPass(), "old-pass");
    EXPECT_FALSE(qmbo().durable(QStringLiteral("userpass")).has_value()) << "the next read moves it";
}

TEST_F(SettingsTest, NewPasswordRemovesTheLegacyKeyEvenWithoutProtectedStorage)
{
    sim().credentials().setProtected(false);
    qmbo().seed(QStringLiteral("userpass"), StoreValue("old-pass"));
    GLOB::setUserPass(QStringLiteral("new-pass"));
    EXPECT_FALSE(qmbo().durable(QStringLiteral("userpass")).has_value());
    EXPECT_EQ(GLOB::UserPass(), "new-pass");
    restart();
    EXPECT_TRUE(GLOB::UserPass().isNull()) << "kept for the run only, never in the clear";
}

TEST_F(SettingsTest, ProtectedEntryWinsOverTheLegacyKey)
{
    sim().credentials().write(QStringLiteral("UserPass"), QStringLiteral("current"));
    qmbo().seed(QStringLiteral("userpass"), StoreValue("stale"));
    EXPECT_EQ(GLOB::UserPass(), "current");
    EXPECT_FALSE(qmbo().durable(QStringLiteral("userpass")).has_value()) << "no clear copy stays beside it";
    restart();
    EXPECT_EQ(GLOB::UserPass(), "current");
}

TEST_F(SettingsTest, ResetPutsTheRunValuesBack)
{
    GLOB::licenseID = QStringLiteral("77");
    GLOB::devID = QStringLiteral("d");
    GLOB::aliveStatus = 1;
    GLOB::homeStationRunning = true;
    GLOB::setLanguage(QStringLiteral("de_DE"));
    GLOB::reset();
    EXPECT_TRUE(GLOB::licenseID.isNull());
    EXPECT_EQ(GLOB::devID, "");
    EXPECT_TRUE(std::isnan(GLOB::aliveStatus));
    EXPECT_FALSE(GLOB::homeStationRunning);
    EXPECT_TRUE(std::isnan(GLOB::screenSize));
    EXPECT_EQ(GLOB::getLanguage(), "en_US");
}

} // namespace
