#pragma once
// The account screens on the simulated runtime: the application's window with its navigator
// handed to GLOB, as the start-up does, and helpers that open a screen and let it settle.
#include "support/WindowFixture.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/sim/SimWebRequests.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Navigator.h"
#include <QByteArray>

class AccountFixture : public WindowFixture {
protected:
    AccountFixture() { GLOB::navig = window().navigator(); }

    ui::Navigator& nav() { return *window().navigator(); }
    platform::SimWebRequests& web() { return sim().web(); }
    platform::SimNativeDialogs& dialogs() { return sim().dialogs(); }

    // Runs the creation of what was pushed and lets the slide end.
    void settle()
    {
        layoutPass();
        frames(nav().transitionFrames() + 2);
    }
    template <typename V>
    V* open()
    {
        auto* v = new V();
        nav().pushView(v);
        settle();
        return v;
    }
    template <typename V>
    V* active()
    {
        return qobject_cast<V*>(nav().activeView());
    }
    int requests(const char* path) { return web().count(QLatin1String(path)); }

    static QByteArray loginReply(const QByteArray& status, const QByteArray& licenses = {})
    {
        return "<a><data><status>" + status + "</status><uid>7</uid><devkey>k</devkey><devid>d</devid>"
               "<username>rex</username><licenses>" + licenses + "</licenses></data></a>";
    }
};
