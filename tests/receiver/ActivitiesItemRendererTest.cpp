/*
 * Checks what a row of the activities list shows for one record: its text, its icon and decorator,
 * and the thumbnail it fetches. Records come from small XML replies run through
 * ActivityListResponse::parse, so the parser takes part in these tests too. setData() sets text
 * and icon at once and sends the fetch, whereas the decorator waits for the next frame.
 */
#include "support/SimFixture.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "receiver/ActivitiesItemRenderer.h"
#include "receiver/ActivityListResponse.h"
#include <QLabel>

namespace {

// Wraps the storage fragment in a whole reply. value(0) gives a default record instead of failing
// when the parser finds no activity.
ActivityRecord record(const QString& storageXml)
{
    const QString xml = "<r><data><activity><name>N</name><time>T</time>" + storageXml
        + "</activity></data></r>";
    return ActivityListResponse::parse(xml).activities.value(0);
}

class ActivitiesItemRendererTest : public SimFixture {
protected:
    ActivitiesItemRendererTest() { GLOB::SER(); }
};

TEST_F(ActivitiesItemRendererTest, IconAndDecoratorByStoredMedia)
{
    using Icon = ActivitiesItemRenderer::Icon;
    const QString stored = QUEMBOService::GLOBAL_PATH + "/storage/u/p.jpg";
    // The icon follows how the content begins: "video/flv" gives the video icon without a source,
    // while "image+video" counts as a stored picture. The decorator goes with any stored item.
    struct Case {
        const char* what;
        QString storage;
        Icon icon;
        QString source;
        bool decorator;
    } cases[] = {
        {"empty storage", "<storage/>", Icon::Default, "", false},
        {"no storage at all", "", Icon::Default, "", false},
        {"video", "<storage><item><content>video</content><path>/u/v</path></item></storage>", Icon::Video, "", true},
        {"begins with video", "<storage><item><content>video/flv</content><path>/u/v</path></item></storage>",
         Icon::Video, "", true},
        {"video only later", "<storage><item><content>image+video</content><path>/u/p.jpg</path></item></storage>",
         Icon::Stored, stored, true},
        {"picture", "<storage><item><content>image/jpeg</content><path>/u/p.jpg</path></item></storage>",
         Icon::Stored, stored, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh row for each case, so no icon or decorator carries over from the one before.
        ActivitiesItemRenderer row;
        row.setData(record(c.storage));
        EXPECT_EQ(row.label()->text(), "N\nT");
        EXPECT_EQ(row.icon(), c.icon);
        EXPECT_EQ(row.iconSource(), c.source);
        EXPECT_FALSE(row.hasDecorator()); // not before the layout pass
        sim().frames(1);
        EXPECT_EQ(row.hasDecorator(), c.decorator);
    }
}

TEST_F(ActivitiesItemRendererTest, ThumbnailIsFetchedFromStoredMedia)
{
    ActivitiesItemRenderer row;
    row.setData(record("<storage><item><content>image/jpeg</content><path>/u/p.jpg</path></item></storage>"));
    // The request is pending straight after setData(), with no frame run in between.
    const auto* fetch = sim().web().next("/storage/u/p.jpg");
    ASSERT_NE(fetch, nullptr);
    QImage picture(200, 150, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    sim().web().answer(fetch->id, sim().pictures().encodePng(picture));
    // 200 x 150 has the icon's 4:3 shape, so it is halved exactly to 100 x 75.
    EXPECT_EQ(row.iconLabel()->pixmap().size(), QSize(100, 75));
}

TEST_F(ActivitiesItemRendererTest, IconSizeByDeviceAndOrientation)
{
    sim().device().phone();
    EXPECT_EQ(ActivitiesItemRenderer::iconSize(), QSize(100, 75));
    sim().stage().turnScreen();
    EXPECT_EQ(ActivitiesItemRenderer::iconSize(), QSize(120, 90));
    // No further turn is made, so the switch to a tablet is checked straight after the turned
    // phone.
    sim().device().tablet();
    EXPECT_EQ(ActivitiesItemRenderer::iconSize(), QSize(120, 90));
}

} // namespace
