/*
 * Plays the server side of connections, shared objects and streams entirely in memory. Requests
 * travel by post(), change the maps when they arrive and post their answers back, so a round trip
 * takes two latencies. Connection ids tie the maps together: forget() removes the members, live
 * streams, players and unconfirmed writes of a connection in one go, and a request that names a
 * forgotten connection does nothing on arrival. Posted steps that use the server's maps test a
 * weak pointer to it first, so the server must be owned by a shared_ptr.
 */
#include "SimMediaServer.h"
#include "SimMediaConnection.h"
#include "SimMediaStream.h"
#include "SimSharedObject.h"
#include "platform/Runtime.h"
#include <algorithm>

namespace platform {

namespace {
const QString kStatus = QStringLiteral("status");
const QString kError = QStringLiteral("error");
// Returned by reference for an unknown object; they live as long as the program, so the reference
// stays valid.
const QList<SimMediaServer::SlotWrite> kNoWrites;
const QList<SimMediaServer::Message> kNoMessages;

template <class ByName>
QStringList namesOf(const ByName& byName)
{
    QStringList names;
    for (const auto& entry : byName)
        names << entry.first;
    return names;
}
} // namespace

void SimMediaServer::post(std::function<void()> fn) const
{
    rt().scheduler().singleShot(m_latency, std::move(fn));
}

// ---- connections ----

std::shared_ptr<SimMediaConnection> SimMediaServer::clientOf(int attempt) const
{
    if (attempt < 0 || attempt >= int(m_attemptClients.size()))
        return nullptr;
    return m_attemptClients[std::size_t(attempt)].lock();
}

void SimMediaServer::clientConnect(std::weak_ptr<SimMediaConnection> client, const QString& url,
                                   const QVariantList& args)
{
    m_attempts.append({url, args});
    m_attemptClients.push_back(client);
    switch (m_answer) {
    case ConnectAnswer::Accept: {
        // Ids start at 1, which leaves 0 free to mean the server itself as writer, or no
        // restriction in fanOut().
        const int id = ++m_nextConnection;
        m_conns[id] = Conn{client};
        post([client, id] {
            if (auto c = client.lock())
                c->serverAccepted(id);
        });
        return;
    }
    case ConnectAnswer::Reject:
        post([client] {
            if (auto c = client.lock())
                c->serverRefused({{QStringLiteral("NetConnection.Connect.Rejected"), kError, {}},
                                  {QStringLiteral("NetConnection.Connect.Closed"), kStatus, {}}});
        });
        return;
    case ConnectAnswer::Fail:
        post([client] {
            if (auto c = client.lock())
                c->serverRefused({{QStringLiteral("NetConnection.Connect.Failed"), kError, {}}});
        });
        return;
    case ConnectAnswer::Silent:
        return;
    }
}

// Takes effect at once and sends nothing back; a caller whose earlier messages must arrive first
// posts this call, as SimMediaConnection::close() does.
void SimMediaServer::clientClose(int connection)
{
    forget(connection);
}

void SimMediaServer::drop(int connection, const QString& code)
{
    auto it = m_conns.find(connection);
    if (it == m_conns.end())
        return;
    // Copied out first, because forget() erases the entry that holds it.
    auto client = it->second.client;
    forget(connection);
    post([client, code] {
        if (auto c = client.lock())
            c->serverDropped(code);
    });
}

void SimMediaServer::dropAll(const QString& code)
{
    for (int id : connections())
        drop(id, code);
}

void SimMediaServer::restart()
{
    dropAll();
    while (!m_live.empty())
        endLive(m_live.begin()->first);
    m_players.clear();
    // A persistent object keeps its slots, history and messages but loses its members, so clients
    // have to join again.
    for (auto it = m_objects.begin(); it != m_objects.end();) {
        if (it->second.persistent) {
            it->second.members.clear();
            ++it;
        } else {
            it = m_objects.erase(it);
        }
    }
}

QList<int> SimMediaServer::connections() const
{
    QList<int> ids;
    for (const auto& [id, conn] : m_conns)
        ids << id;
    return ids;
}

void SimMediaServer::callClient(int connection, const QString& method, const QVariantList& args)
{
    auto it = m_conns.find(connection);
    if (it == m_conns.end())
        return;
    auto client = it->second.client;
    post([client, method, args] {
        if (auto c = client.lock())
            c->serverCall(method, args);
    });
}

void SimMediaServer::forget(int connection)
{
    // A second call for the same connection ends here, for example when a client closes before the
    // news of a drop() has reached it.
    if (!m_conns.erase(connection))
        return;
    std::erase_if(m_unconfirmed, [connection](const auto& entry) { return std::get<0>(entry.first) == connection; });
    for (auto& [name, object] : m_objects)
        std::erase_if(object.members, [connection](const Member& m) { return m.connection == connection; });
    // The names are gathered first, because endLive() erases from m_live and would break a loop
    // over it.
    QStringList ended;
    for (const auto& [name, pub] : m_live)
        if (pub.connection == connection)
            ended << name;
    for (const auto& name : ended)
        endLive(name);
    // The players go last, so a player on this same connection is still among those told that its
    // streams ended.
    std::erase_if(m_players, [connection](const auto& entry) { return entry.second.connection == connection; });
}

// ---- shared objects ----

bool SimMediaServer::clientJoin(int connection, const QString& object, bool persistent,
                                std::weak_ptr<SimSharedObject> client, QString* error)
{
    // A join error is reported at once, inside the call, while a true result only means that the
    // request is on its way.
    if (!m_joinError.isEmpty()) {
        if (error)
            *error = m_joinError;
        return false;
    }
    post([this, self = weak_from_this(), connection, object, persistent, client] {
        if (self.expired() || !m_conns.count(connection))
            return;
        // The first join decides whether the object is persistent; one that setSlot() made earlier
        // keeps the default, which is persistent.
        auto [it, made] = m_objects.try_emplace(object);
        Object& o = it->second;
        if (made)
            o.persistent = persistent;
        // Two weak pointers with neither ordered before the other share one owner, so a client
        // that joins again replaces its old entry and gets each change once. The comparison works
        // for expired pointers too.
        std::erase_if(o.members, [&client](const Member& m) {
            return !m.client.owner_before(client) && !client.owner_before(m.client);
        });
        o.members.push_back({connection, client});
        const SlotMap all = o.values;
        // The join reports what the server holds, also where this member's own writes are still
        // on their way: a command written while it was away reaches it this way.
        post([client, connection, all] {
            if (auto c = client.lock())
                c->serverSync(connection, all);
        });
    });
    return true;
}

void SimMediaServer::clientWrite(int connection, const QString& object, const QString& slot,
                                 const MediaValue& value)
{
    // The write is numbered when it is sent, not when it arrives, so that seenBy() knows of it
    // while it is still travelling.
    int write = 0;
    if (m_conns.count(connection)) {
        Unconfirmed& mine = m_unconfirmed[{connection, object, slot}];
        write = ++mine.sent;
        mine.latest = value;
    }
    post([this, self = weak_from_this(), connection, object, slot, value, write] {
        if (self.expired() || !m_conns.count(connection))
            return;
        auto it = m_objects.find(object);
        if (it == m_objects.end()) {
            // Without the object there is nothing to store or echo, so the write is settled here;
            // otherwise it would stay unconfirmed and hide later changes from its writer.
            returned(connection, object, slot, write);
            return;
        }
        Object& o = it->second;
        if (std::none_of(o.members.begin(), o.members.end(), [connection](const Member& m) { return m.connection == connection; }))
            returned(connection, object, slot, write); // no echo will reach it
        const bool unchanged = sameMediaValue(o.values.value(slot), value);
        if (!unchanged)
            store(o, connection, slot, value);
        // A write that changes nothing on the server is answered to its writer only, so that its
        // local copy comes back in line without disturbing the other members.
        fanOut(o, object, slot, o.values.value(slot), unchanged ? connection : 0, connection, write);
    });
}

// Picks what a member is told: its own latest write while one is outstanding, else the server's
// value. Say it writes 10 and then 20 to a slot, so sent is 2. The echo of the first sets returned
// to 1, and the member is told 20, not 10. The echo of the second removes the entry, and the
// server's values pass through again.
MediaValue SimMediaServer::seenBy(int connection, const QString& object, const QString& slot,
                                  const MediaValue& value) const
{
    auto it = m_unconfirmed.find({connection, object, slot});
    if (it == m_unconfirmed.end() || it->second.returned >= it->second.sent)
        return value;
    return it->second.latest;
}

void SimMediaServer::returned(int connection, const QString& object, const QString& slot, int write)
{
    auto it = m_unconfirmed.find({connection, object, slot});
    if (it == m_unconfirmed.end())
        return;
    // max() keeps the count from going back, and one echo settles the older writes with it. The
    // entry goes once the newest write is back, and numbering then starts again at 1.
    it->second.returned = std::max(it->second.returned, write);
    if (it->second.returned >= it->second.sent)
        m_unconfirmed.erase(it);
}

// Acts on the server's copy at once; only the news to the members travels. An object that does not
// exist yet is made, and a value equal to the stored one leaves no history entry.
void SimMediaServer::setSlot(const QString& object, const QString& slot, const MediaValue& value)
{
    Object& o = m_objects[object];
    const MediaValue v = normaliseMediaValue(value);
    if (sameMediaValue(o.values.value(slot), v))
        return;
    store(o, 0, slot, v);
    fanOut(o, object, slot, v, 0);
}

void SimMediaServer::store(Object& object, int writer, const QString& slot, const MediaValue& value)
{
    if (holdsValue(value))
        object.values.insert(slot, value);
    else
        object.values.remove(slot);
    object.history.append({writer, slot, value});
}

void SimMediaServer::fanOut(Object& object, const QString& name, const QString& slot, const MediaValue& value,
                            int onlyTo, int writer, int write)
{
    for (const Member& m : object.members) {
        if (onlyTo && m.connection != onlyTo)
            continue;
        post([this, self = weak_from_this(), client = m.client, connection = m.connection, name, slot, value, writer,
              write] {
            auto c = client.lock();
            if (!c)
                return;
            // Without the server there are no unconfirmed writes to consult, so the change goes
            // out as it was sent.
            if (self.expired()) {
                c->serverChange(connection, slot, value);
                return;
            }
            // The echo is confirmed before seenBy() is asked; in the other order the newest write
            // would still look outstanding to its own echo.
            if (connection == writer)
                returned(connection, name, slot, write);
            c->serverChange(connection, slot, seenBy(connection, name, slot, value));
        });
    }
}

void SimMediaServer::clientSend(int connection, const QString& object, const QString& handler,
                                const QVariantList& args)
{
    post([this, self = weak_from_this(), connection, object, handler, args] {
        if (self.expired() || !m_conns.count(connection))
            return;
        auto it = m_objects.find(object);
        if (it == m_objects.end())
            return;
        // Recorded even when nobody has joined. The sender need not be a member, and gets its own
        // message back if it is one.
        it->second.messages.append({connection, handler, args});
        for (const Member& m : it->second.members)
            post([client = m.client, c = m.connection, handler, args] {
                if (auto so = client.lock())
                    so->serverMessage(c, handler, args);
            });
    });
}

SlotMap SimMediaServer::slotsOf(const QString& object) const
{
    auto it = m_objects.find(object);
    return it == m_objects.end() ? SlotMap{} : it->second.values;
}

const QList<SimMediaServer::SlotWrite>& SimMediaServer::history(const QString& object) const
{
    auto it = m_objects.find(object);
    return it == m_objects.end() ? kNoWrites : it->second.history;
}

const QList<SimMediaServer::Message>& SimMediaServer::messages(const QString& object) const
{
    auto it = m_objects.find(object);
    return it == m_objects.end() ? kNoMessages : it->second.messages;
}

int SimMediaServer::memberCount(const QString& object) const
{
    auto it = m_objects.find(object);
    return it == m_objects.end() ? 0 : int(it->second.members.size());
}

// ---- streams ----

void SimMediaServer::toStream(const std::weak_ptr<SimMediaStream>& client, const QString& code,
                              const QString& level)
{
    post([client, code, level] {
        if (auto s = client.lock())
            s->serverStatus(code, level);
    });
}

void SimMediaServer::toPlayers(const QString& name, const QString& code)
{
    for (const auto& [id, player] : m_players)
        if (player.name == name)
            toStream(player.client, code, kStatus);
}

void SimMediaServer::clientPublish(int connection, int stream, std::weak_ptr<SimMediaStream> client,
                                   const QString& name, PublishMode mode, bool video, bool audio)
{
    post([=, this, self = weak_from_this()] {
        if (self.expired() || !m_conns.count(connection))
            return;
        auto it = m_live.find(name);
        // A name belongs to the stream that publishes it: another stream is refused, while the
        // same stream may publish again and replaces its entry.
        if (it != m_live.end() && it->second.stream != stream) {
            toStream(client, QStringLiteral("NetStream.Publish.BadName"), kError);
            return;
        }
        m_live[name] = Publisher{connection, stream, client, mode, video, audio};
        toStream(client, QStringLiteral("NetStream.Publish.Start"), kStatus);
        if (mode == PublishMode::Record) {
            m_recordings[name] = Recording{video, audio};
            toStream(client, QStringLiteral("NetStream.Record.Start"), kStatus);
        }
        toPlayers(name, QStringLiteral("NetStream.Play.PublishNotify"));
        if (video)
            toPlayers(name, QStringLiteral("NetStream.Video.DimensionChange"));
    });
}

void SimMediaServer::clientMediaChanged(int stream, bool video, bool audio)
{
    post([=, this, self = weak_from_this()] {
        if (self.expired())
            return;
        for (auto& [name, pub] : m_live) {
            if (pub.stream != stream)
                continue;
            // Compared before the flags are overwritten, so players hear of new dimensions only
            // when video goes from off to on.
            const bool newVideo = video && !pub.video;
            pub.video = video;
            pub.audio = audio;
            if (pub.mode == PublishMode::Record) {
                // A recording remembers what it ever contained: video on and then off leaves its
                // video flag true.
                m_recordings[name].video |= video;
                m_recordings[name].audio |= audio;
            }
            if (newVideo)
                toPlayers(name, QStringLiteral("NetStream.Video.DimensionChange"));
        }
    });
}

void SimMediaServer::clientUnpublish(int stream, bool report)
{
    post([=, this, self = weak_from_this()] {
        if (self.expired())
            return;
        for (auto& [name, pub] : m_live) {
            if (pub.stream != stream)
                continue;
            if (report)
                toStream(pub.client, QStringLiteral("NetStream.Unpublish.Success"), kStatus);
            endLive(name);
            return;
        }
    });
}

void SimMediaServer::endLive(const QString& name)
{
    auto it = m_live.find(name);
    if (it == m_live.end())
        return;
    // The last frame is taken from the stream object while the entry still points to it. If that
    // object is gone, no new frame is kept.
    if (it->second.mode == PublishMode::Record)
        if (auto s = it->second.client.lock())
            m_recordedFrames[name] = s->currentFrame();
    m_live.erase(it);
    toPlayers(name, QStringLiteral("NetStream.Play.UnpublishNotify"));
}

void SimMediaServer::clientPlay(int connection, int stream, std::weak_ptr<SimMediaStream> client,
                                const QString& name)
{
    post([=, this, self = weak_from_this()] {
        if (self.expired() || !m_conns.count(connection))
            return;
        // One entry per stream: playing another name replaces the former one. The name need not be
        // live, since the entry stays and toPlayers() finds it when a publisher comes.
        m_players[stream] = Player{connection, client, name};
        toStream(client, QStringLiteral("NetStream.Play.Reset"), kStatus);
        toStream(client, QStringLiteral("NetStream.Play.Start"), kStatus);
        auto live = m_live.find(name);
        // A live stream hides a recording of the same name: with live sound only and a recording
        // with video, no dimension change is sent yet.
        const bool video = live != m_live.end() ? live->second.video
                                                : (m_recordings.count(name) && m_recordings.at(name).video);
        if (video)
            toStream(client, QStringLiteral("NetStream.Video.DimensionChange"), kStatus);
    });
}

void SimMediaServer::clientStopPlay(int stream)
{
    post([=, this, self = weak_from_this()] {
        if (!self.expired())
            m_players.erase(stream);
    });
}

QImage SimMediaServer::frameOf(const QString& name) const
{
    auto live = m_live.find(name);
    // A live name does not fall back to its recorded frame, even when its stream object is gone
    // and the result is a null image.
    if (live != m_live.end()) {
        if (auto s = live->second.client.lock())
            return s->currentFrame();
        return {};
    }
    auto rec = m_recordedFrames.find(name);
    return rec == m_recordedFrames.end() ? QImage{} : rec->second;
}

QStringList SimMediaServer::liveNames() const { return namesOf(m_live); }

std::optional<PublishMode> SimMediaServer::liveMode(const QString& name) const
{
    auto it = m_live.find(name);
    if (it == m_live.end())
        return std::nullopt;
    return it->second.mode;
}

SimMediaServer::Recording SimMediaServer::recording(const QString& name) const
{
    auto it = m_recordings.find(name);
    return it == m_recordings.end() ? Recording{} : it->second;
}

QStringList SimMediaServer::recordings() const { return namesOf(m_recordings); }

QStringList SimMediaServer::players(const QString& name) const
{
    QStringList out;
    // The order follows the stream ids, and a connection that plays the name in two streams is
    // listed twice.
    for (const auto& [id, player] : m_players)
        if (player.name == name)
            out << QString::number(player.connection);
    return out;
}

} // namespace platform
