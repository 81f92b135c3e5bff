#include "RED5.h"
#include "SoundsController.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/Runtime.h"
#include <exception>
#include <optional>

using platform::MediaStatus;
using platform::MediaValue;

namespace {
const QString kConnectSuccess = QStringLiteral("NetConnection.Connect.Success");

bool isConnectionFault(const QString& code)
{
    return code == QLatin1String("NetConnection.Connect.Closed") || code == QLatin1String("NetConnection.Connect.Failed")
        || code == QLatin1String("NetConnection.Connect.NetworkChange");
}
} // namespace

RED5::State RED5::s;

bool RED5::connecting() { return s.connecting; }
bool RED5::initialized() { return s.initialized; }
platform::IRemoteSharedObject* RED5::sharedObject() { return s.so.get(); }
std::shared_ptr<platform::IMediaStream> RED5::playingStream() { return s.playing; }
std::shared_ptr<platform::IMediaStream> RED5::publishingStream() { return s.publishing; }

QString RED5::sharedObjectName()
{
    return QStringLiteral("user_") + GLOB::licenseID;
}

// ---- connection ----

void RED5::init(Callback ready)
{
    s.ready = std::move(ready);
    ++s.readyGeneration;
    if (s.initialized) {
        Callback now = std::move(s.ready);
        s.ready = {};
        if (now)
            now();
        return;
    }
    if (s.connecting)
        return;

    cancelRetry();
    s.connecting = true;
    // An earlier connection that ended without a close may still report: its generation is stale.
    s.connection = platform::rt().media().createConnection();
    if (!s.connection) {
        s.connecting = false;
        return;
    }
    const std::uint64_t generation = ++s.connectionGeneration;
    s.connection->setClientHandler([](const QString&, const QVariantList&) { return MediaValue{}; });
    s.connection->status.connect([generation](const MediaStatus& status) { onConnectionStatus(generation, status); });
    s.connection->error.connect([](platform::MediaErrorKind, const QString&) {});
    QString devkey;
    if (GLOB::SER())
        devkey = GLOB::SER()->devkey;
    s.connectionUrl = QUEMBOService::RED5_PATH;
    s.connection->connect(s.connectionUrl, {devkey});
}

void RED5::onConnectionStatus(std::uint64_t generation, const MediaStatus& status)
{
    // A connection that was replaced or closed says nothing any more.
    if (generation != s.connectionGeneration || !s.connection)
        return;
    if (status.code == kConnectSuccess) {
        if (s.connecting)
            setUp();
        return;
    }
    if (!isConnectionFault(status.code))
        return;
    s.redConnected = false;
    s.connecting = false;
    // A connection that is down no longer says whether the peer is there.
    s.presence.connectionLost();
    // This connection is finished: a late second report must not count as another fault.
    ++s.connectionGeneration;
    if (s.faultNetwork) {
        Callback fault = s.faultNetwork;
        fault();
    }
}

void RED5::setUp()
{
    s.redConnected = true;
    s.initialized = true;
    s.connecting = false;

    QString error;
    std::optional<ErrorReport> thrown;
    bool joined = false;
    try {
        // The address may have changed while connecting; the object lives where the connection went.
        auto so = platform::rt().media().sharedObject(sharedObjectName(), s.connectionUrl, true);
        if (so && so != s.so) {
            if (s.so && s.syncListener)
                s.so->sync.disconnect(s.syncListener);
            s.so = so;
            s.syncListener = s.so->sync.connect([](const platform::SlotMap& all) {
                if (s.soSyncCallback) {
                    SyncCallback callback = s.soSyncCallback;
                    callback(all);
                }
            });
            s.so->setClientHandler(
                [](const QString& handler, const QVariantList& args) { s.presence.receive(handler, args); });
        }
        if (!so)
            error = QStringLiteral("the shared object cannot be made");
        else
            joined = so->connect(*s.connection, &error);
    } catch (const std::exception& e) {
        thrown = ErrorReport::of(e);
    } catch (...) {
        thrown = ErrorReport::withMessage(QStringLiteral("unknown error"));
    }
    if (!joined) {
        setUpFailed(thrown ? *thrown
                           : ErrorReport::withMessage(error.isEmpty() ? QStringLiteral("the shared object cannot be joined")
                                                                      : error));
        return;
    }

    s.presence.start([] { return s.redConnected; },
                     [](const QString& handler, const QVariantList& args) {
                         if (s.so)
                             s.so->send(handler, args);
                     });

    Callback ready = std::move(s.ready);
    s.ready = {};
    if (ready)
        ready();
}

void RED5::setUpFailed(const ErrorReport& report)
{
    report.putOnClipboard();

    Callback pending = s.ready;
    const std::uint64_t generation = s.readyGeneration;
    closeRed5();
    s.retry = platform::rt().scheduler().singleShot(setupRetryMs, [pending, generation] {
        s.retry = 0;
        // A ready callback given meanwhile is newer than the one this attempt carried.
        init(generation == s.readyGeneration ? pending : s.ready);
    });
}

void RED5::closeRed5()
{
    // A logout during the set-up retry's wait must not be followed by a new connection.
    cancelRetry();
    if (!s.initialized && !s.connecting)
        return;
    s.ready = {};
    s.redConnected = false;
    s.connecting = false;
    endConnection();
    if (s.playing) {
        s.playing->status.disconnect(s.playingListener);
        s.playing->error.disconnectAll();
        s.playing->setVolume(1.0);
        s.playing->close();
        s.playing.reset();
    }
    if (s.publishing) {
        s.publishing->status.disconnect(s.publishingListener);
        s.publishing->error.disconnectAll();
        s.publishing->close();
        s.publishing.reset();
    }
    s.playingListener = s.publishingListener = 0;
    s.initialized = false;
}

void RED5::reset()
{
    // Without a runtime there is no scheduler and no connection of this run to end. The streams
    // stay open, they only stop reporting: closing them is a logout's step, not a reset's.
    if (platform::installed()) {
        cancelRetry();
        endConnection();
    }
    if (s.so && s.syncListener)
        s.so->sync.disconnect(s.syncListener);
    if (s.so)
        s.so->setClientHandler({});
    if (s.playing)
        s.playing->status.disconnectAll();
    if (s.publishing)
        s.publishing->status.disconnectAll();
    // The generation goes on counting, so that a connection from before the reset can never pass
    // for one made after it.
    const std::uint64_t generation = s.connectionGeneration;
    s = State{};
    s.connectionGeneration = generation;
}

void RED5::cancelRetry()
{
    if (!s.retry)
        return;
    platform::rt().scheduler().cancel(s.retry);
    s.retry = 0;
}

void RED5::endConnection()
{
    // Nothing the connection still sends is heard: its listeners go, and a status already on
    // its way carries a generation that is no longer the current one.
    if (s.connection) {
        s.connection->removeAllListeners();
        ++s.connectionGeneration;
        s.connection->close();
        s.connection.reset();
    }
    s.presence.stop();
}

// ---- streams ----

std::shared_ptr<platform::IMediaStream> RED5::makeStream(bool publishing)
{
    auto& stream = publishing ? s.publishing : s.playing;
    if (stream)
        return stream;
    if (!s.connection)
        return nullptr;
    stream = platform::rt().media().createStream(*s.connection);
    if (!stream)
        return nullptr;
    const platform::IMediaStream* raw = stream.get();
    const platform::ListenerId id =
        stream->status.connect([raw](const MediaStatus& status) { onStreamStatus(raw, status); });
    stream->error.connect([](platform::MediaErrorKind, const QString&) {});
    (publishing ? s.publishingListener : s.playingListener) = id;
    return stream;
}

std::shared_ptr<platform::IMediaStream> RED5::playStream(const QString& name)
{
    auto stream = makeStream(false);
    if (!stream)
        return nullptr;
    stream->setBufferTime(0);
    stream->setVolume(1.0);
    stream->play(name);
    return stream;
}

std::shared_ptr<platform::IMediaStream> RED5::sendStream(std::shared_ptr<platform::ICamera> camera,
                                                         platform::PublishMode mode)
{
    return publishCamera(std::move(camera), GLOB::licenseID, mode);
}

std::shared_ptr<platform::IMediaStream> RED5::recordStream(std::shared_ptr<platform::ICamera> camera,
                                                           const QString& name)
{
    return publishCamera(std::move(camera), name, platform::PublishMode::Record);
}

std::shared_ptr<platform::IMediaStream> RED5::publishCamera(std::shared_ptr<platform::ICamera> camera,
                                                            const QString& name, platform::PublishMode mode)
{
    auto stream = makeStream(true);
    if (!stream)
        return nullptr;
    stream->setBufferTime(0);
    stream->attachCamera(std::move(camera));
    stream->attachAudio(SoundsController::mic());
    stream->publish(name, mode);
    return stream;
}

std::shared_ptr<platform::IMediaStream> RED5::sendSoundStream(std::shared_ptr<platform::IMicrophone>,
                                                              platform::PublishMode mode)
{
    auto stream = makeStream(true);
    if (!stream)
        return nullptr;
    stream->attachCamera(nullptr);
    stream->attachAudio(SoundsController::mic());
    stream->publish(QStringLiteral("audio") + GLOB::licenseID, mode);
    return stream;
}

void RED5::closeAllStream(bool closePublishing, bool closePlaying)
{
    if (closePublishing && s.publishing) {
        s.publishing->attachCamera(nullptr);
        s.publishing->close();
    }
    if (closePlaying && s.playing)
        s.playing->close();
}

void RED5::dropStream(std::shared_ptr<platform::IMediaStream>& stream, platform::ListenerId& listener)
{
    if (!stream)
        return;
    stream->status.disconnect(listener);
    stream->error.disconnectAll();
    stream.reset();
    listener = 0;
}

void RED5::onStreamStatus(const platform::IMediaStream* stream, const MediaStatus& status)
{
    if (stream != s.playing.get() && stream != s.publishing.get())
        return;
    const QString& code = status.code;
    if (GLOB::isPublisher()) {
        if (code == QLatin1String("NetStream.Publish.Start") || code == QLatin1String("NetStream.Unpublish.Success")) {
            badStreamName(false);
        } else if (code == QLatin1String("NetStream.Publish.BadName")) {
            // Not closed: the server never took it. The next publish makes a new one.
            dropStream(s.publishing, s.publishingListener);
            badStreamName(true);
            resetCommand(STREAMING_COMMAND);
            resetCommand(HOMESTATION_ANDROID);
        }
        return;
    }
    if (code == QLatin1String("NetStream.Video.DimensionChange")) {
        s.streamReady = true;
        s.streamStopped = false;
    } else if (code == QLatin1String("NetStream.Play.Stop") || code == QLatin1String("NetStream.Play.UnpublishNotify")) {
        s.streamReady = false;
        s.streamStopped = true;
    }
}

// ---- slot writers ----

void RED5::write(const QString& slot, const MediaValue& value)
{
    if (s.so)
        s.so->setProperty(slot, value);
}

void RED5::sendStreamingCommand(bool value) { write(STREAMING_COMMAND, value); }
void RED5::sendRecordStreamingCommand(const QString& name)
{
    s.recordingStreamName = name;
    write(STREAMING_RECORD_COMMAND, name);
}
void RED5::sendSnapshotCommand(bool value) { write(SNAPSHOT_COMMAND, value); }
void RED5::setAudioStream(bool value) { write(LISTEN_AUDIO_COMMAND, value); }
void RED5::setCamsList(const QStringList& names) { write(CAMS_COMMAND, names); }
void RED5::zoomEndNumber(double step) { write(ZOOMEND_NUMBER, step); }
void RED5::setQuality(bool value) { write(HQ_COMMAND, value); }
void RED5::remoteLogoutStation(bool value) { write(REMOTE_LOGOUT_STATION_COMMAND, value); }
void RED5::setNewActivity(const QString& text) { write(NEW_ACTIVITY_COMMAND, text); }
void RED5::createdImage(const QString& path) { write(LAST_SNAPSHOT_COMMAND, path); }
void RED5::notifyVideoRecorded(bool value) { write(LAST_VIDEORECORD_COMMAND, value); }
void RED5::badStreamName(bool value) { write(BAD_STREAMNAME, value); }
void RED5::setCamNumber(int count) { write(CAM_NUMBER, double(count)); }
void RED5::setHomestationAndroid(const QString& kind) { write(HOMESTATION_ANDROID, kind); }
void RED5::setHomestationAndroidCamera(const QString& kind) { write(HOMESTATION_ANDROID_CAMERA, kind); }
void RED5::autonoise(bool value) { write(AUTONOISE_COMMAND, value); }
void RED5::setOrientation(const QString& orientation) { write(ORIENTATION_COMMAND, orientation); }
void RED5::ReceiverDesktop(double value) { write(RECEIVER_DESKTOP_MAC, value); }
void RED5::synchronizeWebspeed(double value) { write(SYNCHRONIZE_WEBSPEED, value); }
void RED5::resetCommand(const QString& slot) { write(slot, MediaValue{}); }
