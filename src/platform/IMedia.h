#pragma once
// The real-time media client: a connection to the media server, streams published or played by
// name, and persistent remote shared objects. Every event arrives on the event thread, in order.
#include "ICamera.h"
#include "IMicrophone.h"
#include "IVideoSource.h"
#include "MediaValue.h"
#include "Signal.h"
#include <QString>
#include <functional>
#include <memory>

namespace platform {

struct MediaStatus {
    QString code;  // "NetConnection.Connect.Success", "NetStream.Publish.BadName", ...
    QString level; // "status", "error"
    QString description;
};

enum class MediaErrorKind { Async, IO, Security };

class IMediaConnection {
public:
    virtual ~IMediaConnection() = default;
    // The server's calls into the client ("onBWDone", ...); the handler's result is the answer.
    using ClientHandler = std::function<MediaValue(const QString& method, const QVariantList& args)>;
    virtual void setClientHandler(ClientHandler handler) = 0;
    virtual void connect(const QString& url, const QVariantList& args) = 0;
    virtual bool isConnected() const = 0;
    // Sends the shared-object writes and broadcasts already issued, then closes. No status event
    // reaches listeners removed before.
    virtual void close() = 0;
    virtual void removeAllListeners() = 0; // this connection's status and error listeners
    Signal<MediaStatus> status;
    Signal<MediaErrorKind, QString> error;
};

enum class PublishMode { Live, Record };

class IMediaStream : public IVideoSource {
public:
    virtual void setBufferTime(double seconds) = 0;
    virtual void setVolume(double volume) = 0; // the stream's own playback volume
    virtual void play(const QString& name) = 0;
    virtual void publish(const QString& name, PublishMode mode) = 0;
    virtual void attachCamera(std::shared_ptr<ICamera> camera) = 0;       // null detaches
    virtual void attachAudio(std::shared_ptr<IMicrophone> microphone) = 0; // null detaches
    // Ends the play or publish. A playing stream closed while its status listeners are attached
    // reports "NetStream.Play.Stop" afterwards, on the event thread.
    virtual void close() = 0;
    Signal<MediaStatus> status;
    Signal<MediaErrorKind, QString> error;
};

class IRemoteSharedObject {
public:
    virtual ~IRemoteSharedObject() = default;
    virtual QString name() const = 0;
    // Joins over the connection; false when the join cannot be made (the error text is given).
    virtual bool connect(IMediaConnection& connection, QString* error = nullptr) = 0;
    virtual const SlotMap& data() const = 0;
    // null removes the slot; a write equal to the local value does nothing; otherwise the local
    // copy changes at once and the change goes to the server. Dropped while not joined.
    virtual void setProperty(const QString& slot, const MediaValue& value) = 0;
    // A broadcast to every member, the sender included.
    virtual void send(const QString& handler, const QVariantList& args) = 0;
    using MessageHandler = std::function<void(const QString& handler, const QVariantList& args)>;
    virtual void setClientHandler(MessageHandler handler) = 0;
    // After the join and after every change by any member (own writes included): the whole set.
    Signal<SlotMap> sync;
};

class IMedia {
public:
    virtual ~IMedia() = default;
    virtual std::shared_ptr<IMediaConnection> createConnection() = 0;
    virtual std::shared_ptr<IMediaStream> createStream(IMediaConnection& connection) = 0;
    // The same object for the same name and address for the run.
    virtual std::shared_ptr<IRemoteSharedObject> sharedObject(const QString& name, const QString& uri,
                                                              bool persistent) = 0;
};

} // namespace platform
