#pragma once
// The newest home-station view owns the media callbacks. An older one that stayed alive off the
// screen (a visit to the setup keeps it running) hands what it still carries to the newer one
// and is let go.
#include <QPointer>

class SystemActivePublisherNormal;

class HomeStationHandOver {
public:
    HomeStationHandOver() = delete;

    // Makes `next` the newest view. An older one off the screen gives it its running recording,
    // which then ends with `next`'s stop and saves its activity, and its snapshot still waiting
    // for the picture to be placed; then it is let go.
    static void takeOver(SystemActivePublisherNormal* next);
    // The newest view; null while none lives.
    static SystemActivePublisherNormal* current();

    // Forgets the newest view (tests).
    static void reset();

private:
    struct State {
        QPointer<SystemActivePublisherNormal> newest;
    };
    static State s;
};
