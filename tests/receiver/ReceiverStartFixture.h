#pragma once
// The receiver view's start and logout: waits for the home station to be away and for the logout
// request.
#include "ReceiverFixture.h"

class ReceiverStart : public ReceiverFixture {
protected:
    // Until the view has seen its home station away (an earlier round may have left it online).
    void waitOffline()
    {
        for (int i = 0; i < 200 && RED5::isPublisherOnline; ++i)
            run(50);
        frames(1);
    }
    // The logout request, once its delay (and any stream's stop) has passed.
    const platform::SimWebRequests::Request* awaitLogout()
    {
        for (int i = 0; i < 100 && !sim().web().next(QStringLiteral("/interfaces/logout.xml")); ++i) {
            run(50);
            frames(1);
        }
        return sim().web().next(QStringLiteral("/interfaces/logout.xml"));
    }
};
