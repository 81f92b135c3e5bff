#pragma once
// The store "verification": a registration that waits for its mailed code, kept so that it
// survives a restart. It is never emptied; verificationNotCompleted false marks it finished.
// The password copy lives in protected storage, not in the store.
#include "core/SettingsStore.h"
#include <QString>

class PendingRegistrationStore {
public:
    PendingRegistrationStore() = delete;

    static QString verificationCode();
    static void setVerificationCode(const QString& v);
    static bool verificationNotCompleted();
    static void setVerificationNotCompleted(bool v);

    static QString sharedUserName();
    static void setSharedUserName(const QString& v);
    static QString sharedUserPass();
    static void setSharedUserPass(const QString& v);
    static QString sharedUserEmail();
    static void setSharedUserEmail(const QString& v);
    static QString sharedUserPetType();
    static void setSharedUserPetType(const QString& v);
    static QString sharedUserPetRace();
    static void setSharedUserPetRace(const QString& v);
    static QString sharedUserPetName();
    static void setSharedUserPetName(const QString& v);
    static QString sharedUserPetAge();
    static void setSharedUserPetAge(const QString& v);

private:
    static SettingsStore& store();
    static QString text(const char* key);
    static void setText(const char* key, const QString& v);
};
