#pragma once
// The desktop services that need Qt Multimedia: the machine's cameras, its microphone and sound
// output. They live in a module of their own (libtavrix_multimedia.so, beside the executable),
// opened when one of them is first asked for, so that a start which neither captures nor plays
// does without Qt Multimedia and the sound libraries it brings.
#include "platform/ICamera.h"
#include "platform/IMicrophone.h"
#include "platform/ISoundOutput.h"
#include <memory>

namespace platform {

class IScheduler;

class DesktopMultimedia {
public:
    virtual ~DesktopMultimedia() = default;
    virtual std::unique_ptr<ICameras> cameras() = 0;
    virtual std::unique_ptr<IMicrophones> microphones(IScheduler& scheduler) = 0;
    virtual std::unique_ptr<ISoundOutput> soundOutput(IScheduler& scheduler) = 0;

    // The module's services, opened at the first call. Where the module cannot be opened, a
    // machine without cameras, microphone or sound output, and a line on stderr saying why.
    static DesktopMultimedia& instance();
    // Whether this process has opened the module.
    static bool loaded();

    static constexpr const char* kModuleFile = "libtavrix_multimedia.so";
    // The module's one exported function: returns its services, made once.
    static constexpr const char* kEntryPoint = "tavrix_desktop_multimedia";
};

} // namespace platform
