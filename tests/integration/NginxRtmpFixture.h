#pragma once
// nginx with its RTMP module on 127.0.0.1 and a free port, with a configuration of its own in a
// temporary prefix: "live" relays streams, "rec" relays and records them, "vod" plays the
// recordings back by name. Stopped when dropped.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class NginxRtmpFixture {
public:
    NginxRtmpFixture();
    ~NginxRtmpFixture();
    NginxRtmpFixture(const NginxRtmpFixture&) = delete;
    NginxRtmpFixture& operator=(const NginxRtmpFixture&) = delete;

    // Whether nginx and its RTMP module are on this machine.
    static bool installed();
    // Where the tools are missing a test may be skipped, except on CI, whose set-up installs them.
    static bool mayBeSkipped() { return !installed() && !qEnvironmentVariableIsSet("CI"); }
    // False, with the reason in error(), when nginx or its module is missing or will not start.
    bool start();
    void stop();
    quint16 port() const { return m_port; }
    QString url(const QString& application, const QString& stream = {}) const;
    QString recordPath(const QString& stream) const; // where "rec" writes a stream's recording
    QString prefix() const { return m_dir.path(); }
    QString error() const { return m_error; }
    QString errorLog() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_process;
    quint16 m_port = 0;
    QString m_error;
};
