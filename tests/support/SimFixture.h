#pragma once
#include "platform/sim/SimRuntime.h"
#include <QSize>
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

    // A phone or a tablet whose stage has the given size, for tests that draw screens.
    void useScreen(bool tablet, QSize stage);
    // A tablet or a phone, the stage left as it is.
    void useDevice(bool tablet);
    // The fonts, the style sheet and the font sizes of the screen's density, as the start-up
    // gives them, for a view opened without it. Defined with the core's test support.
    void installLook();

private:
    std::unique_ptr<platform::SimRuntime> m_sim;
};
