#pragma once
// The web-service client on the simulated runtime: the client, its requests as the simulated web
// sees them, and whether the busy overlay is up.
#include "support/SimFixture.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/sim/SimWebRequests.h"
#include <functional>

class ServiceFixture : public SimFixture {
protected:
    static inline const QString kLogin = QStringLiteral("/interfaces/login.xml");

    QUEMBOService& ser() { return *GLOB::SER(); }
    platform::SimWebRequests& web() { return sim().web(); }
    bool busy() const { return GLOB::run.busy != nullptr; }

    // Starts a request that raises the overlay, loses it on the network, and checks that the
    // overlay came down without the client's fallback; `calls` counts the caller's completions.
    void loseTheOneRequest(const std::function<void()>& start, const int& calls)
    {
        start();
        ASSERT_TRUE(busy());
        ASSERT_EQ(web().pending().size(), 1u);
        web().fail(web().pending().front()->id);
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(busy());
        EXPECT_FALSE(GLOB::lostConnectionHandled);
    }
};
