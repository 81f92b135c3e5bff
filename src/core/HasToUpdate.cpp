#include "HasToUpdate.h"
#include "UpdateReminderStore.h"

bool HasToUpdate::remindUpdate() { return UpdateReminderStore::remindUpdate(); }

void HasToUpdate::setRemindUpdate(bool v) { UpdateReminderStore::setRemindUpdate(v); }
