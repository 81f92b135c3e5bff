// Bytes per second through the chunk-stream writer and reader, for media-sized messages.
#include "platform/rtmp/ChunkReader.h"
#include "platform/rtmp/ChunkWriter.h"
#include <benchmark/benchmark.h>

using namespace rtmp;

namespace {

QByteArray encodeStream(quint32 chunkSize, int messageSize, int count)
{
    ChunkWriter writer;
    writer.setChunkSize(chunkSize);
    QByteArray bytes;
    RtmpMessage m;
    m.type = Video;
    m.streamId = 1;
    m.chunkStreamId = VideoChunkStream;
    m.payload = QByteArray(messageSize, 'v');
    for (int i = 0; i < count; ++i) {
        m.timestamp = quint32(i * 66);
        writer.write(m, bytes);
    }
    return bytes;
}

void ChunkEncode(benchmark::State& state)
{
    const auto chunkSize = quint32(state.range(0));
    const int messageSize = int(state.range(1));
    ChunkWriter writer;
    writer.setChunkSize(chunkSize);
    RtmpMessage m;
    m.type = Video;
    m.streamId = 1;
    m.chunkStreamId = VideoChunkStream;
    m.payload = QByteArray(messageSize, 'v');
    QByteArray out;
    quint32 ts = 0;
    for (auto _ : state) {
        out.clear();
        m.timestamp = ts += 66;
        writer.write(m, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * messageSize);
}

void ChunkDecode(benchmark::State& state)
{
    const auto chunkSize = quint32(state.range(0));
    const int messageSize = int(state.range(1));
    const int count = 64;
    // the reader starts at 128 bytes a chunk: tell it the size the writer uses
    QByteArray setSize = QByteArray::fromHex("02 000000 000004 01 00000000");
    for (int i = 3; i >= 0; --i)
        setSize.append(char(chunkSize >> (8 * i)));
    const QByteArray bytes = setSize + encodeStream(chunkSize, messageSize, count);
    for (auto _ : state) {
        ChunkReader reader;
        auto messages = reader.feed(bytes);
        benchmark::DoNotOptimize(messages.data());
        if (messages.size() != size_t(count + 1))
            state.SkipWithError("messages lost");
    }
    state.SetBytesProcessed(state.iterations() * qint64(bytes.size()));
}

// One large message at a small chunk size: the reader's cost per message must stay linear in
// its size, or a peer's big message stalls the event thread.
void ChunkReassemble(benchmark::State& state)
{
    const quint32 chunkSize = 128; // the size every connection starts with
    const int messageSize = int(state.range(0));
    const QByteArray bytes = encodeStream(chunkSize, messageSize, 1);
    for (auto _ : state) {
        ChunkReader reader;
        auto messages = reader.feed(bytes);
        benchmark::DoNotOptimize(messages.data());
        if (messages.size() != 1)
            state.SkipWithError("message lost");
    }
    state.SetBytesProcessed(state.iterations() * qint64(bytes.size()));
}

} // namespace

BENCHMARK(ChunkReassemble)->Arg(1 << 20)->Arg(4 << 20)->Arg((16 << 20) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(ChunkEncode)->Args({128, 1500})->Args({4096, 1500})->Args({4096, 30000});
BENCHMARK(ChunkDecode)->Args({128, 1500})->Args({4096, 1500})->Args({4096, 30000});
BENCHMARK_MAIN();
