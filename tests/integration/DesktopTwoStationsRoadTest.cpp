// Both stations of one pair on the desktop runtime, through our RTMP test server and a local
// HTTPS service: the home station is the built program with the test-pattern camera, the
// receiver runs in this process, where its view can be watched. The receiver joins, turns live
// video on, goes live with its controls and decoded pictures, asks for a snapshot, talks to the
// pet and records, as its user would.
#include "FlvChecks.h"
#include "HomeStationProcess.h"
#include "TestHttpsServer.h"
#include "TestRtmpServerProcess.h"
#include "WebServiceForm.h"
#include "core/AppSettings.h"
#include "core/GLOB.h"
#include "core/PermissionAndroid.h"
#include "core/Tavrix.h"
#include "platform/desktop/DesktopRuntime.h"
#include "platform/desktop/DesktopStage.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/PopUpManager.h"
#include "popups/BusyPopup.h"
#include "receiver/AlertFotoPopup.h"
#include "receiver/ReceiverStation.h"
#include "station/RED5.h"
#include "support/ResetStatics.h"
#include "support/WaitUntil.h"
#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;
using webform::form;
using webform::license;
using webform::pathOf;

namespace {

// Plays one session between two stations that share a pair, with a fake web service and a test
// media server between them. SetUp starts both servers, puts their addresses into the environment,
// then loads the settings and installs the runtime, in that order. The test clicks the receiver's
// buttons and waits for each effect in its widgets, in the requests the web service got or in the
// lines the media server printed. Each step begins from the state the step before it waited for.
const QString kPair = QStringLiteral("41");
// Handed out by the web service as the name for a recording, then looked for at the media server
// and in the saved activity.
const QString kRecording = QStringLiteral("rec-41-1");

// Runs the event loop until the condition holds, and clears deferred deletes before each look.
// Objects given to deleteLater could otherwise linger, as the test runs outside the application's
// main loop, and a closed pop-up would still be found.
bool waitFor(const std::function<bool()>& done, int ms = 15000)
{
    return waitUntil(
        [&done] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return done();
        },
        ms);
}

QByteArray jpeg()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    picture.save(&buffer, "JPEG");
    return bytes;
}

// Asks whether the widget itself is hidden, which does not depend on its parents being on screen.
// A null pointer counts as not shown.
bool shown(const QWidget* w) { return w && !w->isHidden(); }

// Finds the first open pop-up of the given type, or null. Callers look again at each poll, because
// a pop-up can go between two of them.
template <typename T>
T* openPopUp()
{
    for (ui::PopUp* p : ui::PopUpManager::openPopUps())
        if (auto* found = qobject_cast<T*>(p))
            return found;
    return nullptr;
}

class DesktopTwoStationsRoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A missing program fails the run under CI, where it would hide the whole test, and merely
        // skips it elsewhere.
        if (HomeStationProcess::program().isEmpty()) {
            if (qEnvironmentVariableIsSet("CI"))
                FAIL() << "the application is not built";
            GTEST_SKIP() << "the application is not built";
        }
        ASSERT_TRUE(m_certs.isValid() && m_data.isValid());
        ASSERT_TRUE(TestHttpsServer::makeLoopbackCertificate(certPem(), keyPem()));
        // Set just around the start, so that the server process inherits it and gets to print the
        // lines serverSaw reads, while processes started later do not.
        qputenv("TAVRIX_TEST_RTMP_SERVER_LOG", "1");
        const bool rtmpStarted = m_rtmp.start();
        qunsetenv("TAVRIX_TEST_RTMP_SERVER_LOG");
        ASSERT_TRUE(rtmpStarted) << "the RTMP test server did not start";
        m_https = std::make_unique<TestHttpsServer>(certPem(), keyPem());
        ASSERT_TRUE(m_https->listen());
        m_https->setHandler([this](const TestHttpsServer::Request& r) { return answer(r); });

        // The origin can be asked for only now that the server listens. The settings are loaded
        // after these three variables are in place.
        qputenv("TAVRIX_ORIGIN", m_https->origin().toUtf8());
        qputenv("TAVRIX_WEBSITE", m_https->origin().toUtf8());
        qputenv("TAVRIX_CA_FILE", certPem().toUtf8());
        AppSettings::load({QStringLiteral("tavrix")});
        m_runtime = std::make_unique<DesktopRuntime>(DesktopRuntime::Options{24, m_data.path(), false});
        install(m_runtime.get());
        // Tells TearDown that there is an installed runtime to undo, since SetUp may stop at an
        // earlier assertion.
        m_installed = true;
    }

    void TearDown() override
    {
        // The home station stops before the servers it talks to, and the application goes before
        // the runtime it uses.
        m_home.stop();
        m_tavrix.reset();
        if (m_installed) {
            resetApplicationStatics();
            // Runs the loop for 50 ms with the runtime still installed, so that work left by the
            // reset can finish against it.
            waitFor([] { return false; }, 50);
            install(nullptr);
        }
        m_runtime.reset();
        AppSettings::reset();
        qunsetenv("TAVRIX_ORIGIN");
        qunsetenv("TAVRIX_WEBSITE");
        qunsetenv("TAVRIX_CA_FILE");
        m_rtmp.stop();
    }

    QString certPem() const { return m_certs.path() + QStringLiteral("/cert.pem"); }
    QString keyPem() const { return m_certs.path() + QStringLiteral("/key.pem"); }

    // Plays the web service for both stations. Paths without a case of their own get an empty
    // document with status 200, so an unexpected request does not end the session but is still on
    // record for requestsTo.
    std::optional<TestHttpsServer::Response> answer(const TestHttpsServer::Request& r)
    {
        using Response = TestHttpsServer::Response;
        const QByteArray path = pathOf(r.target);
        const QByteArray rtmp = m_rtmp.url().toUtf8();
        if (path == "/interfaces/init.xml")
            return Response{200, "<init><red_url>" + rtmp + "</red_url></init>", {}};
        // Two kinds of request share this path: one with a license_id needs just an OK, one
        // without is a login and gets the user, the media server and the licence.
        if (path == "/interfaces/login.xml") {
            if (!form(r, QStringLiteral("license_id")).isEmpty())
                return Response{200, "<a><data><status>OK</status></data></a>", {}};
            // This process is the receiver; any other device is the home station.
            const QString device = form(r, QStringLiteral("uuid"));
            // The same pair for both devices with the places swapped: the caller's id goes second
            // for the receiver and first for the home station, and "elsewhere" fills the other
            // place.
            const QByteArray pair = device == GLOB::UID() ? license(kPair, QStringLiteral("elsewhere"), "0", device, "1")
                                                          : license(kPair, device, "1", QStringLiteral("elsewhere"), "0");
            return Response{200,
                            "<a><data><status>OK</status><uid>7</uid><devkey>key-7</devkey><devid>d-7</devid>"
                            "<username>rex</username><streamingserver>"
                                + rtmp + "</streamingserver><licenses>" + pair + "</licenses></data></a>",
                            {}};
        }
        if (path == "/interfaces/myActivities.xml")
            return Response{200, "<a><data></data></a>", {}};
        // The id returns as report_id when the picture is uploaded, which ties the upload to its
        // activity.
        if (path == "/interfaces/saveActivity.xml")
            return Response{200, "<a><status>OK</status><id>77</id></a>", {}};
        if (path == "/interfaces/saveImage.xml")
            return Response{200, "<a><data><path>/shots/1.jpg</path></data></a>", {}};
        if (path == "/interfaces/getNewNameForFile.xml")
            return Response{200, "<a><data><path>" + kRecording.toUtf8() + "</path></data></a>", {}};
        // Serves a picture made by the test, not the uploaded one; the upload is checked by its
        // request.
        if (path == "/storage/shots/1.jpg")
            return Response{200, jpeg(), {{"Content-Type", "image/jpeg"}}};
        return Response{200, "<a></a>", {}};
    }

    QList<TestHttpsServer::Request> requestsTo(const QByteArray& path) const
    {
        QList<TestHttpsServer::Request> found;
        for (const auto& r : m_https->requests())
            if (pathOf(r.target) == path)
                found << r;
        return found;
    }

    // What the media server took from either station so far: "publish NAME", "play NAME".
    bool serverSaw(const QString& line)
    {
        // Taking lines may remove them from the process, so they are gathered here and a line seen
        // early can still be asked for later. The match is on a whole line, such as "publish
        // audio41".
        m_serverLines += m_rtmp.takeLines();
        return m_serverLines.contains(line);
    }

    std::string story()
    {
        // Also gathers new lines into the shared list, so building a message loses nothing for a
        // later serverSaw.
        m_serverLines += m_rtmp.takeLines();
        return ("media server: " + m_serverLines.join(QStringLiteral(", ")) + "\nhome station:\n" + m_home.output())
            .toStdString();
    }

    QTemporaryDir m_certs;
    QTemporaryDir m_data;
    TestRtmpServerProcess m_rtmp;
    std::unique_ptr<TestHttpsServer> m_https;
    std::unique_ptr<DesktopRuntime> m_runtime;
    bool m_installed = false;
    std::unique_ptr<Tavrix> m_tavrix;
    HomeStationProcess m_home;
    QStringList m_serverLines;
};

} // namespace

TEST_F(DesktopTwoStationsRoadTest, TheReceiverGoesLiveTakesASnapshotTalksAndRecords)
{
    // Logs in with the same name and password as the receiver below; the device id is what tells
    // the two apart.
    ASSERT_TRUE(m_home.start(m_https->origin(), certPem(), QStringLiteral("rex"), QStringLiteral("pw")));

    GLOB::setUserName(QStringLiteral("rex"));
    GLOB::setUserPass(QStringLiteral("pw"));
    // Granted beforehand, so that talking does not stop at a permission question.
    PermissionAndroid::setMicAuthorised(true);
    m_tavrix = std::make_unique<Tavrix>();
    m_tavrix->start();
    m_runtime->desktopStage().setWindow(m_tavrix->window());

    ReceiverStation* receiver = nullptr;
    ASSERT_TRUE(waitFor([&] {
        // Looked up at each poll, as the view changes during login and the cast gives null until
        // the receiver is the active one. The publisher flag shows that the home station is
        // already sending.
        receiver = GLOB::navig ? qobject_cast<ReceiverStation*>(GLOB::navig->activeView()) : nullptr;
        return receiver && RED5::isPublisherOnline && shown(receiver->liveVideoOnBtn);
    })) << "the receiver never saw its home station; " << story();

    // Live video: the receiver's busy overlay goes and its controls come, with moving pictures.
    receiver->liveVideoOnBtn->click();
    // The controls and the end of the busy overlay are waited for together, since a click under
    // the overlay would not be what a user can do.
    ASSERT_TRUE(waitFor([&] {
        return shown(receiver->liveVideoOffBtn) && shown(receiver->takesnapshotbtn) && shown(receiver->talktopetbtn)
               && shown(receiver->recordVideoOn) && !openPopUp<BusyPopup>();
    })) << "the receiver never went live; " << story();
    EXPECT_FALSE(shown(receiver->liveVideoOnBtn));
    const auto stream = RED5::playingStream();
    ASSERT_TRUE(stream);
    int pictures = 0;
    stream->frameChanged.connect([&pictures] { ++pictures; });
    // Counts frames that arrive after the connection, so a single still picture is not enough.
    ASSERT_TRUE(waitFor([&] { return pictures >= 12; }, 5000)) << pictures << " pictures";
    EXPECT_EQ(stream->currentFrame().size(), QSize(640, 480));
    flvchecks::expectBars(stream->currentFrame());

    // A snapshot: the home station saves its activity and uploads the picture, the receiver
    // shows the stored picture in its pop-up.
    receiver->takesnapshotbtn->click();
    AlertFotoPopup* snapshot = nullptr;
    // The pop-up can open before its picture has been fetched, so the request for the stored file
    // is part of the condition.
    ASSERT_TRUE(waitFor([&] {
        snapshot = openPopUp<AlertFotoPopup>();
        return snapshot && !openPopUp<BusyPopup>() && !requestsTo("/storage/shots/1.jpg").isEmpty();
    })) << "no snapshot pop-up with the stored picture; " << story();
    EXPECT_TRUE(snapshot->loadedAddress().endsWith(QLatin1String("/storage/shots/1.jpg")))
        << snapshot->loadedAddress().toStdString();
    const auto uploads = requestsTo("/interfaces/saveImage.xml");
    // Asserted, because the lines below index the first element.
    ASSERT_EQ(uploads.size(), 1);
    EXPECT_EQ(form(uploads[0], QStringLiteral("report_id")), "77");
    EXPECT_FALSE(form(uploads[0], QStringLiteral("image")).isEmpty());
    snapshot->closeRow_clickHandler();
    ASSERT_TRUE(waitFor([] { return !openPopUp<AlertFotoPopup>(); }));

    // Talking: the receiver publishes its voice and the home station plays it.
    receiver->talktopetbtn->click();
    ASSERT_TRUE(waitFor([&] { return serverSaw(QStringLiteral("publish audio") + kPair); })) << story();
    // The publish shows the receiver's side of the talk, and the play shows that the home station
    // was told about it and joined.
    ASSERT_TRUE(waitFor([&] { return serverSaw(QStringLiteral("play audio") + kPair); }))
        << "the home station never played the talk stream; " << story();
    ASSERT_TRUE(waitFor([&] { return shown(receiver->stoptalktopetbtn); }));
    receiver->stoptalktopetbtn->click();
    // Waits until the receiver is back in its live state, from which the recording is started.
    ASSERT_TRUE(waitFor([&] { return shown(receiver->recordVideoOn) && !openPopUp<BusyPopup>(); }));

    // Recording: the home station publishes under the name the web service gave, and when the
    // receiver stops it, the recording is saved as an activity of the pair.
    receiver->recordVideoOn->click();
    ASSERT_TRUE(waitFor([&] { return serverSaw(QStringLiteral("publish ") + kRecording); }))
        << "the home station never recorded; " << story();
    ASSERT_TRUE(waitFor([&] { return shown(receiver->recordVideoOff); })) << story();
    // Gives the recording a second of material; the result is unused, since the condition never
    // holds.
    waitFor([] { return false; }, 1000);
    receiver->recordVideoOff->click();
    // The snapshot has saved an activity as well, so a request counts here only if its streampath
    // carries the recording's name.
    ASSERT_TRUE(waitFor([&] {
        for (const auto& r : requestsTo("/interfaces/saveActivity.xml"))
            if (form(r, QStringLiteral("streampath")) == kRecording)
                return true;
        return false;
    })) << "the recording was not saved as an activity; " << story();
    ASSERT_TRUE(waitFor([&] { return shown(receiver->liveVideoOnBtn) && !openPopUp<BusyPopup>(); }));
    // The home station must have come through the whole session without ending.
    EXPECT_TRUE(m_home.running()) << story();
}
