/*
 * Follows the newest view through a QPointer, which turns null once that view is destroyed.
 */
#include "HomeStationHandOver.h"
#include "SystemActivePublisherNormal.h"

HomeStationHandOver::State HomeStationHandOver::s;

void HomeStationHandOver::takeOver(SystemActivePublisherNormal* next)
{
    SystemActivePublisherNormal* old = s.newest.data();
    // An older view still on the stage keeps its recording and stays alive, though `next` becomes
    // the newest all the same.
    if (old && old != next && !old->isOnStage()) {
        if (old->isRecordingStreaming) {
            next->isRecordingStreaming = true;
            old->isRecordingStreaming = false;
        }
        if (old->m_snapshotWaiting)
            next->m_snapshotWaiting = true;
        // Deletion waits for the event loop, so code of the old view still on the call stack can
        // finish.
        old->deleteLater();
    }
    s.newest = next;
}

SystemActivePublisherNormal* HomeStationHandOver::current() { return s.newest.data(); }

void HomeStationHandOver::reset() { s.newest = nullptr; }
