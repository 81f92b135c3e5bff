#pragma once
// The store "permissionset": the last known answer for each runtime permission the application
// asks for. False until a step has stored a grant.
#include "SettingsStore.h"

class PermissionStore {
public:
    PermissionStore() = delete;

    static bool camAuthorised();
    static void setCamAuthorised(bool v);
    static bool micAuthorised();
    static void setMicAuthorised(bool v);
    static bool imageAuthorised();
    static void setImageAuthorised(bool v);

private:
    static SettingsStore& store();
};
