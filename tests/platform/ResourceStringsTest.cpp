#include "platform/ResourceStrings.h"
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
