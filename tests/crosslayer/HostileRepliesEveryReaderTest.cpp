// Every reader of the replies, the receiver's among them, takes a document that the bounded
// parser refused as unreadable.
#include "../core/ServiceTestSupport.h"
#include "core/BoundedXml.h"
#include "core/LoginResponse.h"
#include "core/ServiceReply.h"
#include "core/UpdateDocument.h"
#include "receiver/ActivityListResponse.h"
#include "receiver/VideoServerTable.h"
#include <gtest/gtest.h>

using namespace servicetest;

namespace {

TEST(BoundedXmlTest, EveryReaderTakesARefusedDocumentAsUnreadable)
{
    const QByteArray deepLogin = "<r><data><status>OK</status><uid>77</uid>" + nested(70) + "</data></r>";
    EXPECT_FALSE(ServiceReply::parse(deepLogin).wellFormed());
    EXPECT_EQ(ServiceReply::parse(deepLogin).root().tagName(), "data");
    EXPECT_TRUE(LoginResponse::parse(deepLogin).status.isNull());

    EXPECT_FALSE(VideoServerTable::parse("<t><serverUSA01>rtmp://a</serverUSA01>" + nested(70) + "</t>"));
    EXPECT_TRUE(UpdateDocument::parse("<u><showUpdateAndroid>true</showUpdateAndroid>" + nested(70) + "</u>")
                    .showUpdateAndroid.isNull());
    EXPECT_TRUE(ActivityListResponse::parse(
                    QString::fromUtf8("<r><data><activity><name>a</name>" + nested(70) + "</activity></data></r>"))
                    .activities.isEmpty());
    EXPECT_EQ(ServiceReply::activityCount("<r><data><activity/>" + nested(70) + "</data></r>"), -1);
}

} // namespace
