// A notification slot that holds an empty or blank text (a peer that clears a slot by writing
// "" instead of removing it): no bark, no reload of the activities, no snapshot pop-up.
#include "ReceiverFixture.h"
#include "platform/sim/SimSoundOutput.h"
#include "platform/ui/PopUpManager.h"
#include "receiver/AlertFotoPopup.h"

namespace {

class ReceiverEmptyNotifications : public ReceiverFixture {};

TEST_F(ReceiverEmptyNotifications, NothingHappensForATextWithoutContent)
{
    struct Case {
        QString slot;
        QString value;
    };
    const Case cases[] = {
        {RED5::NEW_ACTIVITY_COMMAND, QStringLiteral("")},
        {RED5::LAST_SNAPSHOT_COMMAND, QStringLiteral("")},
        {RED5::LAST_SNAPSHOT_COMMAND, QStringLiteral("   ")},
    };
    ReceiverStation* v = openOnline();
    const QString label = v->statuslbl->text();
    for (const Case& c : cases) {
        SCOPED_TRACE((c.slot + QStringLiteral(" = \"") + c.value + QLatin1Char('"')).toStdString());
        const int lists = requests("/interfaces/myActivities.xml");
        const int sounds = int(sim().sound().started().size());
        peer->write(c.slot, c.value);
        run(50);
        frames(2);
        EXPECT_EQ(int(sim().sound().started().size()), sounds) << "no bark";
        EXPECT_EQ(requests("/interfaces/myActivities.xml"), lists);
        EXPECT_EQ(v->statuslbl->text(), label);
        for (auto* p : ui::PopUpManager::openPopUps())
            EXPECT_FALSE(qobject_cast<AlertFotoPopup*>(p)) << "no snapshot pop-up";
        EXPECT_EQ(sim().pictures().loadCount(), 0) << "no picture fetched";
        peer->write(c.slot, QVariant());
        run(50);
    }
}

} // namespace
