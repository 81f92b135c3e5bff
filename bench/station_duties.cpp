// What a running home station costs on the event thread, on the simulated runtime: the work of
// one frame while its receiver is online (orientation, the kind of device and camera it tells the
// receiver, the picture's placement), and one snapshot from the receiver's command to the upload
// of its picture (placing, rendering and coding the picture), on a phone and in a desktop window,
// whose pictures differ in size. The virtual clock leaves only our own work in the time measured.
#include "ScreenSizes.h"
#include "account/AccountHooks.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/sim/SimMediaServer.h"
#include "platform/sim/SimPeerStation.h"
#include "platform/sim/SimRuntime.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Navigator.h"
#include "popups/PopUpOpeners.h"
#include "receiver/ReceiverHooks.h"
#include "station/RED5.h"
#include "station/StationHooks.h"
#include "station/SystemActivePublisherNormal.h"
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <memory>

namespace {

const QString kPair = QStringLiteral("42");
const QString kObject = QStringLiteral("user_42");

// A home station of pair 42 in the application's window, its receiver a peer on the same
// simulated media server that answers the presence questions.
class RunningHomeStation {
public:
    // On the simulated phone unless `desktopWindow`: then in the desktop application's first
    // window, as the screens are drawn at it.
    explicit RunningHomeStation(bool desktopWindow = false)
    {
        if (desktopWindow)
            for (const screens::ScreenSize& size : screens::desktopSizes())
                if (size.stage == QSize(1280, 800))
                    screens::useSize(sim, size);
        platform::install(&sim);
        window = std::make_unique<ui::MainWindow>();
        window->show();
        GLOB::navig = window->navigator();
        GLOB::licenseID = kPair;
        GLOB::setIsPublisher(true);
        GLOB::setFirstUseVerUzorion(false);
        GLOB::SER()->devkey = QStringLiteral("device-key");
        QUEMBOService::RED5_PATH = QStringLiteral("rtmp://media.test:1935/live");
        peer = std::make_unique<platform::SimPeerStation>(sim.media().serverPtr());
        peer->connect();
        sim.advance(0);
        peer->join(kObject);
        peer->onMessage = [this](const QString& handler, const QVariantList& args) {
            if (handler == QLatin1String("isReceiverOn") && args.value(0) != QVariant(QStringLiteral("peer")))
                peer->broadcast(QStringLiteral("get_message"), {QStringLiteral("peer"), QStringLiteral("receiver")});
        };
        sim.advance(0);
        view = new SystemActivePublisherNormal();
        window->navigator()->pushView(view);
        frames(window->navigator()->transitionFrames() + 2);
        // past the first presence check, with the picture placed
        sim.advance(5000);
        frames(4);
    }
    ~RunningHomeStation()
    {
        RED5::reset();
        GLOB::reset();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::install(nullptr);
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            sim.scheduler().runLayoutPass();
            sim.frames(1);
            QCoreApplication::sendPostedEvents();
        }
    }
    int uploads()
    {
        int n = 0;
        for (const auto& r : sim.web().all())
            n += r.path().endsWith(QStringLiteral("/saveImage.xml")) ? 1 : 0;
        return n;
    }

    platform::SimRuntime sim;
    std::unique_ptr<ui::MainWindow> window;
    std::unique_ptr<platform::SimPeerStation> peer;
    QPointer<SystemActivePublisherNormal> view;
};

void HomeStationFrameDuties(benchmark::State& state)
{
    RunningHomeStation station;
    if (!station.view || !RED5::isReceiverOnline) {
        state.SkipWithError("the home station is not running with its receiver online");
        return;
    }
    for (auto _ : state)
        station.sim.frames(1);
}
BENCHMARK(HomeStationFrameDuties)->Unit(benchmark::kMicrosecond);

void SnapshotCommandToUpload(benchmark::State& state)
{
    RunningHomeStation station(state.range(0) == 1);
    if (!station.view) {
        state.SkipWithError("the home station is not running");
        return;
    }
    GLOB::SER()->activityID = QStringLiteral("5");
    int before = station.uploads();
    for (auto _ : state) {
        // the station clears the command once taken, so each write is a new one
        station.peer->write(RED5::SNAPSHOT_COMMAND, true);
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 8 && station.uploads() == before; ++i)
            station.sim.advance(0);
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        if (station.uploads() == before) {
            state.SkipWithError("the snapshot was not uploaded");
            return;
        }
        before = station.uploads();
    }
}
BENCHMARK(SnapshotCommandToUpload)->ArgName("desktop_window")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // the same hooks as the application's start
    PopUpOpeners::install();
    StationHooks::install();
    ReceiverHooks::install();
    AccountHooks::install();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
