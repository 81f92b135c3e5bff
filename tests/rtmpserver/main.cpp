// tavrix-test-rtmp-server PORT [--watch-stdin] [--split-join] [--ecma-lists] [--confirm-by-change] [--no-confirm]
//                         [--tls-cert=PEM --tls-key=PEM]
// Listens on 127.0.0.1:PORT (0: a free port) and prints "listening 127.0.0.1:<port>" once ready.
// With --watch-stdin it ends when its standard input closes, so a test that dies takes it along.
// The other options make its shared objects behave as other servers' do (TestRtmpServer.h).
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
        std::fprintf(stderr, "usage: tavrix-test-rtmp-server PORT [--watch-stdin] [behaviour options]\n");
        return 2;
    }
    rtmptest::TestRtmpServer::Behaviour behaviour;
    for (const QString& option : args.mid(2)) {
        if (option != QLatin1String("--watch-stdin") && !rtmptest::TestRtmpServer::parseOption(option, behaviour)) {
            std::fprintf(stderr, "unknown option %s\n", qPrintable(option));
            return 2;
        }
    }
    rtmptest::TestRtmpServer server(behaviour);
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
