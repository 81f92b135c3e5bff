#pragma once
// FFmpeg's libraries are opened on first use, not at process start (CodecLibraries.cpp).

namespace platform {

class CodecLibraries {
public:
    CodecLibraries() = delete;

    // Opens them now, where the pause of loading them harms nothing: before the first stream,
    // whose sound and pictures would otherwise wait for it. True when all of them are there.
    static bool load();
};

} // namespace platform
