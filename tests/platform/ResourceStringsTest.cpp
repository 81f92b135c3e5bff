#include "platform/ResourceStrings.h"
#include <QFile>
#include <QRegularExpression>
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

namespace {
// What the code fills in or joins on: numbered and printf-style arguments, named fields, and a
// trailing space before the value that follows ("Last activity: " + a time).
QStringList slotsOf(const QString& text)
{
    static const QRegularExpression argument(QStringLiteral(R"(%\d+|%[a-zA-Z]|\{[^{}]*\})"));
    QStringList out;
    for (auto it = argument.globalMatch(text); it.hasNext();)
        out << it.next().captured();
    out.sort();
    if (text.endsWith(QLatin1Char(' ')))
        out << QStringLiteral("trailing space");
    return out;
}
} // namespace

TEST(ResourceStringsTest, ArgumentsAndTrailingSpacesAreFoundInAText)
{
    EXPECT_EQ(slotsOf("Seen %2 of %1 at {time}"), (QStringList{"%1", "%2", "{time}"}));
    EXPECT_EQ(slotsOf("Last activity: "), QStringList{"trailing space"});
    EXPECT_EQ(slotsOf("100 % sure"), QStringList{});
}

// A key added in one language only would show English (or the bare key) to everyone else; a
// translation that drops an argument or the space before a joined value shows a broken sentence.
TEST(ResourceStringsTest, EveryLocaleHasEveryKeyWithATextAndEnglishArguments)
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
            EXPECT_EQ(slotsOf(texts.value(it.key())), slotsOf(it.value())) << locale << " " << it.key().toStdString();
        }
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            EXPECT_TRUE(english.contains(it.key())) << locale << " has a key English lacks: " << it.key().toStdString();
    }
    for (auto it = english.cbegin(); it != english.cend(); ++it)
        EXPECT_FALSE(it.value().trimmed().isEmpty()) << it.key().toStdString();
}
