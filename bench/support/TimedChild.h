#pragma once
// A program the benchmark runs as its child, timed from its start: the wall time so far, and the
// processor time it used once it has ended (the children's account, so only ended ones count).
#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <sys/resource.h>

class TimedChild {
public:
    void start(const QString& program, const QStringList& args)
    {
        m_cpuBefore = processorSeconds(RUSAGE_CHILDREN);
        m_clock.start();
        process.start(program, args);
    }
    // Waits for its end; when `ms` pass first it is killed and the answer is false.
    bool finish(int ms)
    {
        if (process.waitForFinished(ms))
            return true;
        process.kill();
        process.waitForFinished(2000);
        return false;
    }
    // Reads its standard output until `marker` shows; false when it stays quiet for `ms` first.
    bool waitForOutput(const QByteArray& marker, int ms)
    {
        while (!m_output.contains(marker)) {
            if (!process.waitForReadyRead(ms))
                return false;
            m_output += process.readAllStandardOutput();
        }
        return true;
    }
    bool endedCleanly() const { return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0; }
    double wallSeconds() const { return m_clock.nsecsElapsed() / 1e9; }
    double cpuSeconds() const { return processorSeconds(RUSAGE_CHILDREN) - m_cpuBefore; }

    // User and system time of RUSAGE_SELF or RUSAGE_CHILDREN.
    static double processorSeconds(int who)
    {
        rusage usage{};
        getrusage(who, &usage);
        return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }

    QProcess process;

private:
    QElapsedTimer m_clock;
    double m_cpuBefore = 0;
    QByteArray m_output;
};
