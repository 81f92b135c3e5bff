#pragma once
// What the process writes on stderr while a stretch of a test runs.
#include <QByteArray>
#include <QTemporaryFile>
#include <cstdio>
#include <functional>
#include <unistd.h>

inline QByteArray stderrOf(const std::function<void()>& run)
{
    QTemporaryFile capture;
    if (!capture.open())
        return "<no capture>";
    std::fflush(stderr);
    const int saved = dup(2);
    dup2(capture.handle(), 2);
    run();
    std::fflush(stderr);
    dup2(saved, 2);
    ::close(saved);
    capture.seek(0);
    return capture.readAll();
}
