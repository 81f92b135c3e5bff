#include "PermissionStore.h"

SettingsStore& PermissionStore::store()
{
    static SettingsStore s(QStringLiteral("permissionset"));
    return s;
}

bool PermissionStore::camAuthorised() { return store().absentBool(QStringLiteral("camAuthorised"), false); }
void PermissionStore::setCamAuthorised(bool v) { store().setBool(QStringLiteral("camAuthorised"), v); }

bool PermissionStore::micAuthorised() { return store().absentBool(QStringLiteral("micAuthorised"), false); }
void PermissionStore::setMicAuthorised(bool v) { store().setBool(QStringLiteral("micAuthorised"), v); }

bool PermissionStore::imageAuthorised() { return store().absentBool(QStringLiteral("imageAuthorised"), false); }
void PermissionStore::setImageAuthorised(bool v) { store().setBool(QStringLiteral("imageAuthorised"), v); }
