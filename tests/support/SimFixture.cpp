#include "SimFixture.h"
#include "ResetStatics.h"

SimFixture::SimFixture()
    : m_sim(std::make_unique<platform::SimRuntime>())
{
    platform::install(m_sim.get());
}

SimFixture::~SimFixture()
{
    // Statics may hold timers, dialogs or requests of this runtime, so they go first.
    resetApplicationStatics();
    platform::install(nullptr);
    m_sim.reset();
}

void SimFixture::useScreen(bool tablet, QSize stage)
{
    useDevice(tablet);
    m_sim->stage().resize(stage.width(), stage.height());
}

void SimFixture::useDevice(bool tablet)
{
    if (tablet)
        m_sim->device().tablet();
    else
        m_sim->device().phone();
}
