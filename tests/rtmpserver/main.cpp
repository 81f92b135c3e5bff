// tavrix-test-rtmp-server PORT [--watch-stdin]
// Listens on 127.0.0.1:PORT (0: a free port) and prints "listening 127.0.0.1:<port>" once ready.
// With --watch-stdin it ends when its standard input closes, so a test that dies takes it along.
#include "TestRtmpServer.h"
#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    const int port = args.value(1).toInt(&ok);
    if (!ok || port < 0 || port > 65535) {
        std::fprintf(stderr, "usage: tavrix-test-rtmp-server PORT [--watch-stdin]\n");
        return 2;
    }
    rtmptest::TestRtmpServer server;
    if (!server.listen(quint16(port))) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::unique_ptr<QSocketNotifier> stdinWatch;
    if (args.contains(QStringLiteral("--watch-stdin"))) {
        stdinWatch = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(stdinWatch.get(), &QSocketNotifier::activated, &app, [&] {
            char buffer[256];
            if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
                app.quit();
        });
    }
    std::printf("listening 127.0.0.1:%u\n", unsigned(server.port()));
    std::fflush(stdout);
    return app.exec();
}
