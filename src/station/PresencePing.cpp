#include "PresencePing.h"
#include "core/GLOB.h"
#include "platform/Runtime.h"

namespace {
const QString kGetMessage = QStringLiteral("get_message");
const QString kIsPublisherOn = QStringLiteral("isPublisherOn");
const QString kIsReceiverOn = QStringLiteral("isReceiverOn");
const QString kPublisher = QStringLiteral("publisher");
const QString kReceiver = QStringLiteral("receiver");

// A message names its sender by device id; a null id is a value like any other, so two devices
// without an id would take each other for themselves rather than answer.
bool isOwnId(const QVariantList& args)
{
    const platform::MediaValue sender = args.isEmpty() ? platform::MediaValue{} : args.first();
    const QString own = GLOB::UID();
    return platform::sameMediaValue(sender, own.isNull() ? platform::MediaValue{} : platform::MediaValue(own));
}

platform::MediaValue ownId()
{
    const QString own = GLOB::UID();
    return own.isNull() ? platform::MediaValue{} : platform::MediaValue(own);
}
} // namespace

void PresencePing::start(std::function<bool()> connected, Broadcast broadcast)
{
    stop();
    m_connected = std::move(connected);
    m_broadcast = std::move(broadcast);
    m_timer = platform::rt().scheduler().setInterval(livetime, [this] { ask(); });
}

void PresencePing::stop()
{
    auto& scheduler = platform::rt().scheduler();
    if (m_timer)
        scheduler.cancel(m_timer);
    if (m_check)
        scheduler.cancel(m_check);
    m_timer = m_check = 0;
}

void PresencePing::connectionLost()
{
    if (m_check)
        platform::rt().scheduler().cancel(m_check);
    m_check = 0;
    isPublisherOnline = false;
    isReceiverOnline = false;
}

void PresencePing::ask()
{
    if (!m_connected || !m_connected())
        return;
    auto& scheduler = platform::rt().scheduler();
    m_questionAt = scheduler.nowMs();
    m_publisherAnswerAt.reset();
    m_receiverAnswerAt.reset();
    if (m_broadcast)
        m_broadcast(GLOB::isPublisher() ? kIsReceiverOn : kIsPublisherOn, {ownId()});
    if (m_check)
        scheduler.cancel(m_check);
    m_check = scheduler.singleShot(checkDelay, [this] {
        m_check = 0;
        decide();
    });
}

void PresencePing::decide()
{
    const auto answered = [this](const std::optional<std::int64_t>& at) {
        return at && *at >= m_questionAt && *at - m_questionAt < livetime;
    };
    if (GLOB::isPublisher())
        isReceiverOnline = answered(m_receiverAnswerAt);
    else
        isPublisherOnline = answered(m_publisherAnswerAt);
}

void PresencePing::receive(const QString& handler, const QVariantList& args)
{
    if (isOwnId(args))
        return;
    if (handler == kIsPublisherOn) {
        if (GLOB::isPublisher() && m_broadcast)
            m_broadcast(kGetMessage, {ownId(), kPublisher});
    } else if (handler == kIsReceiverOn) {
        if (!GLOB::isPublisher() && m_broadcast)
            m_broadcast(kGetMessage, {ownId(), kReceiver});
    } else if (handler == kGetMessage) {
        const QString role = args.value(1).toString();
        const std::int64_t now = platform::rt().scheduler().nowMs();
        if (role == kPublisher)
            m_publisherAnswerAt = now;
        else if (role == kReceiver)
            m_receiverAnswerAt = now;
    }
}
