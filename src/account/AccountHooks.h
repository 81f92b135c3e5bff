#pragma once
// Gives the web-service client the login view and GLOB the main screen that a login leads to.

class AccountHooks {
public:
    AccountHooks() = delete;
    // Once at start-up, before the first view.
    static void install();
};
