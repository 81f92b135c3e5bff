#pragma once
// Asks the system for the camera, the microphone and storage, one after the other, and keeps
// each answer in PermissionStore. No caller waits: screens read the flags when they need them.
#include <QString>
#include <functional>

namespace platform {
class IPermissions;
}

class PermissionAndroid {
public:
    PermissionAndroid() = delete;

    static void camPermission();
    static void micPermission();
    static void imagePermission();

    static bool camAuthorised();
    static void setCamAuthorised(bool v);
    static bool micAuthorised();
    static void setMicAuthorised(bool v);
    static bool imageAuthorised();
    static void setImageAuthorised(bool v);

    // Set by the main screen while it asks again for a missing permission: the microphone
    // answer then ends the chain instead of going on to storage.
    static inline bool askPermissionAgain = false;

    // Forgets the outstanding request and the answer listener (tests).
    static void reset();

private:
    using AnswerHandler = void (*)(bool granted);

    struct State;
    static State& state();
    // Outlives reset(), so that a listener left on a service by an earlier run ignores answers.
    static inline unsigned generation = 0;

    static void runStep(const QString& permissionName, AnswerHandler onAnswer, void (*setFlag)(bool));
    static void answered(const QString& statusText);
    static void cameraAnswered(bool granted);
    static void microphoneAnswered(bool granted);
    static void storageAnswered(bool granted);
};
