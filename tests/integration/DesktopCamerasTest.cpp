#include "platform/desktop/DesktopCameras.h"
#include <gtest/gtest.h>
#include <QCameraDevice>
#include <QMediaDevices>

using namespace platform;

TEST(DesktopCameras, ListsTheMachinesCamerasByIndexAndRefusesOtherNames)
{
    DesktopCameras cameras;
    const qsizetype count = QMediaDevices::videoInputs().size();
    const QStringList names = cameras.names();
    ASSERT_EQ(names.size(), count);
    for (qsizetype i = 0; i < count; ++i)
        EXPECT_EQ(names[i], QString::number(i));

    for (const QString& name : {QString::number(count), QStringLiteral("-1"), QStringLiteral("01"),
                                QStringLiteral(" 0"), QStringLiteral("front"), QString()})
        EXPECT_EQ(cameras.camera(name), nullptr) << name.toStdString();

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
