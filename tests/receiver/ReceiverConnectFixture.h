#pragma once
// The receiver's connecting dialog on its own: its texts set, and the frames of a receiver view
// whose home station is offline or online.
#include "support/WindowFixture.h"
#include "core/GLOB.h"
#include "platform/ui/MainWindow.h"
#include "receiver/ReceiverConnect.h"

class ReceiverConnectTest : public WindowFixture {
protected:
    ReceiverConnectTest()
    {
        GLOB::navig = window().navigator();
        ReceiverConnect::connectText01 = "Waiting";
        ReceiverConnect::connectText02 = "s";
        ReceiverConnect::connectText03 = "Away";
        ReceiverConnect::connectText04 = "Not answering.";
        ReceiverConnect::connectText05 = "Check it.";
        ReceiverConnect::connectText06 = "Log out";
        ReceiverConnect::connectText07 = "Wait";
        ReceiverConnect::connectText08 = "Here";
        ReceiverConnect::connectText09 = "Online.";
        ReceiverConnect::connectText10 = "Watch now.";
        ReceiverConnect::connectText11 = "Connecting";
    }

    // What the receiver view does on a frame while its home station is offline or online.
    void offlineFrame()
    {
        ReceiverConnect::connectedToHomestation = false;
        ReceiverConnect::displayConnectingProcess();
    }
    void onlineFrame() { ReceiverConnect::connectedToHomestation = true; }

    const auto& progress() { return sim().dialogs().progressDialogs(); }
    std::shared_ptr<platform::SimNativeDialogs::Progress> lastProgress() { return progress().back(); }
};
