/*
 * Checks how cameras are named and handed out, first with those the machine has and then with the
 * environment variable that puts a generated picture in their place. Names are the indexes as
 * text, and asking again for a camera that is still held gives the same object. Expected counts
 * are taken from Qt's own device list, so the tests hold on a machine with any number of cameras.
 * The second test installs a runtime for its duration and waits for pictures to arrive.
 */
#include "platform/desktop/DesktopCameras.h"
#include "platform/desktop/DesktopRuntime.h"
#include "support/WaitUntil.h"
#include <gtest/gtest.h>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace platform;

TEST(DesktopCameras, ListsTheMachinesCamerasByIndexAndRefusesOtherNames)
{
    DesktopCameras cameras;
    const qsizetype count = QMediaDevices::videoInputs().size();
    const QStringList names = cameras.names();
    ASSERT_EQ(names.size(), count);
    for (qsizetype i = 0; i < count; ++i)
        EXPECT_EQ(names[i], QString::number(i));

    // The count is the first index past the end, so on a machine without cameras it is "0". "01"
    // and " 0" would pass a plain conversion to a number; the name has to match exactly.
    for (const QString& name : {QString::number(count), QStringLiteral("-1"), QStringLiteral("01"),
                                QStringLiteral(" 0"), QStringLiteral("front"), QString()})
        EXPECT_EQ(cameras.camera(name), nullptr) << name.toStdString();

    // The rest needs a real device.
    if (count == 0)
        return;
    // Taken twice while held, it is the one device, with the settings it was given.
    auto first = cameras.camera(QStringLiteral("0"));
    ASSERT_NE(first, nullptr);
    first->setMode(640, 480, 12);
    first->setQuality(0, 90);
    EXPECT_EQ(cameras.camera(QStringLiteral("0")), first);
    EXPECT_EQ(first->settings().quality, 90);
    EXPECT_EQ(first->name(), QStringLiteral("0"));
}

// A machine without a camera still has a picture to publish when the setting asks for it.
TEST(DesktopCameras, TheTestCameraSettingOffersOneMovingTestPatternInsteadOfTheMachinesCameras)
{
    QTemporaryDir storage;
    DesktopRuntime runtime(DesktopRuntime::Options{24, storage.path(), false});
    install(&runtime);
    // Guards run in reverse order of declaration: the camera objects go first, then the variable,
    // then the installed pointer, and only after that the runtime it points to.
    const auto uninstall = qScopeGuard([] { install(nullptr); });
    // Only "1" turns the test camera on; other values, the empty one included, leave the machine's
    // list in place.
    for (const char* value : {"0", "", "yes"}) {
        qputenv(DesktopCameras::kTestCameraVariable, value);
        EXPECT_EQ(DesktopCameras().names().size(), QMediaDevices::videoInputs().size()) << value;
    }
    qputenv(DesktopCameras::kTestCameraVariable, "1");
    // Also runs when an ASSERT leaves the test early, so the variable does not reach later tests
    // in this process.
    const auto unset = qScopeGuard([] { qunsetenv(DesktopCameras::kTestCameraVariable); });
    DesktopCameras cameras;
    ASSERT_EQ(cameras.names(), QStringList{QStringLiteral("0")});
    EXPECT_EQ(cameras.camera(QStringLiteral("1")), nullptr);

    auto camera = cameras.camera(QStringLiteral("0"));
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(cameras.camera(QStringLiteral("0")), camera) << "one device while it is held";
    camera->setMode(320, 240, 12);
    int pictures = 0;
    camera->frameChanged.connect([&pictures] { ++pictures; });
    ASSERT_TRUE(waitUntil([&] { return pictures >= 3; }, 3000)) << "the pattern does not run by itself";
    EXPECT_EQ(camera->currentFrame().size(), QSize(320, 240));
    // QImage shares its data and copies on write, so this stays the earlier picture while new ones
    // are drawn.
    const QImage earlier = camera->currentFrame();
    ASSERT_TRUE(waitUntil([&] { return pictures >= 5; }, 3000));
    EXPECT_NE(camera->currentFrame(), earlier) << "the picture moves";
}
