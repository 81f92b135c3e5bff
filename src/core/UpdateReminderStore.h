#pragma once
// The store "remindupdate": whether the update offer may still come in this run.
#include "SettingsStore.h"

class UpdateReminderStore {
public:
    UpdateReminderStore() = delete;

    static bool remindUpdate();
    static void setRemindUpdate(bool v);

private:
    static SettingsStore& store();
};
