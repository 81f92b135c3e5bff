/*
 * Runs a private nginx with the RTMP module for a test: it picks a free loopback port, writes a
 * configuration into a temporary folder and waits until the port accepts connections. The port
 * chosen in start() goes into both the configuration and url(), so addresses are meaningful only
 * after a successful start. Recordings, logs and the configuration share the folder, which
 * outlives stop(), so they can still be read afterwards. The destructor stops a process that is
 * still running.
 */
#include "NginxRtmpFixture.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {

const char* const kModule = "/usr/lib/nginx/modules/ngx_rtmp_module.so";

// Listening on port 0 lets the system choose the port. The probe gives it up on return, so another
// process may take it before nginx does; start() therefore tries again with a new one. Returns 0
// when listening fails.
quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

} // namespace

NginxRtmpFixture::NginxRtmpFixture() = default;

NginxRtmpFixture::~NginxRtmpFixture() { stop(); }

QString NginxRtmpFixture::url(const QString& application, const QString& stream) const
{
    QString u = QStringLiteral("rtmp://127.0.0.1:%1/%2").arg(m_port).arg(application);
    if (!stream.isEmpty())
        u += QLatin1Char('/') + stream;
    return u;
}

// Must agree with record_path in the configuration; with record_unique off, stream "a" is written
// to rec/a.flv.
QString NginxRtmpFixture::recordPath(const QString& stream) const
{
    return m_dir.filePath(QStringLiteral("rec/%1.flv").arg(stream));
}

QString NginxRtmpFixture::errorLog() const
{
    QFile log(m_dir.filePath(QStringLiteral("error.log")));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

bool NginxRtmpFixture::installed()
{
    return QFile::exists(QStringLiteral("/usr/sbin/nginx")) && QFile::exists(QString::fromLatin1(kModule));
}

bool NginxRtmpFixture::start()
{
    if (!m_dir.isValid() || !installed()) {
        m_error = QStringLiteral("nginx with its RTMP module is not installed");
        return false;
    }
    // Started as root, nginx's workers run as an unprivileged user that must reach the prefix
    // and write recordings.
    QDir(m_dir.path()).mkpath(QStringLiteral("rec"));
    QDir(m_dir.path()).mkpath(QStringLiteral("logs"));
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                            | QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup
                                            | QFileDevice::ExeGroup);
    // The hex digits hold the owner, user, group and other rights; 7 is read, write and execute in
    // each.
    QFile::setPermissions(m_dir.filePath(QStringLiteral("rec")), QFileDevice::Permissions(0x7777));

    for (int attempt = 0; attempt < 3; ++attempt) {
        m_port = freePort();
        if (!m_port)
            continue;
        QFile conf(m_dir.filePath(QStringLiteral("nginx.conf")));
        if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            m_error = QStringLiteral("cannot write nginx.conf");
            return false;
        }
        // Without daemon and master process, nginx stays one foreground process, the very one that
        // terminate() and kill() reach. The first arg() fills %1 and %2 in one go, the next fills
        // %3.
        conf.write(QStringLiteral("load_module %1;\n"
                                  "daemon off;\n"
                                  "master_process off;\n"
                                  "pid %2/nginx.pid;\n"
                                  "error_log %2/error.log info;\n"
                                  "events { worker_connections 64; }\n"
                                  "rtmp {\n"
                                  "  server {\n"
                                  "    listen 127.0.0.1:%3;\n"
                                  "    application live { live on; record off; }\n"
                                  "    application rec { live on; record all; record_path %2/rec; record_unique off; }\n"
                                  "    application vod { play %2/rec; }\n"
                                  "  }\n"
                                  "}\n")
                       .arg(QString::fromLatin1(kModule), m_dir.path())
                       .arg(m_port)
                       .toUtf8());
        conf.close();

        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::MergedChannels);
        m_process->start(QStringLiteral("/usr/sbin/nginx"),
                         {QStringLiteral("-p"), m_dir.path() + QLatin1Char('/'), QStringLiteral("-e"),
                          m_dir.filePath(QStringLiteral("error.log")), QStringLiteral("-c"),
                          m_dir.filePath(QStringLiteral("nginx.conf"))});
        // A program that cannot be launched would not do better on another port, so this is not
        // retried.
        if (!m_process->waitForStarted(5000)) {
            m_error = QStringLiteral("nginx does not start");
            m_process.reset();
            return false;
        }
        const QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired() && m_process->state() == QProcess::Running) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, m_port);
            if (probe.waitForConnected(200))
                return true;
            QThread::msleep(50);
        }
        // Collected before stop(), which destroys the process object and its unread output with
        // it.
        m_error = QStringLiteral("nginx did not listen: ") + QString::fromUtf8(m_process->readAll()) + errorLog();
        stop();
    }
    return false;
}

// Does nothing without a process, so repeated calls are harmless. Asks nginx to end first and
// kills it after five seconds.
void NginxRtmpFixture::stop()
{
    if (!m_process)
        return;
    m_process->terminate();
    if (!m_process->waitForFinished(5000)) {
        m_process->kill();
        m_process->waitForFinished(2000);
    }
    m_process.reset();
}
