// libFuzzer target over what the server controls: the chunk-stream parser (with the protocol
// control handling of the core) and the AMF0, command and shared-object decoders.
#include "platform/rtmp/Amf0Reader.h"
#include "platform/rtmp/CommandMessage.h"
#include "platform/rtmp/RtmpSession.h"
#include "platform/rtmp/SharedObjectMessage.h"
#include <cstddef>
#include <cstdint>

using namespace rtmp;

namespace {
void decodeMessage(const RtmpMessage& m)
{
    if (m.type == CommandAmf0) {
        CommandMessage c;
        CommandMessage::decode(m.payload, c);
    } else if (m.type == SharedObjectAmf0) {
        SharedObjectMessage so;
        SharedObjectMessage::decode(m.payload, so);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArrayView input(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    switch (data[0] % 3) {
    case 0: {
        // A session past the handshake, fed in chunks whose sizes come from the input too.
        RtmpSession server(RtmpSession::Role::Server), client(RtmpSession::Role::Client);
        server.start();
        client.start();
        for (int i = 0; i < 4; ++i) {
            client.feed(server.takeOutput());
            server.feed(client.takeOutput());
        }
        qsizetype pos = 0;
        while (pos < input.size() && !client.failed()) {
            const qsizetype n = std::min<qsizetype>(input.size() - pos, 1 + quint8(input[pos]) * 4);
            for (const auto& m : client.feed(input.sliced(pos, n)))
                decodeMessage(m);
            pos += n;
        }
        break;
    }
    case 1: {
        Amf0Reader r(input);
        QVariant v;
        while (!r.atEnd() && r.read(v)) {
        }
        break;
    }
    default: {
        SharedObjectMessage so;
        if (SharedObjectMessage::decode(input, so))
            SharedObjectMessage::decode(so.encode(), so);
        CommandMessage c;
        CommandMessage::decode(input, c);
        break;
    }
    }
    return 0;
}
