// Phone or tablet on a desktop whose windows are scaled. Qt takes its scale factor at start-up, so
// each scale is measured in a process of its own: this test program, run on the measuring test.
#include "core/GLOB.h"
#include "platform/desktop/DesktopRuntime.h"
#include "platform/desktop/DesktopStage.h"
#include "support/ResetStatics.h"
#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const char* const kMeasure = "TAVRIX_MEASURE_DIAGONAL";

// Runs in the child only: the diagonal of the smallest window, 800 by 600, as the start-up measures
// it. Its pixels at scale 2 over the doubled density would make it a phone.
TEST(DesktopDeviceClass, MeasureTheDiagonalOfAWindow)
{
    if (!qEnvironmentVariableIsSet(kMeasure))
        GTEST_SKIP() << "measures only when run by the scale test";
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    platform::DesktopRuntime runtime(platform::DesktopRuntime::Options{24, {}, false});
    platform::install(&runtime);
    {
        QWidget window;
        window.resize(800, 600);
        window.show();
        runtime.desktopStage().setWindow(&window);
        const bool phone = GLOB::getIsPhone();
        std::printf("diagonal=%.3f phone=%d ratio=%.2f\n", GLOB::screenSize, int(phone),
                    runtime.desktopStage().pixelRatio());
        std::fflush(stdout);
        runtime.desktopStage().setWindow(nullptr);
    }
    resetApplicationStatics();
    platform::install(nullptr);
}

TEST(DesktopDeviceClass, TheSameWindowIsTheSameClassAtEveryScaleFactor)
{
    if (qEnvironmentVariableIsSet(kMeasure))
        GTEST_SKIP();
    QStringList measured;
    for (const char* scale : {"1", "2"}) {
        SCOPED_TRACE(scale);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QLatin1String(scale));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QLatin1String(kMeasure), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=DesktopDeviceClass.MeasureTheDiagonalOfAWindow")});
        ASSERT_TRUE(child.waitForFinished(30000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        const auto match = QRegularExpression(QStringLiteral("diagonal=(\\S+) phone=(\\d) ratio=(\\S+)")).match(out);
        ASSERT_TRUE(match.hasMatch()) << out.toStdString();
        EXPECT_DOUBLE_EQ(match.captured(3).toDouble(), QByteArray(scale).toDouble()) << "the scale took";
        measured << match.captured(1) + QLatin1Char(' ') + match.captured(2);
    }
    EXPECT_EQ(measured[0].toStdString(), measured[1].toStdString());
}

} // namespace
