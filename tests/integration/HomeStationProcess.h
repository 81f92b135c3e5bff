#pragma once
// The built `tavrix` started as a user's home station would be: a data folder of its own with the
// account's stored credentials, pointed at a local web service, our test-pattern camera as its
// camera, no keyring, offscreen. Killed with this object.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class HomeStationProcess {
public:
    HomeStationProcess();
    ~HomeStationProcess();

    // The built program next to the test binaries; empty when it is not built.
    static QString program();
    bool start(const QString& origin, const QString& caFile, const QString& userName, const QString& password);
    void stop();
    bool running() const { return m_process.state() == QProcess::Running; }
    qint64 pid() const { return m_process.processId(); }
    // What it wrote so far, both channels.
    QString output();
    // Its resident memory in KiB from /proc; -1 when it cannot be read.
    qint64 residentKiB() const;

private:
    QTemporaryDir m_home;
    QProcess m_process;
    QByteArray m_output;
};
