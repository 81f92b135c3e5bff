#pragma once
// Feeds an audio sink from a generated sound: asks the provider for a block of 8192 stereo frames
// whenever the sink has read the last one, and ends when the provider gives none.
#include "platform/ISoundOutput.h"
#include <QIODevice>
#include <QVector>

namespace platform {

class GeneratedSoundDevice : public QIODevice {
public:
    static constexpr int framesPerBlock = 8192;

    explicit GeneratedSoundDevice(ISoundOutput::FrameProvider provider, QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool finished() const { return m_finished; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    void refill();

    ISoundOutput::FrameProvider m_provider;
    QVector<float> m_block;
    qsizetype m_offset = 0; // bytes of m_block already read
    bool m_finished = false;
};

} // namespace platform
