// The camera, microphone and storage asks as a chain, and what each answer stores.
#include "support/SimFixture.h"
#include "core/PermissionAndroid.h"

namespace {

using platform::PermissionStatus;

// Walks the permission steps against a simulated permission service whose dialogs are answered by
// the test. Each step looks at the status of its permission, stores a flag, and either asks or
// moves on; an answer stores the flag and starts the next step, from camera to microphone to
// storage. The static askPermissionAgain shortens the chain so that it ends after the microphone.
// Flags are stored and the answer listener is shared between the steps, so the order of calls and
// answers matters in these tests.
const QString kCamera = QStringLiteral("android.permission.CAMERA");
const QString kMic = QStringLiteral("android.permission.RECORD_AUDIO");
const QString kStorage = QStringLiteral("android.permission.WRITE_EXTERNAL_STORAGE");

class PermissionAndroidTest : public SimFixture {
protected:
    platform::SimPermissions& perms() { return sim().permissions(); }
    // Gives the three stored flags as fixed positions, camera, microphone, storage: "-M-" means
    // that only the microphone is granted. It reads what PermissionAndroid stored, not the status
    // held by the simulation.
    QString flags()
    {
        return QStringLiteral("%1%2%3").arg(PermissionAndroid::camAuthorised() ? 'C' : '-')
            .arg(PermissionAndroid::micAuthorised() ? 'M' : '-')
            .arg(PermissionAndroid::imageAuthorised() ? 'I' : '-');
    }
};

TEST_F(PermissionAndroidTest, FirstChainAsksCameraMicrophoneThenStorage)
{
    EXPECT_EQ(flags(), "---");
    PermissionAndroid::camPermission();
    // One request at a time: the next permission is asked only once the current one has its
    // answer, so the list grows by one per answer.
    EXPECT_EQ(perms().requests(), QStringList({kCamera}));
    ASSERT_TRUE(perms().answer(QStringLiteral("authorised")));
    EXPECT_EQ(perms().requests(), QStringList({kCamera, kMic}));
    ASSERT_TRUE(perms().answer(QStringLiteral("authorised")));
    EXPECT_EQ(perms().requests(), QStringList({kCamera, kMic, kStorage}));
    ASSERT_TRUE(perms().answer(QStringLiteral("authorised")));
    EXPECT_EQ(flags(), "CMI");
    EXPECT_EQ(perms().pendingRequests(), 0);
}

TEST_F(PermissionAndroidTest, DeniedCameraStillAsksTheMicrophone)
{
    // Set to true beforehand so that the dashes below prove the step itself wrote false.
    PermissionAndroid::setCamAuthorised(true);
    PermissionAndroid::camPermission();
    EXPECT_EQ(flags(), "---") << "not yet decided stores false before asking";
    perms().answer(QStringLiteral("denied"));
    EXPECT_EQ(perms().requests(), QStringList({kCamera, kMic}));
    perms().answer(QStringLiteral("authorised"));
    // The answers go to camera, microphone and storage in turn: denied, authorised, denied, which
    // gives "-M-". A refusal in the dialog does not end the chain.
    perms().answer(QStringLiteral("denied"));
    EXPECT_EQ(flags(), "-M-");
}

TEST_F(PermissionAndroidTest, DeniedOrRestrictedWithoutADialogEndsTheChain)
{
    for (const PermissionStatus status : {PermissionStatus::Denied, PermissionStatus::Restricted}) {
        SCOPED_TRACE(int(status));
        // Here the refusal is already the status when the step begins, not an answer to a dialog.
        // That ends the chain, while a refusal in the dialog lets it go on.
        perms().setStatus(kCamera, status);
        PermissionAndroid::setCamAuthorised(true);
        const auto asked = perms().requests().size();
        PermissionAndroid::camPermission();
        EXPECT_FALSE(PermissionAndroid::camAuthorised());
        EXPECT_EQ(perms().requests().size(), asked) << "no dialog";
        EXPECT_FALSE(PermissionAndroid::micAuthorised());
        // The camera is still the last permission selected, so the microphone step was not even
        // entered.
        EXPECT_EQ(perms().selected(), kCamera) << "no further step";
    }
}

// A desktop grants everything without a dialog: the first chain must still leave every flag set,
// or the first role start explains a permission that was never refused.
TEST_F(PermissionAndroidTest, GrantedWithoutADialogIsRecordedAndTheChainGoesOn)
{
    for (const QString& name : {kCamera, kMic, kStorage})
        perms().setStatus(name, PermissionStatus::Granted);
    // One call runs all three steps, since each granted status moves on at once without waiting
    // for an answer.
    PermissionAndroid::camPermission();
    EXPECT_EQ(flags(), "CMI");
    EXPECT_TRUE(perms().requests().isEmpty());

    // asking again still ends after the microphone; a missing storage flag stays missing
    PermissionAndroid::setMicAuthorised(false);
    PermissionAndroid::setImageAuthorised(false);
    PermissionAndroid::askPermissionAgain = true;
    PermissionAndroid::micPermission();
    // The microphone flag is restored, but storage stays false although its status is granted,
    // because the chain ends before that step.
    EXPECT_EQ(flags(), "CM-");

    // a granted camera goes on to a microphone that needs its dialog
    PermissionAndroid::askPermissionAgain = false;
    perms().setStatus(kMic, PermissionStatus::NotDetermined);
    PermissionAndroid::camPermission();
    EXPECT_EQ(perms().requests(), QStringList({kMic}));
}

TEST_F(PermissionAndroidTest, ExplainAndUnknownStatusesRequest)
{
    // This status stores false and then asks, as an undecided one does.
    perms().setStatus(kCamera, PermissionStatus::ShouldExplain);
    PermissionAndroid::setCamAuthorised(true);
    PermissionAndroid::camPermission();
    EXPECT_FALSE(PermissionAndroid::camAuthorised());
    EXPECT_EQ(perms().pendingRequests(), 1);

    perms().setStatus(kMic, PermissionStatus::Unknown);
    // Status and flag must be in place before the camera is answered, because that answer starts
    // the microphone step at once.
    PermissionAndroid::setMicAuthorised(true);
    perms().answer(QStringLiteral("authorised"));
    EXPECT_TRUE(PermissionAndroid::micAuthorised()) << "an unknown status leaves the flag as it was";
    EXPECT_EQ(perms().requests().back(), kMic);
}

TEST_F(PermissionAndroidTest, AskingAgainEndsAfterTheMicrophone)
{
    // A storage grant from earlier stays, a missing one stays missing: storage is not asked.
    for (const bool storageGranted : {true, false}) {
        PermissionAndroid::setMicAuthorised(false);
        PermissionAndroid::setImageAuthorised(storageGranted);
        // Puts the microphone back to a status that needs a dialog, so both rounds have a request
        // to answer.
        perms().setStatus(kMic, PermissionStatus::ShouldExplain);
        const QStringList before = perms().requests();
        PermissionAndroid::askPermissionAgain = true;
        PermissionAndroid::micPermission();
        perms().answer(QStringLiteral("authorised"));
        // The camera flag is never granted in this test and stays a dash; the last position only
        // repeats what was set before the ask.
        EXPECT_EQ(flags(), storageGranted ? "-MI" : "-M-");
        EXPECT_EQ(perms().requests(), before + QStringList({kMic}));
        EXPECT_EQ(perms().pendingRequests(), 0);
    }
}

TEST_F(PermissionAndroidTest, StorageStepChangesOnlyItsFlag)
{
    PermissionAndroid::setCamAuthorised(true);
    PermissionAndroid::imagePermission();
    perms().answer(QStringLiteral("authorised"));
    // The camera flag keeps its earlier value and the microphone stays untouched, since storage is
    // the last step and starts no other.
    EXPECT_EQ(flags(), "C-I");
    EXPECT_EQ(perms().requests(), QStringList({kStorage}));
}

TEST_F(PermissionAndroidTest, OnlyTheLastStepHearsTheAnswer)
{
    PermissionAndroid::camPermission();
    PermissionAndroid::imagePermission(); // asked while the camera answer is outstanding
    // Two requests are waiting, so two answers are given. The first is taken by the storage step
    // and ends its chain; the second finds no listener, so the camera flag stays false despite the
    // grant.
    perms().answer(QStringLiteral("authorised"));
    perms().answer(QStringLiteral("authorised"));
    EXPECT_EQ(perms().requests(), QStringList({kCamera, kStorage})) << "the camera step no longer goes on";
    EXPECT_EQ(flags(), "--I");
}

TEST_F(PermissionAndroidTest, WithoutThePermissionServiceNothingHappens)
{
    perms().setSupported(false);
    // A flag set to true shows that the steps return before storing anything; had they written
    // false first, the result would be "---".
    PermissionAndroid::setMicAuthorised(true);
    PermissionAndroid::camPermission();
    PermissionAndroid::micPermission();
    PermissionAndroid::imagePermission();
    EXPECT_TRUE(perms().requests().isEmpty());
    EXPECT_EQ(flags(), "-M-");
}

TEST_F(PermissionAndroidTest, FlagsSurviveARestart)
{
    PermissionAndroid::camPermission();
    perms().answer(QStringLiteral("authorised"));
    // The microphone request is still open at this point, so the camera flag must have been stored
    // with its own answer and not at the end of the chain.
    sim().reopenStorage();
    EXPECT_TRUE(PermissionAndroid::camAuthorised());
}

} // namespace
