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
