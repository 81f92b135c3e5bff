#include "UpdateReminderStore.h"

SettingsStore& UpdateReminderStore::store()
{
    static SettingsStore s(QStringLiteral("remindupdate"));
    return s;
}

bool UpdateReminderStore::remindUpdate() { return store().absentBool(QStringLiteral("remindUpdate"), true); }

void UpdateReminderStore::setRemindUpdate(bool v) { store().setBool(QStringLiteral("remindUpdate"), v); }
