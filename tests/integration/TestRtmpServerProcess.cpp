/*
 * Runs the test server as a child process and learns its port from the first line it prints. Later
 * lines stay queued until takeLines() collects them, and the destructor kills a process that is
 * still running. The port and url() are meaningful only after start() has returned true.
 */
#include "TestRtmpServerProcess.h"
#include "support/WaitUntil.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#ifndef TAVRIX_TEST_RTMP_SERVER
#define TAVRIX_TEST_RTMP_SERVER ""
#endif

TestRtmpServerProcess::TestRtmpServerProcess() = default;

TestRtmpServerProcess::~TestRtmpServerProcess() { stop(); }

void TestRtmpServerProcess::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

bool TestRtmpServerProcess::start(const QStringList& options, int timeoutMs)
{
    QString program = qEnvironmentVariable("TAVRIX_TEST_RTMP_SERVER", QStringLiteral(TAVRIX_TEST_RTMP_SERVER));
    if (program.isEmpty())
        return false;
    // Error output goes straight to the test's own stderr, so only standard output is read for
    // lines.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(program, QStringList{QStringLiteral("0"), QStringLiteral("--watch-stdin")} + options);
    if (!m_process.waitForStarted(timeoutMs))
        return false;
    QElapsedTimer timer;
    timer.start();
    // The short waits let the total time be checked again between them.
    while (!m_process.canReadLine() && timer.elapsed() < timeoutMs)
        m_process.waitForReadyRead(100);
    const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
    const QString prefix = QStringLiteral("listening 127.0.0.1:");
    if (!line.startsWith(prefix))
        return false;
    m_port = quint16(line.mid(prefix.size()).toUInt());
    return m_port != 0;
}

QString TestRtmpServerProcess::url(const QString& app) const
{
    return QStringLiteral("rtmp://127.0.0.1:%1/%2").arg(m_port).arg(app);
}

bool TestRtmpServerProcess::waitFor(const std::function<bool()>& done, int timeoutMs)
{
    return waitUntil(done, timeoutMs);
}

QStringList TestRtmpServerProcess::takeLines()
{
    QStringList lines;
    // A line that is only partly written stays buffered for a later call.
    while (m_process.canReadLine())
        lines << QString::fromUtf8(m_process.readLine()).trimmed();
    return lines;
}
