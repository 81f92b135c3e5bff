#pragma once
// A receiver view on the simulated runtime, with a test peer on the same media server acting as
// the home station of pair 42: it answers presence questions while `homeOnline` is set, and can
// publish the live stream and write slots as a home station does.
#include "support/WindowFixture.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/sim/SimMediaServer.h"
#include "platform/sim/SimPeerStation.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/VideoDisplay.h"
#include "receiver/ReceiverStation.h"
#include "station/RED5.h"
#include <QLabel>
#include <QPushButton>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class ReceiverFixture : public WindowFixture {
protected:
    static inline const QString kPair = QStringLiteral("42");
    static inline const QString kObject = QStringLiteral("user_42");
    static inline const QString kPeerId = QStringLiteral("home-device");

    ReceiverFixture()
    {
        GLOB::navig = window().navigator();
        GLOB::setIsPublisher(false);
        GLOB::licenseID = kPair;
        GLOB::SER()->devkey = QStringLiteral("device-key");
        QUEMBOService::RED5_PATH = QStringLiteral("rtmp://media.test:1935/live");
        peer = std::make_unique<platform::SimPeerStation>(sim().media().serverPtr());
        peer->connect();
        sim().advance(0);
        peer->join(kObject);
        sim().advance(0);
        peerConnection = server().connections().value(0);
        peer->onMessage = [this](const QString& handler, const QVariantList& args) {
            if (homeOnline && handler == QLatin1String("isPublisherOn") && args.value(0) != QVariant(kPeerId))
                peer->broadcast(QStringLiteral("get_message"), {kPeerId, QStringLiteral("publisher")});
        };
    }

    platform::SimMediaServer& server() { return sim().media().server(); }
    // The server drops this device's connection; the peer stays.
    void dropReceiver()
    {
        for (int c : server().connections())
            if (c != peerConnection)
                server().drop(c);
    }
    ui::Navigator& nav() { return *window().navigator(); }

    // Pushes a receiver view and runs its start and delayed start.
    ReceiverStation* open()
    {
        auto* v = new ReceiverStation();
        nav().pushView(v);
        layoutPass();
        sim().advance(ReceiverStation::startDelayMs);
        frames(nav().transitionFrames() + 1);
        return v;
    }
    // Opens the view and waits until it sees its home station.
    ReceiverStation* openOnline()
    {
        ReceiverStation* v = open();
        waitOnline();
        return v;
    }
    void waitOnline()
    {
        for (int i = 0; i < 200 && !RED5::isPublisherOnline; ++i)
            sim().advance(50);
        frames(1);
    }
    void run(int ms)
    {
        sim().advance(ms);
        flushDeletes();
    }

    // Live video on, with the home station publishing the pair's stream so that it gets ready.
    void goLive(ReceiverStation* v)
    {
        v->liveVideoOn_clickHandler();
        homeStream = peer->publish(kPair);
        run(300);
    }

    // The values the server saw written into one slot, in order.
    QVariantList writesOf(const QString& slot)
    {
        sim().advance(0);
        QVariantList out;
        for (const auto& w : server().history(kObject))
            if (w.slot == slot)
                out << w.value;
        return out;
    }
    // What reached the server by now (a write travels through the event loop).
    QVariant slotValue(const QString& slot)
    {
        sim().advance(0);
        return server().slotsOf(kObject).value(slot);
    }

    int requests(const char* path) { return sim().web().count(QLatin1String(path)); }
    bool hasEvent(const QString& name)
    {
        for (const auto& e : sim().analytics().events())
            if (e.param(QStringLiteral("destination")) == name)
                return true;
        return false;
    }
    static bool shown(const QWidget* w) { return !w->isHidden(); }

    bool homeOnline = true;
    int peerConnection = 0;
    std::unique_ptr<platform::SimPeerStation> peer;
    std::shared_ptr<platform::SimMediaStream> homeStream;
};
