#pragma once
// Offers a newer build of the application, at most once per run.
class HasToUpdate {
public:
    HasToUpdate() = delete;

    // Whether the offer may still come in this run; every start sets it again.
    static bool remindUpdate();
    static void setRemindUpdate(bool v);
};
