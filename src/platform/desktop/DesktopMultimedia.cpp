/*
 * Finds the multimedia module on disk, loads it with dlopen and keeps the services its entry
 * function returns for the life of the process. The first call to instance() runs the search in
 * open(); later calls return the same object. If no folder yields a usable module, a set of inert
 * services takes its place, so callers get a working object either way. That first call needs the
 * QCoreApplication to exist, since the search begins in its folder.
 */
#include "DesktopMultimedia.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <dlfcn.h>

namespace platform {
namespace {

// What a machine without any camera, microphone or sound output answers.
class NoCameras : public ICameras {
public:
    QStringList names() const override { return {}; }
    std::shared_ptr<ICamera> camera(const QString&) override { return nullptr; }
};

class NoMicrophones : public IMicrophones {
public:
    bool hasMicrophone() const override { return false; }
    std::shared_ptr<IMicrophone> defaultMicrophone() override { return nullptr; }
    void setPlaybackAudioMode() override {}
};

// Ids still count up from 1, so a caller gets a distinct, nonzero channel for each sound. A frame
// provider passed in is not called, and the volume is only remembered, within 0 to 1.
class SilentSoundOutput : public ISoundOutput {
public:
    void setGlobalVolume(double volume) override { m_volume = std::clamp(volume, 0.0, 1.0); }
    double globalVolume() const override { return m_volume; }
    SoundChannelId playEmbedded(const QString&, double) override { return ++m_next; }
    SoundChannelId playGenerated(FrameProvider, double) override { return ++m_next; }
    void stop(SoundChannelId) override {}
    void stopAll() override {}

private:
    double m_volume = 1.0;
    SoundChannelId m_next = 0;
};

class NoMultimedia : public DesktopMultimedia {
public:
    std::unique_ptr<ICameras> cameras() override { return std::make_unique<NoCameras>(); }
    std::unique_ptr<IMicrophones> microphones(IScheduler&) override { return std::make_unique<NoMicrophones>(); }
    std::unique_ptr<ISoundOutput> soundOutput(IScheduler&) override { return std::make_unique<SilentSoundOutput>(); }
};

bool g_loaded = false;

// Beside the executable where it is installed; the build tree's own for the tests and the
// benchmarks, which run from folders of their own.
DesktopMultimedia* open()
{
    QStringList tried;
    for (const QString& folder : {QCoreApplication::applicationDirPath(), QStringLiteral(TAVRIX_MULTIMEDIA_BUILD_DIR)}) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(DesktopMultimedia::kModuleFile);
        // The two folders can be the same; a module that failed once is then not opened again.
        if (tried.contains(path) || !QFileInfo::exists(path))
            continue;
        tried << path;
        // RTLD_NOW makes a missing symbol fail here, with a message, rather than at a later call
        // into the module. The handle stays open after success, as the returned object's code
        // lives in the module.
        void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            std::fprintf(stderr, "tavrix: %s\n", dlerror());
            continue;
        }
        using Entry = DesktopMultimedia* (*)();
        if (auto entry = reinterpret_cast<Entry>(dlsym(handle, DesktopMultimedia::kEntryPoint))) {
            g_loaded = true;
            return entry();
        }
        std::fprintf(stderr, "tavrix: %s has no %s\n", qPrintable(path), DesktopMultimedia::kEntryPoint);
    }
    std::fprintf(stderr, "tavrix: %s not found beside the executable: no camera, microphone or sound\n",
                 DesktopMultimedia::kModuleFile);
    static NoMultimedia none;
    return &none;
}

} // namespace

DesktopMultimedia& DesktopMultimedia::instance()
{
    // The outcome is settled once: a failed search is not repeated, even if the module appears
    // later.
    static DesktopMultimedia* const services = open();
    return *services;
}

bool DesktopMultimedia::loaded() { return g_loaded; }

} // namespace platform
