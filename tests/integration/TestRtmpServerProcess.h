#pragma once
// Our shared-object test server, started on a free loopback port for one test and stopped
// with it (it also ends by itself when its standard input closes).
#include <QProcess>
#include <QString>
#include <functional>

class TestRtmpServerProcess {
public:
    TestRtmpServerProcess();
    ~TestRtmpServerProcess();
    // `options` choose the server's behaviours ("--split-join" and the others of its main).
    bool start(const QStringList& options = {}, int timeoutMs = 5000);
    void stop();
    QString url(const QString& app = QStringLiteral("tavrix")) const;
    quint16 port() const { return m_port; }

    // The lines the server wrote since the last call (with TAVRIX_TEST_RTMP_SERVER_LOG set when
    // it started: "publish NAME" and "play NAME").
    QStringList takeLines();

    // Runs the event loop until `done` holds or the time is up; false on time-out.
    static bool waitFor(const std::function<bool()>& done, int timeoutMs = 5000);

private:
    QProcess m_process;
    quint16 m_port = 0;
};
