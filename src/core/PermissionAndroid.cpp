#include "PermissionAndroid.h"
#include "PermissionStore.h"
#include "platform/Runtime.h"

struct PermissionAndroid::State {
    AnswerHandler pending = nullptr;             // the step whose request is outstanding
    platform::IPermissions* listening = nullptr; // the service our answer listener is on
};

PermissionAndroid::State& PermissionAndroid::state()
{
    static State s;
    return s;
}

bool PermissionAndroid::camAuthorised() { return PermissionStore::camAuthorised(); }
void PermissionAndroid::setCamAuthorised(bool v) { PermissionStore::setCamAuthorised(v); }
bool PermissionAndroid::micAuthorised() { return PermissionStore::micAuthorised(); }
void PermissionAndroid::setMicAuthorised(bool v) { PermissionStore::setMicAuthorised(v); }
bool PermissionAndroid::imageAuthorised() { return PermissionStore::imageAuthorised(); }
void PermissionAndroid::setImageAuthorised(bool v) { PermissionStore::setImageAuthorised(v); }

void PermissionAndroid::camPermission()
{
    runStep(QStringLiteral("android.permission.CAMERA"), &cameraAnswered, &setCamAuthorised);
}

void PermissionAndroid::micPermission()
{
    runStep(QStringLiteral("android.permission.RECORD_AUDIO"), &microphoneAnswered, &setMicAuthorised);
}

void PermissionAndroid::imagePermission()
{
    runStep(QStringLiteral("android.permission.WRITE_EXTERNAL_STORAGE"), &storageAnswered, &setImageAuthorised);
}

void PermissionAndroid::runStep(const QString& permissionName, AnswerHandler onAnswer, void (*setFlag)(bool))
{
    auto& permissions = platform::rt().permissions();
    if (!permissions.isSupported())
        return;
    State& s = state();
    if (s.listening != &permissions) {
        permissions.statusChanged.connect([gen = generation](const QString& statusText) {
            if (gen == generation)
                answered(statusText);
        });
        s.listening = &permissions;
    }

    permissions.select(permissionName);
    // Only the step that asks last hears the answer.
    s.pending = onAnswer;
    using platform::PermissionStatus;
    switch (permissions.status()) {
    case PermissionStatus::NotDetermined:
    case PermissionStatus::ShouldExplain:
        setFlag(false);
        permissions.request();
        return;
    case PermissionStatus::Unknown:
        permissions.request();
        return;
    case PermissionStatus::Denied:
    case PermissionStatus::Restricted:
        s.pending = nullptr;
        setFlag(false);
        return;
    case PermissionStatus::Granted:
        // Granted without a dialog (always so on a desktop) is the answer a dialog would have
        // given: recorded, and the chain goes on, so a role start finds every flag it needs.
        s.pending = nullptr;
        onAnswer(true);
        return;
    }
}

void PermissionAndroid::answered(const QString& statusText)
{
    State& s = state();
    const AnswerHandler handler = s.pending;
    s.pending = nullptr;
    if (handler)
        handler(statusText == QLatin1String("authorised"));
}

void PermissionAndroid::cameraAnswered(bool granted)
{
    setCamAuthorised(granted);
    micPermission();
}

void PermissionAndroid::microphoneAnswered(bool granted)
{
    setMicAuthorised(granted);
    // Asking again for a missing role permission ends here. Storage was not asked, so what is
    // known of it stays: clearing a grant would make the activities screen explain it again.
    if (askPermissionAgain)
        return;
    imagePermission();
}

void PermissionAndroid::storageAnswered(bool granted) { setImageAuthorised(granted); }

void PermissionAndroid::reset()
{
    ++generation;
    state() = State{};
    askPermissionAgain = false;
}
