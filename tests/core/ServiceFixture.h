#pragma once
// The web-service client on the simulated runtime: the client, its requests as the simulated web
// sees them, and whether the busy overlay is up.
#include "support/SimFixture.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/sim/SimWebRequests.h"

class ServiceFixture : public SimFixture {
protected:
    static inline const QString kLogin = QStringLiteral("/interfaces/login.xml");

    QUEMBOService& ser() { return *GLOB::SER(); }
    platform::SimWebRequests& web() { return sim().web(); }
    bool busy() const { return GLOB::run.busy != nullptr; }
};
