#pragma once
// The application on the simulated runtime, started and run to its first completed frame.
#include "support/SimFixture.h"
#include "core/Tavrix.h"
#include "platform/ui/Style.h"
#include <memory>

class TavrixTest : public SimFixture {
protected:
    ~TavrixTest() override
    {
        app.reset();
        ui::Style::reset();
    }
    // Starts the application and runs the frame at which it completes.
    void startApp()
    {
        app = std::make_unique<Tavrix>();
        app->start();
        sim().frames(1);
    }
    int pushSetups() const { return int(const_cast<TavrixTest*>(this)->sim().push().calls().count(QStringLiteral("setup"))); }

    std::unique_ptr<Tavrix> app;
};
