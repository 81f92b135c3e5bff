#pragma once
// How each station learns whether its peer is online: every period a question goes out as a
// broadcast over the station shared object, and a third of a period later the asker decides
// whether an answer of the asked role came in since.
#include "platform/IScheduler.h"
#include "platform/MediaValue.h"
#include <QString>
#include <QVariantList>
#include <cstdint>
#include <functional>
#include <optional>

class PresencePing {
public:
    static constexpr int livetime = 3000;
    static constexpr int checkDelay = livetime / 3;

    using Broadcast = std::function<void(const QString& handler, const QVariantList& args)>;

    // Starts asking every period; the first decision falls one period and one check delay later.
    // `connected` gates every question; `broadcast` sends to every member, the sender included.
    void start(std::function<bool()> connected, Broadcast broadcast);
    // Stops asking; a decision still pending is dropped, the flags keep their values.
    void stop();
    // The connection went away: the peer counts as offline at once.
    void connectionLost();
    // A broadcast of the shared object: answers questions of the other role, notes answers.
    void receive(const QString& handler, const QVariantList& args);
    bool running() const { return m_timer != 0; }

    bool isPublisherOnline = false;
    bool isReceiverOnline = false;

private:
    void ask();
    void decide();

    std::function<bool()> m_connected;
    Broadcast m_broadcast;
    platform::TimerId m_timer = 0;
    platform::TimerId m_check = 0;
    std::int64_t m_questionAt = 0;
    std::optional<std::int64_t> m_publisherAnswerAt;
    std::optional<std::int64_t> m_receiverAnswerAt;
};
