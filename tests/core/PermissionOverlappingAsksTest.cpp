// Two permission asks that overlap: only the later one hears an answer, once, and an answer
// that arrives after its chain has ended changes nothing and asks nothing more.
#include "support/SimFixture.h"
#include "core/PermissionAndroid.h"

namespace {

using platform::PermissionStatus;

const QString kCamera = QStringLiteral("android.permission.CAMERA");
const QString kMic = QStringLiteral("android.permission.RECORD_AUDIO");
const QString kStorage = QStringLiteral("android.permission.WRITE_EXTERNAL_STORAGE");

class PermissionOverlappingAsksTest : public SimFixture {
protected:
    platform::SimPermissions& perms() { return sim().permissions(); }
    static QString flags()
    {
        return QStringLiteral("%1%2%3")
            .arg(PermissionAndroid::camAuthorised() ? 'C' : '-')
            .arg(PermissionAndroid::micAuthorised() ? 'M' : '-')
            .arg(PermissionAndroid::imageAuthorised() ? 'I' : '-');
    }
};

TEST_F(PermissionOverlappingAsksTest, TheLateAnswerOfAnOvertakenAskChangesNothing)
{
    // The second ask's chain ends with the first answer; the second answer comes late.
    struct Case {
        const char* name;
        bool askingAgain;
        void (*second)();
        QStringList asked;
        const char* flags;
    };
    const Case cases[] = {
        {"storage over the camera", false, &PermissionAndroid::imagePermission, {kCamera, kStorage}, "--I"},
        {"microphone over the camera, asking again", true, &PermissionAndroid::micPermission, {kCamera, kMic}, "-M-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto set : {&PermissionAndroid::setCamAuthorised, &PermissionAndroid::setMicAuthorised,
                         &PermissionAndroid::setImageAuthorised})
            set(false);
        for (const QString& name : {kCamera, kMic, kStorage})
            perms().setStatus(name, PermissionStatus::NotDetermined);
        const auto before = perms().requests().size();
        PermissionAndroid::askPermissionAgain = c.askingAgain;
        PermissionAndroid::camPermission();
        c.second();
        ASSERT_EQ(perms().pendingRequests(), 2);
        ASSERT_TRUE(perms().answer(QStringLiteral("authorised")));
        EXPECT_EQ(flags(), c.flags);
        ASSERT_TRUE(perms().answer(QStringLiteral("denied")));
        EXPECT_EQ(flags(), c.flags) << "the late answer";
        EXPECT_EQ(perms().requests().mid(before), c.asked);
        EXPECT_EQ(perms().pendingRequests(), 0);
    }
}

TEST_F(PermissionOverlappingAsksTest, AStepThatNeedsNoRequestTakesTheOutstandingAnswerFromNobody)
{
    // The storage ask waits in the system dialog when the camera step finds its answer known
    // already; the storage answer must not start the microphone step of the camera chain. (A
    // camera granted without a dialog goes on to the microphone itself, as its answer would.)
    for (const PermissionStatus camera : {PermissionStatus::Denied, PermissionStatus::Restricted}) {
        SCOPED_TRACE(int(camera));
        perms().setStatus(kCamera, camera);
        perms().setStatus(kStorage, PermissionStatus::NotDetermined);
        const auto before = perms().requests().size();
        PermissionAndroid::imagePermission();
        PermissionAndroid::camPermission();
        EXPECT_EQ(PermissionAndroid::camAuthorised(), camera == PermissionStatus::Granted);
        ASSERT_TRUE(perms().answer(QStringLiteral("authorised")));
        EXPECT_EQ(perms().requests().mid(before), QStringList({kStorage}));
        EXPECT_EQ(perms().pendingRequests(), 0);
        EXPECT_EQ(PermissionAndroid::camAuthorised(), camera == PermissionStatus::Granted);
    }
}

} // namespace
