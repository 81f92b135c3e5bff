/*
 * Builds the desktop services and hands them out through their interfaces. The constructor makes
 * most of them at once, passing earlier services by reference to later ones, so the order of its
 * lines is a dependency order. Microphones, sound output and recorded videos are made on first
 * request instead and then kept. The runtime owns every service, so a reference taken from an
 * accessor is good only while the runtime lives.
 */
#include "DesktopRuntime.h"
#include "AnalyticsJournal.h"
#include "DesktopAnalytics.h"
#include "DesktopAppState.h"
#include "DesktopBiometrics.h"
#include "DesktopCameras.h"
#include "DesktopClipboard.h"
#include "DesktopCredentialStore.h"
#include "DesktopDeviceInfo.h"
#include "DesktopExternalOpener.h"
#include "DesktopGallery.h"
#include "DesktopKeyValueStores.h"
#include "DesktopMedia.h"
#include "DesktopMultimedia.h"
#include "DesktopNativeDialogs.h"
#include "DesktopPerformance.h"
#include "DesktopPermissions.h"
#include "DesktopPictures.h"
#include "DesktopPrivateStorage.h"
#include "DesktopPush.h"
#include "DesktopRecordedVideos.h"
#include "DesktopScheduler.h"
#include "DesktopSecureRandom.h"
#include "DesktopStage.h"
#include "DesktopWallClock.h"
#include "DesktopWebRequests.h"
#include "platform/ResourceStrings.h"
#include "platform/assets/Assets.h"

namespace platform {

// Takes the defaults from Options: 24 frames a second, the default storage directory and the
// keyring.
DesktopRuntime::DesktopRuntime()
    : DesktopRuntime(Options{})
{
}

// Each dereference below needs its member already made: moving a line above one it depends on
// would dereference a null unique_ptr. A new service belongs after those it takes, here and in the
// header's member list.
DesktopRuntime::DesktopRuntime(const Options& options)
{
    initAssets();
    // A frame rate below 1 is accepted, as the scheduler raises it to 1.
    m_scheduler = std::make_unique<DesktopScheduler>(options.frameRate);
    m_wallClock = std::make_unique<DesktopWallClock>();
    m_storage = std::make_unique<DesktopPrivateStorage>(
        options.storageDirectory.isEmpty() ? DesktopPrivateStorage::defaultDirectory() : options.storageDirectory);
    m_random = std::make_unique<DesktopSecureRandom>();
    m_web = std::make_unique<DesktopWebRequests>(*m_scheduler);
    m_stores = std::make_unique<DesktopKeyValueStores>(*m_storage);
    // With useKeyring false the store gets the memory-only backend, so a test run leaves the
    // user's keyring alone.
    m_credentials = std::make_unique<DesktopCredentialStore>(
        QStringLiteral("tavrix"),
        options.useKeyring ? DesktopCredentialStore::Backend::Keyring : DesktopCredentialStore::Backend::MemoryOnly);
    m_pictures = std::make_unique<DesktopPictures>(*m_web);
    m_strings = std::make_unique<ResourceStrings>();
    // Made before the application state and the dialogs, which both refer to this one stage, the
    // same object that desktopStage() returns.
    m_stage = std::make_unique<DesktopStage>();
    m_appState = std::make_unique<DesktopAppState>(*m_stage);
    m_dialogs = std::make_unique<DesktopNativeDialogs>(*m_stage);
    m_push = std::make_unique<DesktopPush>();
    // One journal serves both analytics and performance, so it has to exist before either of them.
    m_journal = std::make_unique<AnalyticsJournal>(*m_storage, *m_wallClock);
    m_analytics = std::make_unique<DesktopAnalytics>(*m_journal);
    m_performance = std::make_unique<DesktopPerformance>(*m_journal, *m_scheduler);
    m_biometrics = std::make_unique<DesktopBiometrics>();
    m_permissions = std::make_unique<DesktopPermissions>(*m_scheduler);
    m_device = std::make_unique<DesktopDeviceInfo>(*m_storage, *m_random);
    m_clipboard = std::make_unique<DesktopClipboard>();
    m_opener = std::make_unique<DesktopExternalOpener>();
    m_gallery = std::make_unique<DesktopGallery>(*m_scheduler);
    m_media = std::make_unique<DesktopMedia>();
    m_cameras = std::make_unique<DesktopCameras>();
}

// Defaulted here rather than in the header, because unique_ptr can only delete complete types and
// the header merely forward-declares them. Members go in reverse order of declaration, so the
// recorded videos go before the sound output they refer to.
DesktopRuntime::~DesktopRuntime() = default;

IScheduler& DesktopRuntime::scheduler() { return *m_scheduler; }
IWallClock& DesktopRuntime::wallClock() { return *m_wallClock; }
IWebRequests& DesktopRuntime::web() { return *m_web; }
IKeyValueStores& DesktopRuntime::stores() { return *m_stores; }
ICredentialStore& DesktopRuntime::credentials() { return *m_credentials; }
IPrivateStorage& DesktopRuntime::privateStorage() { return *m_storage; }
ISecureRandom& DesktopRuntime::random() { return *m_random; }
IPictures& DesktopRuntime::pictures() { return *m_pictures; }
IStrings& DesktopRuntime::strings() { return *m_strings; }
INativeDialogs& DesktopRuntime::dialogs() { return *m_dialogs; }
IPush& DesktopRuntime::push() { return *m_push; }
IAnalytics& DesktopRuntime::analytics() { return *m_analytics; }
IPerformance& DesktopRuntime::performance() { return *m_performance; }
IBiometrics& DesktopRuntime::biometrics() { return *m_biometrics; }
IPermissions& DesktopRuntime::permissions() { return *m_permissions; }
IDeviceInfo& DesktopRuntime::device() { return *m_device; }
IStage& DesktopRuntime::stage() { return *m_stage; }
IAppState& DesktopRuntime::appState() { return *m_appState; }
IClipboard& DesktopRuntime::clipboard() { return *m_clipboard; }
IExternalOpener& DesktopRuntime::opener() { return *m_opener; }
IGallery& DesktopRuntime::gallery() { return *m_gallery; }
IMedia& DesktopRuntime::media() { return *m_media; }
ICameras& DesktopRuntime::cameras() { return *m_cameras; }

IMicrophones& DesktopRuntime::microphones()
{
    // The check and the creation take no lock, so first use must not come from two threads at
    // once.
    if (!m_microphones)
        m_microphones = DesktopMultimedia::instance().microphones(*m_scheduler);
    return *m_microphones;
}

ISoundOutput& DesktopRuntime::sound()
{
    if (!m_sound)
        m_sound = DesktopMultimedia::instance().soundOutput(*m_scheduler);
    return *m_sound;
}

IRecordedVideos& DesktopRuntime::recordedVideos()
{
    // Calls sound() instead of reading m_sound, which may still be null. Asking for recorded
    // videos therefore also creates the sound output, even before a player exists.
    if (!m_recordedVideos)
        m_recordedVideos = std::make_unique<DesktopRecordedVideos>(*m_web, *m_scheduler, sound());
    return *m_recordedVideos;
}
// The same objects as stage() and scheduler(), but with their concrete types, for calls such as
// setFrameRate().
DesktopStage& DesktopRuntime::desktopStage() { return *m_stage; }
DesktopScheduler& DesktopRuntime::desktopScheduler() { return *m_scheduler; }

} // namespace platform
