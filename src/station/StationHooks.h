#pragma once
// Gives the web-service client the media connection that a login opens and a logout closes.

class StationHooks {
public:
    StationHooks() = delete;
    // Once at start-up, before the first view.
    static void install();
};
