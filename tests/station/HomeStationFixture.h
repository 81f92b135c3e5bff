#pragma once
// The home-station view on the simulated runtime: the application's window with its navigator
// handed to GLOB, this device as the home station of pair 42, and a peer that acts as the
// receiver on the same media server.
#include "support/WindowFixture.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/sim/SimMediaServer.h"
#include "platform/sim/SimPeerStation.h"
#include "platform/sim/SimWebRequests.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Navigator.h"
#include "station/RED5.h"
#include "station/SystemActivePublisherNormal.h"
#include <QPointer>
#include <memory>

class HomeStationFixture : public WindowFixture {
protected:
    static inline const QString kPair = QStringLiteral("42");
    static inline const QString kObject = QStringLiteral("user_42");

    HomeStationFixture()
    {
        GLOB::navig = window().navigator();
        GLOB::licenseID = kPair;
        GLOB::setIsPublisher(true);
        GLOB::setFirstUseVerUzorion(false);
        GLOB::SER()->devkey = QStringLiteral("device-key");
        QUEMBOService::RED5_PATH = QStringLiteral("rtmp://media.test:1935/live");
        peer = std::make_unique<platform::SimPeerStation>(sim().media().serverPtr());
        peer->connect();
        sim().advance(0);
        peer->join(kObject);
        sim().advance(0);
    }

    platform::SimMediaServer& server() { return sim().media().server(); }
    platform::SimWebRequests& web() { return sim().web(); }
    ui::Navigator& nav() { return *window().navigator(); }

    // Pushes a new home-station view and lets its start, its connection and its deferred
    // camera connection run.
    SystemActivePublisherNormal* open()
    {
        auto* v = new SystemActivePublisherNormal();
        nav().pushView(v);
        layoutPass();
        settle();
        frames(nav().transitionFrames() + 2);
        settle();
        view = v;
        return v;
    }
    // Lets the media server's hops and the layout passes run.
    void settle()
    {
        for (int i = 0; i < 4; ++i) {
            sim().advance(0);
            layoutPass();
        }
    }
    // The peer writes a slot and the change travels to this device and back.
    void command(const QString& slot, const platform::MediaValue& value)
    {
        peer->write(slot, value);
        settle();
    }
    platform::MediaValue peerSlot(const QString& slot) const { return peer->slotValues().value(slot); }
    bool peerHas(const QString& slot) const { return peer->slotValues().contains(slot); }

    const platform::SimWebRequests::Request* lastTo(const QString& path)
    {
        const platform::SimWebRequests::Request* found = nullptr;
        for (const auto& r : sim().web().all())
            if (r.path().endsWith(path))
                found = &r;
        return found;
    }
    int sentTo(const QString& path)
    {
        int n = 0;
        for (const auto& r : sim().web().all())
            n += r.path().endsWith(path) ? 1 : 0;
        return n;
    }
    bool answer(const QString& path, const QByteArray& body)
    {
        for (const auto* r : sim().web().pending())
            if (r->path().endsWith(path))
                return sim().web().answer(r->id, body);
        return false;
    }

    std::unique_ptr<platform::SimPeerStation> peer;
    QPointer<SystemActivePublisherNormal> view;
};
