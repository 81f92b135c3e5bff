#include "platform/ResourceStrings.h"
#include <QFile>
#include <gtest/gtest.h>

using platform::ResourceStrings;

TEST(ResourceStringsTest, ParsesLinesAsTheBundleFilesWriteThem)
{
    const auto texts = ResourceStrings::parse(
        "# a comment\r\n"
        "plain=Hello\r\n"
        "spaced =   Last activity: \n"
        "twolines=first\\nsecond\n"
        "withequals=a=b\n"
        "=no key\n"
        "no separator\n");
    EXPECT_EQ(texts.value("plain"), "Hello");
    // the space before a time that follows the text is kept; the one after "=" is not
    EXPECT_EQ(texts.value("spaced"), "Last activity: ");
    EXPECT_EQ(texts.value("twolines"), "first\nsecond");
    EXPECT_EQ(texts.value("withequals"), "a=b");
    EXPECT_EQ(texts.size(), 4);
}

TEST(ResourceStringsTest, AMissingKeyFallsBackToEnglishThenToTheKey)
{
    ResourceStrings strings;
    strings.setLocale("de_DE");
    EXPECT_EQ(strings.get("last_activity"), QString::fromUtf8("Letzte Aktivität: "));
    EXPECT_EQ(strings.get("no_such_key_anywhere"), "no_such_key_anywhere");
}

// A key added in one language only would show English (or the bare key) to everyone else.
TEST(ResourceStringsTest, EveryLocaleHasEveryKeyWithAText)
{
    auto bundle = [](const char* locale) {
        QFile file(QStringLiteral(":/strings/LocalizedStrings_%1.properties").arg(QLatin1String(locale)));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << locale;
        return ResourceStrings::parse(file.readAll());
    };
    const auto english = bundle("en_US");
    ASSERT_FALSE(english.isEmpty());
    for (const char* locale : {"de_DE", "es_ES", "fr_FR", "pt_BR"}) {
        const auto texts = bundle(locale);
        for (auto it = english.cbegin(); it != english.cend(); ++it) {
            EXPECT_TRUE(texts.contains(it.key())) << locale << " lacks " << it.key().toStdString();
            EXPECT_FALSE(texts.value(it.key()).trimmed().isEmpty()) << locale << " " << it.key().toStdString();
        }
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            EXPECT_TRUE(english.contains(it.key())) << locale << " has a key English lacks: " << it.key().toStdString();
    }
    for (auto it = english.cbegin(); it != english.cend(); ++it)
        EXPECT_FALSE(it.value().trimmed().isEmpty()) << it.key().toStdString();
}
