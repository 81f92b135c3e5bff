/*
 * Checks the simulated device, random source, permissions and application state of a SimRuntime,
 * and the registry of static resets. The tests change a simulated part directly and then read the
 * result through its getters or the signals it emits. A second SimRuntime serves as a comparison
 * where separate identity or repeatable random numbers matter.
 */
#include "ResetStatics.h"
#include "SimFixture.h"
#include <set>

using platform::SimRuntime;

class SimDevicesTest : public SimFixture {};

TEST_F(SimDevicesTest, PresetsGiveTheirMetricsAndTheStageFollows)
{
    auto& device = sim().device();
    int resizes = 0;
    sim().stage().resized.connect([&] { ++resizes; });
    const struct {
        std::function<void()> apply;
        int width, height, dpi;
    } cases[] = {{[&] { device.tablet(); }, 1600, 2560, 320}, {[&] { device.phone(); }, 1080, 2220, 480}};
    for (const auto& c : cases) {
        c.apply();
        EXPECT_TRUE(device.isSupported());
        EXPECT_EQ(sim().stage().widthPx(), c.width);
        EXPECT_EQ(sim().stage().heightPx(), c.height);
        EXPECT_EQ(device.densityDpi(), c.dpi);
        EXPECT_EQ(device.displayHeightPx(), c.height);
        EXPECT_EQ(device.densityClass(), c.dpi);
    }
    // Each preset announces its new size exactly once, so two presets give two signals.
    EXPECT_EQ(resizes, 2);

    device.none();
    EXPECT_FALSE(device.isSupported());
    EXPECT_EQ(device.densityDpi(), std::nullopt);
    EXPECT_EQ(device.vendorDeviceId(), std::nullopt);
    EXPECT_EQ(device.manufacturer(), std::nullopt);
    EXPECT_EQ(device.osApiLevel(), std::nullopt);
}

TEST_F(SimDevicesTest, EachRuntimeIsADeviceOfItsOwn)
{
    SimRuntime other;
    ASSERT_TRUE(sim().device().vendorDeviceId());
    EXPECT_NE(sim().device().vendorDeviceId(), other.device().vendorDeviceId());
    sim().device().values().vendorDeviceId = "fixed";
    EXPECT_EQ(sim().device().vendorDeviceId(), QString("fixed"));
}

TEST_F(SimDevicesTest, SecureRandomRepeatsFromItsSeedAndStaysInBounds)
{
    auto& random = sim().random();
    SimRuntime other;
    std::set<std::uint32_t> seen;
    // Both generators must make the same draws in the same order to stay in step, which is why the
    // other one also draws a uniform number whose value is dropped.
    for (int i = 0; i < 2000; ++i) {
        const auto a = random.below(59);
        EXPECT_EQ(a, other.random().below(59));
        EXPECT_LT(a, 59u);
        seen.insert(a);
        const double u = random.uniform01();
        EXPECT_GE(u, 0.0);
        EXPECT_LT(u, 1.0);
        other.random().uniform01();
    }
    EXPECT_EQ(seen.size(), 59u) << "every value comes up";
    // A bound of zero gives 0 instead of dividing by it.
    EXPECT_EQ(random.below(0), 0u);
    // Queued values are used before generated ones and are still brought into the bound: 7 stays
    // 7, while 100 becomes 100 - 59 = 41.
    random.queueBelow({7, 100});
    random.queueUniform({0.5});
    EXPECT_EQ(random.below(59), 7u);
    EXPECT_EQ(random.below(59), 41u);
    EXPECT_EQ(random.uniform01(), 0.5);
}

TEST_F(SimDevicesTest, PermissionRequestsWaitForTheAnswer)
{
    auto& permissions = sim().permissions();
    QStringList answers;
    permissions.statusChanged.connect([&](const QString& s) { answers << s; });
    permissions.select("android.permission.CAMERA");
    permissions.request();
    // The selection moves on while the camera request is still waiting. The answer must go to the
    // permission that was requested, and status() then speaks for the microphone, which nobody has
    // answered.
    permissions.select("android.permission.RECORD_AUDIO");
    EXPECT_TRUE(answers.isEmpty());
    EXPECT_TRUE(permissions.answer("authorised"));
    EXPECT_FALSE(permissions.answer("denied")) << "one request, one answer";
    EXPECT_EQ(answers, QStringList{"authorised"});
    EXPECT_EQ(permissions.statusOf("android.permission.CAMERA"), platform::PermissionStatus::Granted);
    EXPECT_EQ(permissions.status(), platform::PermissionStatus::NotDetermined);
}

TEST_F(SimDevicesTest, TheHomeKeySendsItsNoticeBeforeTheDeactivation)
{
    auto& app = sim().appState();
    QStringList log;
    app.appStateNotice.connect([&](const QString& code) { log << code; });
    app.deactivated.connect([&] { log << "deactivated"; });
    app.pressHome();
    EXPECT_EQ(log, (QStringList{"deactivate:home", "deactivated"}));
    EXPECT_FALSE(app.isActive());

    EXPECT_FALSE(app.backKey()) << "no filter, nothing consumed";
    // The filter's result decides whether the key is consumed; this one takes the press and lets
    // the release through.
    app.setBackKeyFilter([](bool down) { return down; });
    EXPECT_TRUE(app.backKey(true));
    EXPECT_FALSE(app.backKey(false));
}

namespace {
int g_resets = 0;
// Registration happens while this constant is initialised, so the test only has to confirm it. The
// reset may also run for other tests, hence the comparison with an earlier count.
const bool g_registered = registerStaticReset([] {
    EXPECT_TRUE(platform::installed()) << "statics are reset while the runtime is still installed";
    ++g_resets;
});
} // namespace

TEST(ResetStaticsTest, RunsEveryRegisteredReset)
{
    ASSERT_TRUE(g_registered);
    const int before = g_resets;
    {
        SimRuntime runtime;
        // The runtime has to be installed around the reset, because the registered callback checks
        // for it, and uninstalled before it goes out of scope.
        platform::install(&runtime);
        resetApplicationStatics();
        platform::install(nullptr);
    }
    EXPECT_EQ(g_resets, before + 1);
}
