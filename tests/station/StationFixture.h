#pragma once
// A paired device on the simulated runtime: this device runs RED5, a test peer stands for the
// other station on the same media server.
#include "support/SimFixture.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/sim/SimMediaServer.h"
#include "platform/sim/SimPeerStation.h"
#include "station/RED5.h"
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class StationFixture : public SimFixture {
protected:
    static inline const QString kPair = QStringLiteral("42");
    static inline const QString kObject = QStringLiteral("user_42");
    static inline const QString kPeerId = QStringLiteral("peer-device");

    StationFixture()
    {
        GLOB::licenseID = kPair;
        GLOB::SER()->devkey = QStringLiteral("device-key"); // made first: it starts from empty paths
        QUEMBOService::RED5_PATH = QStringLiteral("rtmp://media.test:1935/live");
        peer = std::make_unique<platform::SimPeerStation>(sim().media().serverPtr());
    }

    platform::SimMediaServer& server() { return sim().media().server(); }

    void settle() { sim().advance(0); }

    // Connects RED5 and waits for the set-up.
    void connectRed5(RED5::Callback ready = {})
    {
        RED5::init(std::move(ready));
        settle();
    }

    // The peer connects and joins the pair's shared object.
    void joinPeer()
    {
        peer->connect();
        settle();
        ASSERT_TRUE(peer->join(kObject));
        settle();
    }

    std::unique_ptr<platform::SimPeerStation> peer;
};
