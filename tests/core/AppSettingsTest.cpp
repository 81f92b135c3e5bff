// Built-in service addresses, overridden by the environment and then by options, with unsafe
// values refused.
#include "core/AppSettings.h"
#include "core/GLOB.h"
#include <gtest/gtest.h>
#include <cstdlib>

namespace {

// Feeds made-up command lines and environment variables to AppSettings::load and reads the result
// back through the static getters. An option wins over its variable, a variable wins over the
// built-in value, and a refused value leaves what the layer below it gave. Settings and
// environment both belong to the process, so the fixture clears the variables around each test and
// resets the settings after it. Tests that provoke a refusal capture stderr, where the refused
// variable or option is named.
class AppSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override
    {
        clear();
        AppSettings::reset();
    }
    // A variable set by a test, directly or through an option such as --ca-file, has to be listed
    // here or unset by the test itself, or it stays set for the tests that run later in the same
    // process.
    static void clear()
    {
        for (const char* v : {"TAVRIX_ORIGIN", "TAVRIX_WEBSITE", "TAVRIX_SUPPORT_EMAIL", "TAVRIX_PUSH_APP_ID", "TAVRIX_CA_FILE",
                              "TAVRIX_MAIL_SECRET", "TAVRIX_CLOSING_LINE"})
            unsetenv(v);
    }
    // Puts the program name first, as in a real argument list; load hands it back together with
    // the arguments it did not use.
    static QStringList args(QStringList rest) { return QStringList{QStringLiteral("tavrix")} + rest; }
};

TEST_F(AppSettingsTest, BuiltInValues)
{
    EXPECT_EQ(AppSettings::load(args({})), QStringList{"tavrix"});
    EXPECT_EQ(AppSettings::origin(), "https://ws.tavrix.example");
    EXPECT_EQ(AppSettings::webSite(), "https://www.tavrix.example");
    EXPECT_EQ(AppSettings::supportEmail(), "support@tavrix.example");
    // Checks the form of the built-in id, not its value, so another well-formed id passes too.
    EXPECT_TRUE(AppSettings::isAcceptableUuid(AppSettings::pushAppId()));
    EXPECT_TRUE(AppSettings::caFile().isEmpty());
    EXPECT_EQ(AppSettings::mailSecret(), "qmbv");
}

TEST_F(AppSettingsTest, MailSecretIsFourLowercaseLetters)
{
    setenv("TAVRIX_MAIL_SECRET", "abcd", 1);
    AppSettings::load(args({}));
    EXPECT_EQ(AppSettings::mailSecret(), "abcd");
    AppSettings::load(args({"--mail-secret=wxyz"}));
    EXPECT_EQ(AppSettings::mailSecret(), "wxyz");

    testing::internal::CaptureStderr();
    // Each value breaks the rule in one way: capitals, one letter too few, one too many, a
    // character that is no letter, and nothing at all.
    for (const char* bad : {"ABCD", "abc", "abcde", "ab&d", ""})
        AppSettings::load(args({QStringLiteral("--mail-secret=") + QLatin1String(bad)}));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(AppSettings::mailSecret(), "abcd"); // each load starts again from the environment
    EXPECT_NE(err.find("--mail-secret"), std::string::npos);
}

TEST_F(AppSettingsTest, ClosingLineOfTheVersionLineIsASetting)
{
    AppSettings::load(args({}));
    // The line is written out in full, so it pins the order of the parts and the separator; the
    // last part is the built-in closing line.
    EXPECT_EQ(GLOB::AppVersionStartScreen(), "Build 1.1.644 | support@tavrix.example | https://www.tavrix.example | Tavrix");

    setenv("TAVRIX_CLOSING_LINE", "(c) Tavrix team", 1);
    AppSettings::load(args({}));
    EXPECT_EQ(AppSettings::closingLine(), "(c) Tavrix team");
    AppSettings::load(args({"--closing-line=Made with care"}));
    EXPECT_TRUE(GLOB::AppVersionStartScreen().endsWith(" | https://www.tavrix.example | Made with care"));

    // Each refused value leaves the environment's.
    testing::internal::CaptureStderr();
    // Empty, only blanks, a line break, a tab, and 81 characters. With the 80 accepted at the end
    // of the test, this fixes the longest closing line at exactly 80.
    const QString bad[] = {QString(), QStringLiteral("   "), QStringLiteral("two\nlines"), QStringLiteral("tab\there"),
                           QString(81, QLatin1Char('x'))};
    for (const QString& value : bad)
        AppSettings::load(args({QStringLiteral("--closing-line=") + value}));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(AppSettings::closingLine(), "(c) Tavrix team");
    EXPECT_NE(err.find("--closing-line"), std::string::npos);
    EXPECT_TRUE(AppSettings::isAcceptableClosingLine(QString(80, QLatin1Char('x'))));
}

