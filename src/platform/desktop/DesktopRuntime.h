#pragma once
#include "platform/Runtime.h"
#include <memory>

namespace platform {

class AnalyticsJournal;
class DesktopAnalytics;
class DesktopAppState;
class DesktopBiometrics;
class DesktopCameras;
class DesktopClipboard;
class DesktopCredentialStore;
class DesktopDeviceInfo;
class DesktopExternalOpener;
class DesktopGallery;
class DesktopKeyValueStores;
class DesktopMedia;
class DesktopNativeDialogs;
class DesktopPerformance;
class DesktopPermissions;
class DesktopPictures;
class DesktopPrivateStorage;
class DesktopPush;
class DesktopRecordedVideos;
class DesktopScheduler;
class DesktopSecureRandom;
class DesktopStage;
class DesktopWallClock;
class DesktopWebRequests;
class ResourceStrings;

// The real runtime on a Linux desktop, built on Qt. It needs a running QApplication (dialogs
// need widgets) and must be made on the event thread.
class DesktopRuntime : public Runtime {
public:
    struct Options {
        int frameRate = 24;
        QString storageDirectory; // empty: $XDG_DATA_HOME/tavrix
        bool useKeyring = true;   // false keeps secrets in memory only (tests)
    };

    DesktopRuntime();
    explicit DesktopRuntime(const Options& options);
    ~DesktopRuntime() override;

    IScheduler& scheduler() override;
    IWallClock& wallClock() override;
    IWebRequests& web() override;
    IKeyValueStores& stores() override;
    ICredentialStore& credentials() override;
    IPrivateStorage& privateStorage() override;
    ISecureRandom& random() override;
    IPictures& pictures() override;
    IStrings& strings() override;
    INativeDialogs& dialogs() override;
    IPush& push() override;
    IAnalytics& analytics() override;
    IPerformance& performance() override;
    IBiometrics& biometrics() override;
    IPermissions& permissions() override;
    IDeviceInfo& device() override;
    IStage& stage() override;
    IAppState& appState() override;
    IClipboard& clipboard() override;
    IExternalOpener& opener() override;
    IGallery& gallery() override;
    IMedia& media() override;
    ICameras& cameras() override;
    IMicrophones& microphones() override;
    ISoundOutput& sound() override;
    IRecordedVideos& recordedVideos() override;

    // The view runtime hands over the main window here.
    DesktopStage& desktopStage();
    DesktopScheduler& desktopScheduler();

private:
    // Declared in the order they are made; the scheduler goes last, so that no timer of a
    // service outlives it.
    std::unique_ptr<DesktopScheduler> m_scheduler;
    std::unique_ptr<DesktopWallClock> m_wallClock;
    std::unique_ptr<DesktopPrivateStorage> m_storage;
    std::unique_ptr<DesktopSecureRandom> m_random;
    std::unique_ptr<DesktopWebRequests> m_web;
    std::unique_ptr<DesktopKeyValueStores> m_stores;
    std::unique_ptr<DesktopCredentialStore> m_credentials;
    std::unique_ptr<DesktopPictures> m_pictures;
    std::unique_ptr<ResourceStrings> m_strings;
    std::unique_ptr<DesktopStage> m_stage;
    std::unique_ptr<DesktopAppState> m_appState;
    std::unique_ptr<DesktopNativeDialogs> m_dialogs;
    std::unique_ptr<DesktopPush> m_push;
    std::unique_ptr<AnalyticsJournal> m_journal;
    std::unique_ptr<DesktopAnalytics> m_analytics;
    std::unique_ptr<DesktopPerformance> m_performance;
    std::unique_ptr<DesktopBiometrics> m_biometrics;
    std::unique_ptr<DesktopPermissions> m_permissions;
    std::unique_ptr<DesktopDeviceInfo> m_device;
    std::unique_ptr<DesktopClipboard> m_clipboard;
    std::unique_ptr<DesktopExternalOpener> m_opener;
    std::unique_ptr<DesktopGallery> m_gallery;
    std::unique_ptr<DesktopMedia> m_media;
    std::unique_ptr<DesktopCameras> m_cameras;
    // Made at their first use: the microphone and the sound output open the multimedia module,
    // which a start that neither captures nor plays does without.
    std::unique_ptr<IMicrophones> m_microphones;
    std::unique_ptr<ISoundOutput> m_sound;
    std::unique_ptr<DesktopRecordedVideos> m_recordedVideos;
};

} // namespace platform
