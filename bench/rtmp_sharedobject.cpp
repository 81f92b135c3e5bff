// The round trip of one shared-object write to the sync of the other member, two clients on
// loopback through our test server (started from the build tree, or TAVRIX_TEST_RTMP_SERVER).
#include "support/QtBenchmarkMain.h"
#include "platform/desktop/DesktopMedia.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <benchmark/benchmark.h>

using namespace platform;

namespace {

// Spins the event loop in the calling thread until done() holds. The condition is tested before
// the clock, so one that already holds returns true without processing an event, and processEvents
// does not sleep when idle, which keeps the measured delay short.
bool waitFor(const std::function<bool()>& done, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

void SharedObjectWriteToPeerSync(benchmark::State& state)
{
    QString program = qEnvironmentVariable("TAVRIX_TEST_RTMP_SERVER");
    if (program.isEmpty())
        program = QCoreApplication::applicationDirPath() + "/../tests/rtmpserver/tavrix-test-rtmp-server";
    QProcess server;
    server.start(program, {"0", "--watch-stdin"});
    if (!server.waitForStarted() || !server.waitForReadyRead(5000)) {
        state.SkipWithError("test server did not start");
        return;
    }
    const QString line = QString::fromUtf8(server.readLine()).trimmed();
    const QString url = QStringLiteral("rtmp://127.0.0.1:%1/tavrix").arg(line.section(':', -1));

    DesktopMedia mediaA, mediaB;
    auto a = mediaA.createConnection(), b = mediaB.createConnection();
    int up = 0;
    // Each success adds 1 and any other status adds 0, so up reaches 2 once both clients are
    // connected.
    a->status.connect([&](const MediaStatus& s) { up += s.code == "NetConnection.Connect.Success"; });
    b->status.connect([&](const MediaStatus& s) { up += s.code == "NetConnection.Connect.Success"; });
    a->connect(url, {QString("a")});
    b->connect(url, {QString("b")});
    if (!waitFor([&] { return up == 2; })) {
        state.SkipWithError("not connected");
        return;
    }
    auto soA = mediaA.sharedObject("user_bench", url, true), soB = mediaB.sharedObject("user_bench", url, true);
    double seen = -1;
    // A sync without the property reads as -1, which no write can produce since the written values
    // start at 1.
    soB->sync.connect([&](const SlotMap& m) { seen = m.value("schnchronizewebspeed", -1).toDouble(); });
    soA->connect(*a);
    soB->connect(*b);
    // This condition can never hold, so events are pumped for the full 200 ms and the two connects
    // get time to go through before timing starts.
    waitFor([&] { return soB->data().isEmpty() && seen == -1 && false; }, 200);

    double value = 0;
    for (auto _ : state) {
        // A fresh value each round keeps the sync of an earlier write from ending the wait.
        value += 1;
        soA->setProperty("schnchronizewebspeed", value);
        if (!waitFor([&] { return seen == value; })) {
            state.SkipWithError("sync did not arrive");
            break;
        }
    }
    a->close();
    b->close();
    server.kill();
    server.waitForFinished();
}

} // namespace

// Wall time is what counts here, because part of the round trip is spent in the server's process.
BENCHMARK(SharedObjectWriteToPeerSync)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

int main(int argc, char** argv) { return runBenchmarksInCoreApplication(argc, argv); }
