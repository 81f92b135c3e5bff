/*
 * Runs the built program as a child process without a display, so that a test can watch it from
 * outside. start() writes the login into a settings file under m_home, points the child's data
 * directory there and its origin at the test's server, then launches it. What the child prints
 * gathers in m_output, from the readyRead handler and from output() alike.
 */
#include "HomeStationProcess.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>

HomeStationProcess::HomeStationProcess() = default;

HomeStationProcess::~HomeStationProcess() { stop(); }

// With the test binary in /b/tests this looks for /b/tavrix. An empty result means there is
// nothing executable there; start() then fails.
QString HomeStationProcess::program()
{
    const QString path = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../tavrix"));
    return QFileInfo(path).isExecutable() ? path : QString();
}

bool HomeStationProcess::start(const QString& origin, const QString& caFile, const QString& userName,
                               const QString& password)
{
    if (program().isEmpty() || !m_home.isValid() || !QDir(m_home.path()).mkpath(QStringLiteral("tavrix")))
        return false;
    // As an earlier version left them: the automatic login takes them and resumes the role.
    QFile settings(m_home.path() + QStringLiteral("/tavrix/qmbo.json"));
    if (!settings.open(QIODevice::WriteOnly))
        return false;
    settings.write(QJsonDocument(QJsonObject{{QStringLiteral("username"), userName},
                                             {QStringLiteral("userpass"), password},
                                             {QStringLiteral("firstUseVerUzorion"), false}})
                       .toJson());
    // Closing flushes the buffered settings to disk before the child can read them.
    settings.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.path());
    env.insert(QStringLiteral("TAVRIX_ORIGIN"), origin);
    env.insert(QStringLiteral("TAVRIX_WEBSITE"), origin);
    env.insert(QStringLiteral("TAVRIX_CA_FILE"), caFile);
    env.insert(QStringLiteral("TAVRIX_TEST_CAMERA"), QStringLiteral("1"));
    // No session bus: nothing lands in the keyring of whoever runs the tests.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=") + m_home.path() + QStringLiteral("/no-bus"));
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(&m_process, &QProcess::readyRead, [this] { m_output += m_process.readAll(); });
    m_process.start(program(), {});
    // True means only that the process launched; the login is still to come, so callers wait for
    // its effects.
    return m_process.waitForStarted(5000);
}

// Does nothing when no process runs, so the destructor may follow an explicit stop.
void HomeStationProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(3000);
}

QString HomeStationProcess::output()
{
    m_output += m_process.readAll();
    return QString::fromUtf8(m_output);
}

qint64 HomeStationProcess::residentKiB() const
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid()));
    if (pid() <= 0 || !status.open(QIODevice::ReadOnly))
        return -1;
    // For "VmRSS:   51200 kB", dropping six characters and trimming leaves "51200 kB", whose first
    // word gives 51200.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}