TEST_F(AppSettingsTest, OriginRules)
{
    struct Case {
        const char* origin;
        bool ok;
    };
    const Case cases[] = {
        {"https://ws.example.org", true},
        {"https://ws.example.org:8443/", true},
        {"HTTPS://ws.example.org", true},
        {"http://127.0.0.1:8080", true},
        {"http://127.45.0.9", true},
        {"http://localhost:3000", true},
        {"http://[::1]:8080", true},
        {"http://ws.example.org", false},
        {"http://128.0.0.1", false},
        {"http://localhost.evil.example", false},
        {"ftp://ws.example.org", false},
        {"https://", false},
        {"ws.example.org", false},
        {"https://user:pw@ws.example.org", false},
        {"https://ws.example.org/api", false},
        {"https://ws.example.org?x=1", false},
        {"https://ws.example.org#top", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppSettings::isAcceptableOrigin(QString::fromLatin1(c.origin)), c.ok) << c.origin;
}

TEST_F(AppSettingsTest, EnvironmentThenOptionsWin)
{
    setenv("TAVRIX_ORIGIN", "http://127.0.0.1:9000", 1);
    setenv("TAVRIX_SUPPORT_EMAIL", "help@example.org", 1);
    // The origin is given both ways, so the option must win; the support address has only its
    // variable, which must survive the options.
    const QStringList rest = AppSettings::load(args({"--origin=https://other.example.org/", "--keep-me",
                                                     "--push-app-id=00000000-0000-4000-8000-000000000000",
                                                     "--website=http://localhost:8081"}));
    // The three known options are used up, while the unknown one is passed on in its place after
    // the program name.
    EXPECT_EQ(rest, QStringList({"tavrix", "--keep-me"}));
    // The closing slash of the option is dropped from the stored origin.
    EXPECT_EQ(AppSettings::origin(), "https://other.example.org");
    EXPECT_EQ(AppSettings::supportEmail(), "help@example.org");
    EXPECT_EQ(AppSettings::pushAppId(), "00000000-0000-4000-8000-000000000000");
    EXPECT_EQ(AppSettings::webSite(), "http://localhost:8081");
}

TEST_F(AppSettingsTest, BadValueKeepsTheDefaultAndNamesOnlyTheVariable)
{
    // Every bad value in this test carries the same marker word, so one search of the captured
    // output at the end shows whether any refused text was repeated there.
    setenv("TAVRIX_ORIGIN", "http://attacker.example/SECRETVALUE", 1);
    setenv("TAVRIX_SUPPORT_EMAIL", "a@b.example?cc=SECRETVALUE", 1);
    testing::internal::CaptureStderr();
    AppSettings::load(args({"--push-app-id=SECRETVALUE"}));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(AppSettings::origin(), AppSettings::defaultOrigin);
    EXPECT_EQ(AppSettings::supportEmail(), AppSettings::defaultSupportEmail);
    EXPECT_EQ(AppSettings::pushAppId(), AppSettings::defaultPushAppId);
    EXPECT_NE(err.find("TAVRIX_ORIGIN"), std::string::npos);
    EXPECT_NE(err.find("TAVRIX_SUPPORT_EMAIL"), std::string::npos);
    EXPECT_NE(err.find("--push-app-id"), std::string::npos);
    EXPECT_EQ(err.find("SECRETVALUE"), std::string::npos) << err;
}

TEST_F(AppSettingsTest, BadOptionKeepsTheEnvironmentValue)
{
    setenv("TAVRIX_ORIGIN", "http://127.0.0.1:9000", 1);
    testing::internal::CaptureStderr();
    AppSettings::load(args({"--origin=http://ws.example.org"}));
    // The text is dropped; capturing only keeps the expected complaint out of the test output.
    testing::internal::GetCapturedStderr();
    // The refused option falls back to the variable, not to the built-in origin.
    EXPECT_EQ(AppSettings::origin(), "http://127.0.0.1:9000");
}

TEST_F(AppSettingsTest, CaFileOptionSetsTheVariable)
{
    AppSettings::load(args({"--ca-file=/tmp/test-ca.pem"}));
    // The option is written into the environment as well, so code that reads only the variable
    // sees the same path.
    EXPECT_EQ(qEnvironmentVariable("TAVRIX_CA_FILE"), "/tmp/test-ca.pem");
    EXPECT_EQ(AppSettings::caFile(), "/tmp/test-ca.pem");
}

TEST_F(AppSettingsTest, TestCameraOptionSetsTheVariableAndIsNoLeftoverArgument)
{
    // clear() does not cover this variable, so the test removes it before and after. A failed
    // EXPECT does not leave the test, so the removal at the end still runs.
    unsetenv("TAVRIX_TEST_CAMERA");
    const QStringList rest = AppSettings::load(args({"--test-camera"}));
    EXPECT_EQ(qEnvironmentVariable("TAVRIX_TEST_CAMERA"), "1");
    // Only the program name is left.
    EXPECT_EQ(rest.size(), 1);
    unsetenv("TAVRIX_TEST_CAMERA");
}

} // namespace
