#include "PendingRegistrationStore.h"
#include "platform/Runtime.h"

namespace {
const QString kPassEntry = QStringLiteral("sharedUserPass");
}

SettingsStore& PendingRegistrationStore::store()
{
    static SettingsStore s(QStringLiteral("verification"));
    return s;
}

QString PendingRegistrationStore::text(const char* key)
{
    return store().absentText(QLatin1String(key), QStringLiteral(""));
}

void PendingRegistrationStore::setText(const char* key, const QString& v)
{
    store().setText(QLatin1String(key), v.isNull() ? QStringLiteral("") : v);
}

QString PendingRegistrationStore::verificationCode() { return text("verificationCode"); }
void PendingRegistrationStore::setVerificationCode(const QString& v) { setText("verificationCode", v); }

bool PendingRegistrationStore::verificationNotCompleted()
{
    return store().absentBool(QStringLiteral("verificationNotCompleted"), false);
}

void PendingRegistrationStore::setVerificationNotCompleted(bool v)
{
    store().setBool(QStringLiteral("verificationNotCompleted"), v);
}

QString PendingRegistrationStore::sharedUserName() { return text("sharedUserName"); }
void PendingRegistrationStore::setSharedUserName(const QString& v) { setText("sharedUserName", v); }
QString PendingRegistrationStore::sharedUserEmail() { return text("sharedUserEmail"); }
void PendingRegistrationStore::setSharedUserEmail(const QString& v) { setText("sharedUserEmail", v); }
QString PendingRegistrationStore::sharedUserPetType() { return text("sharedUserPetType"); }
void PendingRegistrationStore::setSharedUserPetType(const QString& v) { setText("sharedUserPetType", v); }
QString PendingRegistrationStore::sharedUserPetRace() { return text("sharedUserPetRace"); }
void PendingRegistrationStore::setSharedUserPetRace(const QString& v) { setText("sharedUserPetRace", v); }
QString PendingRegistrationStore::sharedUserPetName() { return text("sharedUserPetName"); }
void PendingRegistrationStore::setSharedUserPetName(const QString& v) { setText("sharedUserPetName", v); }
QString PendingRegistrationStore::sharedUserPetAge() { return text("sharedUserPetAge"); }
void PendingRegistrationStore::setSharedUserPetAge(const QString& v) { setText("sharedUserPetAge", v); }

QString PendingRegistrationStore::sharedUserPass()
{
    auto& credentials = platform::rt().credentials();
    if (auto secret = credentials.read(kPassEntry))
        return *secret;
    // An earlier version kept this copy in the clear; it moves into protected storage at its
    // first read. Without protected storage the key stays, or the pending password is lost.
    const auto legacy = store().value(kPassEntry);
    if (!legacy || !legacy->isText())
        return QStringLiteral("");
    const QString pass = legacy->toText();
    if (credentials.isProtected() && credentials.write(kPassEntry, pass))
        store().remove(kPassEntry);
    return pass;
}

void PendingRegistrationStore::setSharedUserPass(const QString& v)
{
    platform::rt().credentials().write(kPassEntry, v.isNull() ? QStringLiteral("") : v);
    store().remove(kPassEntry);
}
