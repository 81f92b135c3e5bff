// The built application as a user starts it: offscreen, in a data folder of its own, pointed
// at a loopback service that refuses connections.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString applicationBinary()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../tavrix"));
}

struct AppRun {
    int exitCode = -1;
    bool ended = false;
    QString out;
    QString err;
    QString stacks;
};

AppRun runApplication(const QStringList& args, const QString& dataHome, const QProcessEnvironment& extra = {})
{
    quint16 refused = 0;
    {
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, 0))
            refused = probe.serverPort();
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    // Nothing of other programs on this machine: no session bus or keyring that another run
    // left in a shared runtime folder, so the start depends on this run alone.
    const QString runtimeDir = dataHome + QStringLiteral("/runtime");
    QDir().mkpath(runtimeDir);
    QFile::setPermissions(runtimeDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    env.insert(QStringLiteral("TAVRIX_ORIGIN"), QStringLiteral("https://127.0.0.1:%1").arg(refused));
    env.insert(QStringLiteral("TAVRIX_WEBSITE"), QStringLiteral("https://127.0.0.1:%1").arg(refused));
    env.insert(extra);
    QProcess app;
    app.setProcessEnvironment(env);
    app.start(applicationBinary(), args);
    AppRun run;
    if (!app.waitForStarted(10000))
        return run;
    run.ended = app.waitForFinished(30000);
    if (!run.ended) {
        // Where it hangs, for the report: every thread's stack, where a debugger is at hand.
        if (!QStandardPaths::findExecutable(QStringLiteral("gdb")).isEmpty()) {
            QProcess gdb;
            gdb.setProcessChannelMode(QProcess::MergedChannels);
            gdb.start(QStringLiteral("gdb"), {QStringLiteral("-p"), QString::number(app.processId()), QStringLiteral("-batch"),
                                              QStringLiteral("-ex"), QStringLiteral("thread apply all bt 30")});
            if (gdb.waitForFinished(60000))
                run.stacks = QString::fromUtf8(gdb.readAll());
        }
        app.kill();
        app.waitForFinished(5000);
    }
    run.exitCode = app.exitCode();
    run.out = QString::fromUtf8(app.readAllStandardOutput());
    run.err = QString::fromUtf8(app.readAllStandardError());
    return run;
}

} // namespace

TEST(ApplicationStart, StartsOffscreenShowsItsFirstViewAndEndsCleanly)
{
    if (!QFileInfo(applicationBinary()).isExecutable()) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << "no application at " << applicationBinary().toStdString();
        GTEST_SKIP() << "the application is not built";
    }
    QTemporaryDir home;
    // A first start on a fresh machine, then a second one that finds what the first left.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        const AppRun run = runApplication({QStringLiteral("--quit-after-first-view")}, home.path());
        ASSERT_TRUE(run.ended) << "the application did not end: " << run.out.toStdString() << run.err.toStdString()
                               << run.stacks.toStdString();
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("tavrix: first view shown"))) << run.out.toStdString();
        EXPECT_TRUE(QDir(home.path() + QStringLiteral("/tavrix")).exists()) << "no private storage folder";
    }
}

namespace {

// The dynamic loader's own account of every library the application opens on its way to its
// first view; empty, with the failure recorded, where the run went wrong.
QByteArray librariesOpenedToTheFirstView()
{
    if (!QFileInfo(applicationBinary()).isExecutable()) {
        if (qEnvironmentVariableIsSet("CI"))
            ADD_FAILURE() << "no application at " << applicationBinary().toStdString();
        return {};
    }
    QTemporaryDir home;
    QTemporaryDir trace;
    QProcessEnvironment loader;
    // One file per process.
    loader.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    loader.insert(QStringLiteral("LD_DEBUG_OUTPUT"), trace.filePath(QStringLiteral("ld")));
    const AppRun run = runApplication({QStringLiteral("--quit-after-first-view")}, home.path(), loader);
    if (!run.ended || !run.out.contains(QStringLiteral("tavrix: first view shown"))) {
        ADD_FAILURE() << "the first view was not shown: " << run.err.toStdString();
        return {};
    }
    QByteArray opened;
    for (const QFileInfo& file : QDir(trace.path()).entryInfoList(QDir::Files)) {
        QFile log(file.filePath());
        if (log.open(QIODevice::ReadOnly))
            opened += log.readAll();
    }
    if (!opened.contains("libQt6Widgets"))
        ADD_FAILURE() << "the loader wrote no account";
    return opened;
}

} // namespace

// The codecs' libraries bring about a hundred more with them: a start that plays and publishes
// nothing does without them.
TEST(ApplicationStart, ShowsItsFirstViewWithoutLoadingTheCodecLibraries)
{
    const QByteArray opened = librariesOpenedToTheFirstView();
    if (opened.isEmpty())
        GTEST_SKIP() << "the application is not built";
    for (const char* library : {"libavcodec", "libavutil", "libswscale", "libswresample"})
        EXPECT_FALSE(opened.contains(library)) << library << " was loaded";
}

// Nor does it need the cameras, the microphone or sound: our multimedia module, Qt Multimedia
// and the sound server's and sound files' libraries wait for the first of them.
TEST(ApplicationStart, ShowsItsFirstViewWithoutLoadingMultimedia)
{
    const QByteArray opened = librariesOpenedToTheFirstView();
    if (opened.isEmpty())
        GTEST_SKIP() << "the application is not built";
    for (const char* library : {"libtavrix_multimedia", "libQt6Multimedia", "libpulse", "libsndfile"})
        EXPECT_FALSE(opened.contains(library)) << library << " was loaded";
}

TEST(ApplicationStart, AnUnknownOptionIsNamedWithoutItsValue)
{
    if (!QFileInfo(applicationBinary()).isExecutable()) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << "no application at " << applicationBinary().toStdString();
        GTEST_SKIP() << "the application is not built";
    }
    QTemporaryDir home;
    const AppRun run = runApplication({QStringLiteral("--pasword=s3cret-value"), QStringLiteral("--quit-after-first-view")},
                                   home.path());
    ASSERT_TRUE(run.ended) << run.out.toStdString() << run.err.toStdString() << run.stacks.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("--pasword"))) << run.err.toStdString();
    EXPECT_FALSE((run.out + run.err).contains(QStringLiteral("s3cret-value")));
}
