// Replies from outside: capped, bounded before they are built as a tree, and the values read from
// them are the elements' own text, without control or direction marks.
#include "ServiceFixture.h"
#include "ServiceTestSupport.h"
#include "core/BoundedXml.h"
#include "core/GLOB.h"
#include "core/LoginResponse.h"
#include "core/QUEMBOService.h"
#include "core/ServiceReply.h"
#include "core/UpdateDocument.h"
#include <gtest/gtest.h>

using namespace servicetest;

namespace {

// A well-formed document of exactly `size` bytes.
QByteArray documentOfSize(qsizetype size)
{
    // The head takes 30 bytes and the tail 13, so a size of 100 gets 57 letters of padding. The
    // size must be at least 43, or the result is longer than asked for.
    const QByteArray head = "<data><status>OK</status><pad>";
    const QByteArray tail = "</pad></data>";
    return head + QByteArray(size - head.size() - tail.size(), 'p') + tail;
}

TEST(BoundedXmlTest, SizeDepthAndDocumentTypesAreBoundedBeforeParsing)
{
    // Each case pairs the input with whether parsing must accept it. The limits are tried on both
    // sides, at the cap and one past it, so a comparison off by one shows up.
    const QList<QPair<const char*, QPair<QByteArray, bool>>> cases{
        {"nested as deep as allowed", {nested(BoundedXml::kMaxDepth), true}},
        {"one level deeper", {nested(BoundedXml::kMaxDepth + 1), false}},
        {"a hundred thousand levels", {nested(100000), false}},
        {"deep but closed again in between", {nested(40) + nested(40), false}}, // two roots: not well formed
        {"wide and shallow", {"<r>" + QByteArray("<a>1</a>").repeated(20000) + "</r>", true}},
        {"at the size cap", {documentOfSize(BoundedXml::kMaxBytes), true}},
        {"one byte past it", {documentOfSize(BoundedXml::kMaxBytes + 1), false}},
        {"a document type with entities",
         {"<!DOCTYPE r [<!ENTITY e \"aaaaaaaaaa\"><!ENTITY f \"&e;&e;&e;&e;\">]><r>&f;</r>", false}},
        {"not well formed", {"<r><a></r>", false}},
        {"empty", {"", false}},
    };
    for (const auto& [name, c] : cases) {
        SCOPED_TRACE(name);
        QDomDocument document;
        EXPECT_EQ(BoundedXml::parse(c.first, &document), c.second);
        // A refused input must also leave the document without a root element. The document is new
        // in each round, so a tree from an earlier case cannot hide a failure.
        EXPECT_EQ(document.documentElement().isNull(), !c.second);
    }
}

TEST(BoundedXmlTest, AValueIsTheElementsOwnTextWithoutControlOrDirectionMarks)
{
    // One child element empties the whole value, even with text beside it, while CDATA and text
    // around a comment are joined. Some literals are split after an escape because C++ would read
    // a following F, a, b or d as more hex digits.
    const QList<QPair<const char*, QPair<QByteArray, QString>>> cases{
        {"plain", {"<v>12</v>", "12"}},
        {"elements inside", {"<v><x>1</x><y>2</y></v>", ""}},
        {"text beside an element", {"<v>1<x>2</x></v>", ""}},
        {"CDATA and a comment", {"<v>1<![CDATA[<2>]]><!-- c -->3</v>", "1<2>3"}},
        {"right-to-left override", {"<v>DE\xe2\x80\xae" "FR</v>", "DEFR"}},
        {"isolates and marks", {"<v>\xe2\x81\xa6" "a\xe2\x80\x8f" "b\xe2\x81\xa9</v>", "ab"}},
        {"controls, escaped and C1", {"<v>a&#9;b&#10;c\xc2\x85" "d</v>", "abcd"}},
        {"letters of other scripts stay", {"<v>Grüße שלום</v>", QStringLiteral("Grüße שלום")}},
        {"empty", {"<v/>", ""}},
    };
    for (const auto& [name, c] : cases) {
        SCOPED_TRACE(name);
        QDomDocument document;
        ASSERT_TRUE(BoundedXml::parse(c.first, &document));
        const QString text = BoundedXml::ownText(document.documentElement());
        EXPECT_EQ(text, c.second);
        // Qt treats a null string and an empty one as equal, so the comparison above cannot tell
        // them apart and null needs its own check.
        EXPECT_FALSE(text.isNull());
    }
}

class HostileReplyTest : public ServiceFixture {};

TEST_F(HostileReplyTest, NestedMarkupAndDirectionMarksNeverReachTheStoredSettings)
{
    // The uid holds elements and so reads as empty, not as 12. The geoip loses its override and
    // becomes ED. The email loses one control character, while the 2J after it is ordinary text
    // and stays.
    const QByteArray reply = dataReply({{"status", "OK"},
                                        {"uid", "<x>1</x><y>2</y>"},
                                        {"devkey", "k-1"},
                                        {"geoip", "\xe2\x80\xae" "ED"},
                                        {"email", "rex@example.org\xc2\x9b" "2J"},
                                        {"username", "rex"}});
    std::optional<QString> got;
    ser().firstLogIn(QStringLiteral("rex"), QStringLiteral("pw"), [&got](const QString& r) { got = r; });
    web().answerNext(kLogin, reply);
    // Checks both that the completion ran and that it got a non-null string; otherwise the stored
    // values below would say nothing about this reply.
    ASSERT_TRUE(got && !got->isNull());
    EXPECT_EQ(GLOB::UserID(), "");
    EXPECT_EQ(GLOB::GEOIP(), "ED");
    EXPECT_EQ(GLOB::UserEmail(), "rex@example.org2J");
}

TEST_F(HostileReplyTest, AnInitReplyPastItsCapIsANetworkFailure)
{
    // A user name is set first so that finding it null afterwards shows the failure cleared it.
    GLOB::setUserName(QStringLiteral("rex"));
    ser().init();
    // The spaces alone fill the cap, so the tags push the reply past it. It is well formed apart
    // from its size, and its red_url must still not reach RED5_PATH.
    web().answerNext(QStringLiteral("/interfaces/init.xml"),
                     "<init><red_url>rtmp://x</red_url>" + QByteArray(int(platform::kXmlReplyCap), ' ') + "</init>");
    EXPECT_TRUE(GLOB::lostConnectionHandled);
    EXPECT_TRUE(GLOB::UserName().isNull());
    EXPECT_NE(QUEMBOService::RED5_PATH, "rtmp://x");
}

} // namespace
