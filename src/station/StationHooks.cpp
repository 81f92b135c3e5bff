/*
 * Fills the service's two media hooks: connecting initialises RED5, closing shuts it and drops the
 * microphone.
 */
#include "StationHooks.h"
#include "RED5.h"
#include "SoundsController.h"
#include "core/QUEMBOService.h"

void StationHooks::install()
{
    QUEMBOService::hooks.connectMedia = [] { RED5::init({}); };
    QUEMBOService::hooks.closeMedia = [] {
        RED5::closeRed5();
        SoundsController::resetMic();
    };
}
