// The desktop runtime's cameras, microphone and sound come from the multimedia module, which is
// opened at the first use of any of them and then answers as the machine's devices do.
#include "platform/desktop/DesktopMultimedia.h"
#include "platform/desktop/DesktopRuntime.h"
#include "support/WaitUntil.h"
#include <QAudioDevice>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;

namespace {

struct FirstUse {
    const char* name;
    std::function<void(DesktopRuntime&)> use;
};

void PrintTo(const FirstUse& use, std::ostream* out) { *out << use.name; }

class DesktopMultimediaTest : public ::testing::TestWithParam<FirstUse> {};

} // namespace

TEST_P(DesktopMultimediaTest, TheModuleIsOpenedAtTheFirstUseAndAnswersAsTheMachinesDevices)
{
    // Once opened it stays for the process: only a process of its own sees the first use.
    if (DesktopMultimedia::loaded())
        GTEST_SKIP() << "the module was opened earlier in this process";
    qunsetenv("TAVRIX_TEST_CAMERA"); // the machine's cameras, not the test pattern
    QTemporaryDir storage;
    DesktopRuntime runtime(DesktopRuntime::Options{24, storage.path(), false});
    install(&runtime);
    const auto uninstall = qScopeGuard([] { install(nullptr); });
    EXPECT_FALSE(DesktopMultimedia::loaded()) << "opened with the runtime";

    GetParam().use(runtime);
    ASSERT_TRUE(DesktopMultimedia::loaded()) << "not opened at the first use of the " << GetParam().name;

    EXPECT_EQ(runtime.cameras().names().size(), QMediaDevices::videoInputs().size());
    const bool input = !QMediaDevices::defaultAudioInput().isNull();
    EXPECT_EQ(runtime.microphones().hasMicrophone(), input);
    EXPECT_EQ(runtime.microphones().defaultMicrophone() != nullptr, input);

    auto& sound = runtime.sound();
    sound.setGlobalVolume(3);
    EXPECT_EQ(sound.globalVolume(), 1.0);
    bool asked = false;
    const auto id = sound.playGenerated([&asked](float* out, int maxFrames) {
        asked = true;
        std::fill(out, out + 2 * maxFrames, 0.0f);
        return 0;
    });
    EXPECT_NE(id, 0u);
    if (QMediaDevices::defaultAudioOutput().isNull())
        EXPECT_FALSE(waitUntil([&asked] { return asked; }, 200)) << "a machine without output asks for no sound";
    else
        EXPECT_TRUE(waitUntil([&asked] { return asked; }, 3000)) << "the sound output never asked for sound";
    sound.stop(id);
}

INSTANTIATE_TEST_SUITE_P(
    EachService, DesktopMultimediaTest,
    ::testing::Values(FirstUse{"sound", [](DesktopRuntime& r) { r.sound().globalVolume(); }},
                      FirstUse{"microphone", [](DesktopRuntime& r) { r.microphones().hasMicrophone(); }},
                      FirstUse{"cameras", [](DesktopRuntime& r) { r.cameras().names(); }},
                      FirstUse{"recorded videos", [](DesktopRuntime& r) { r.recordedVideos(); }}),
    [](const ::testing::TestParamInfo<FirstUse>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });
