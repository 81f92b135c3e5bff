#pragma once
// The application's one client of the media server: one connection per device, one publishing
// and one playing stream, and once connected the pair's station shared object with the presence
// ping. Static state, no instances. Every operation returns at once; outcomes arrive later as
// status events on the event thread.
#include "ErrorReport.h"
#include "PresencePing.h"
#include "platform/IMedia.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class RED5 {
public:
    RED5() = delete;

    using Callback = std::function<void()>;
    using SyncCallback = std::function<void(const platform::SlotMap& slots)>;

    // ---- slots of the station shared object ----
    // commands to the home station
    static inline const QString STREAMING_COMMAND = QStringLiteral("streaming");
    static inline const QString STREAMING_RECORD_COMMAND = QStringLiteral("streamingrecord");
    static inline const QString SNAPSHOT_COMMAND = QStringLiteral("snapshot");
    static inline const QString LISTEN_AUDIO_COMMAND = QStringLiteral("listenstream");
    static inline const QString CAMS_COMMAND = QStringLiteral("cams");
    static inline const QString ZOOMEND_NUMBER = QStringLiteral("zoomendnumber");
    static inline const QString HQ_COMMAND = QStringLiteral("hquality");
    static inline const QString REMOTE_LOGOUT_STATION_COMMAND = QStringLiteral("remotelogoutstationcommand");
    // notifications to the receiver
    static inline const QString NEW_ACTIVITY_COMMAND = QStringLiteral("newactivity");
    static inline const QString LAST_SNAPSHOT_COMMAND = QStringLiteral("lastsnapshotcom");
    static inline const QString LAST_VIDEORECORD_COMMAND = QStringLiteral("lastvideorecordcommand");
    static inline const QString BAD_STREAMNAME = QStringLiteral("badstreamname");
    static inline const QString CAM_NUMBER = QStringLiteral("camnumber");
    static inline const QString HOMESTATION_ANDROID = QStringLiteral("homestationandroid");
    static inline const QString HOMESTATION_ANDROID_CAMERA = QStringLiteral("homestationandroidcamera");
    // state slots, never reset by a reader
    static inline const QString AUTONOISE_COMMAND = QStringLiteral("autonoise");
    static inline const QString ORIENTATION_COMMAND = QStringLiteral("orientation");
    static inline const QString RECEIVER_DESKTOP_MAC = QStringLiteral("receiverdesktopmac");
    static inline const QString SYNCHRONIZE_WEBSPEED = QStringLiteral("schnchronizewebspeed");

    static constexpr int livetime = PresencePing::livetime;
    static constexpr int setupRetryMs = 2000;

    // ---- connection ----
    // Connects unless connected or connecting; `ready` runs once when connected (at once when
    // already connected). A later call replaces a ready callback that is still waiting.
    static void init(Callback ready = {});
    // Closes the connection, the presence ping and both streams, without a fault callback.
    static void closeRed5();
    static bool connecting();
    static bool initialized();
    // The name of the pair's shared object: "user_" followed by the pair id.
    static QString sharedObjectName();
    // The shared object joined in this run, or null.
    static platform::IRemoteSharedObject* sharedObject();

    // ---- streams ----
    // Each gives the stream it used; null while there is no connection (never made, or closed).
    static std::shared_ptr<platform::IMediaStream> playStream(const QString& name);
    static std::shared_ptr<platform::IMediaStream> sendStream(std::shared_ptr<platform::ICamera> camera,
                                                              platform::PublishMode mode = platform::PublishMode::Live);
    static std::shared_ptr<platform::IMediaStream> recordStream(std::shared_ptr<platform::ICamera> camera,
                                                                const QString& name);
    // The microphone argument is not used: the shared microphone is what goes out.
    static std::shared_ptr<platform::IMediaStream> sendSoundStream(std::shared_ptr<platform::IMicrophone> microphone,
                                                                   platform::PublishMode mode = platform::PublishMode::Live);
    static void closeAllStream(bool closePublishing = true, bool closePlaying = true);
    static std::shared_ptr<platform::IMediaStream> playingStream();
    static std::shared_ptr<platform::IMediaStream> publishingStream();

    // ---- slot writers (each does nothing while no shared object was joined in this run) ----
    static void sendStreamingCommand(bool value = true);
    static void sendRecordStreamingCommand(const QString& name);
    static void sendSnapshotCommand(bool value = true);
    static void setAudioStream(bool value);
    static void setCamsList(const QStringList& names);
    static void zoomEndNumber(double step);
    static void setQuality(bool value);
    static void remoteLogoutStation(bool value = false);
    static void setNewActivity(const QString& text);
    static void createdImage(const QString& path);
    static void notifyVideoRecorded(bool value);
    static void badStreamName(bool value);
    static void setCamNumber(int count);
    static void setHomestationAndroid(const QString& kind);
    static void setHomestationAndroidCamera(const QString& kind);
    static void autonoise(bool value);
    static void setOrientation(const QString& orientation);
    static void ReceiverDesktop(double value);
    static void synchronizeWebspeed(double value);
    static void resetCommand(const QString& slot);

    // Back to the start values, closing everything without events (tests).
    static void reset();

private:
    struct State {
        bool connecting = false;
        bool initialized = false;
        bool redConnected = false;
        Callback ready;
        std::uint64_t readyGeneration = 0;
        Callback faultNetwork;
        SyncCallback soSyncCallback;
        bool streamReady = false;
        bool streamStopped = false;
        QString recordingStreamName = QStringLiteral("");
        std::shared_ptr<platform::IMediaConnection> connection;
        QString connectionUrl; // the address the current connection was opened to
        std::uint64_t connectionGeneration = 0;
        std::shared_ptr<platform::IMediaStream> playing;
        platform::ListenerId playingListener = 0;
        std::shared_ptr<platform::IMediaStream> publishing;
        platform::ListenerId publishingListener = 0;
        std::shared_ptr<platform::IRemoteSharedObject> so;
        platform::ListenerId syncListener = 0;
        platform::TimerId retry = 0;
        PresencePing presence;
    };
    static State s;

    static void onConnectionStatus(std::uint64_t generation, const platform::MediaStatus& status);
    static void setUp();
    static void setUpFailed(const ErrorReport& report);
    static std::shared_ptr<platform::IMediaStream> makeStream(bool publishing);
    // The camera and the shared microphone, published under `name`.
    static std::shared_ptr<platform::IMediaStream> publishCamera(std::shared_ptr<platform::ICamera> camera,
                                                                 const QString& name, platform::PublishMode mode);
    static void onStreamStatus(const platform::IMediaStream* stream, const platform::MediaStatus& status);
    static void write(const QString& slot, const platform::MediaValue& value);
    static void dropStream(std::shared_ptr<platform::IMediaStream>& stream, platform::ListenerId& listener);
    // The teardown that a close and a reset share: the set-up retry's wait, and the connection
    // with its presence ping.
    static void cancelRetry();
    static void endConnection();

public:
    // ---- public fields ----
    static inline bool& redConnected = s.redConnected;
    static inline Callback& faultNetwork = s.faultNetwork;
    static inline SyncCallback& soSyncCallback = s.soSyncCallback;
    static inline bool& streamReady = s.streamReady;
    static inline bool& streamStopped = s.streamStopped;
    static inline QString& recordingStreamName = s.recordingStreamName;
    static inline bool& isPublisherOnline = s.presence.isPublisherOnline;
    static inline bool& isReceiverOnline = s.presence.isReceiverOnline;
};
