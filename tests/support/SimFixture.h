#pragma once
#include "platform/sim/SimRuntime.h"
#include <gtest/gtest.h>
#include <memory>

// A fresh simulated runtime per test, installed before the derived fixture's members are built.
// When the test ends (after the derived fixture's members are gone) the application's statics are
// reset while the runtime is still installed, then the runtime is uninstalled and destroyed.
class SimFixture : public ::testing::Test {
protected:
    SimFixture();
    ~SimFixture() override;

    platform::SimRuntime& sim() { return *m_sim; }

private:
    std::unique_ptr<platform::SimRuntime> m_sim;
};
