/*
 * Owns one instance of each platform service and hands them out by reference, so a test and the
 * application work on the same objects. The scheduler is shared by the services built on it, so
 * advance() and frames() move them along one virtual time. Members are built in the order they are
 * declared, and several are handed earlier ones, so that order matters.
 */
#pragma once
// The simulated runtime: every platform service deterministic and driven by the test.
#include "platform/ResourceStrings.h"
#include "platform/Runtime.h"
#include "SimAnalytics.h"
#include "SimAppState.h"
#include "SimBiometrics.h"
#include "SimCameras.h"
#include "SimClipboard.h"
#include "SimCredentialStore.h"
#include "SimDeviceInfo.h"
#include "SimExternalOpener.h"
#include "SimGallery.h"
#include "SimKeyValueStores.h"
#include "SimMedia.h"
#include "SimMicrophones.h"
#include "SimNativeDialogs.h"
#include "SimPerformance.h"
#include "SimPermissions.h"
#include "SimPictures.h"
#include "SimPrivateStorage.h"
#include "SimPush.h"
#include "SimRecordedVideos.h"
#include "SimScheduler.h"
#include "SimSecureRandom.h"
#include "SimSoundOutput.h"
#include "SimStage.h"
#include "SimWallClock.h"
#include "SimWebRequests.h"

namespace platform {

class SimRuntime : public Runtime {
public:
    SimRuntime();
    ~SimRuntime() override;

    // The overrides narrow the return type to the simulated class, so a test holding a SimRuntime
    // reaches the driving methods without a cast, while code holding a Runtime sees the types
    // declared there. strings() is the exception: it returns the shared ResourceStrings class.
    SimScheduler& scheduler() override { return m_scheduler; }
    SimWallClock& wallClock() override { return m_wallClock; }
    SimWebRequests& web() override { return m_web; }
    SimKeyValueStores& stores() override { return m_stores; }
    SimCredentialStore& credentials() override { return m_credentials; }
    SimPrivateStorage& privateStorage() override { return m_privateStorage; }
    SimSecureRandom& random() override { return m_random; }
    SimPictures& pictures() override { return m_pictures; }
    ResourceStrings& strings() override { return m_strings; }
    SimNativeDialogs& dialogs() override { return m_dialogs; }
    SimPush& push() override { return m_push; }
    SimAnalytics& analytics() override { return m_analytics; }
    SimPerformance& performance() override { return m_performance; }
    SimBiometrics& biometrics() override { return m_biometrics; }
    SimPermissions& permissions() override { return m_permissions; }
    SimDeviceInfo& device() override { return m_device; }
    SimStage& stage() override { return m_stage; }
    SimAppState& appState() override { return m_appState; }
    SimClipboard& clipboard() override { return m_clipboard; }
    SimExternalOpener& opener() override { return m_opener; }
    SimGallery& gallery() override { return m_gallery; }
    SimMedia& media() override { return m_media; }
    SimCameras& cameras() override { return m_cameras; }
    SimMicrophones& microphones() override { return m_microphones; }
    SimSoundOutput& sound() override { return m_sound; }
    SimRecordedVideos& recordedVideos() override { return m_recordedVideos; }

    // Moves the virtual clock on by ms, running what falls due.
    void advance(std::int64_t ms) { m_scheduler.advance(ms); }
    // Runs the next n frames.
    void frames(int n = 1) { m_scheduler.frames(n); }
    // A restart of the application as storage sees it: unflushed store writes and credentials
    // kept for the run only are gone; files stay.
    void reopenStorage();

private:
    // Uses no member, because it runs while the first one is still being initialised. It returns a
    // bool only to give that initialiser a value.
    static bool registerAssets();
    // First of all members: the strings bundle reads the embedded resources when it is built.
    const bool m_assetsRegistered = registerAssets();
    // Stays above the wall clock, the web service and the gallery, which are constructed from it;
    // it is then also destroyed after them.
    SimScheduler m_scheduler;
    SimWallClock m_wallClock{m_scheduler};
    SimWebRequests m_web{m_scheduler};
    SimKeyValueStores m_stores;
    SimCredentialStore m_credentials;
    SimPrivateStorage m_privateStorage;
    SimSecureRandom m_random;
    // Must stay below m_web, which it keeps by reference and sends its loads through.
    SimPictures m_pictures{m_web};
    ResourceStrings m_strings;
    SimNativeDialogs m_dialogs;
    SimPush m_push;
    SimAnalytics m_analytics;
    SimPerformance m_performance;
    SimBiometrics m_biometrics;
    SimPermissions m_permissions;
    SimStage m_stage;
    // Built from the stage, so m_stage has to be declared first, although the accessors above list
    // the two the other way round.
    SimDeviceInfo m_device{m_stage};
    SimAppState m_appState;
    SimClipboard m_clipboard;
    SimExternalOpener m_opener;
    SimGallery m_gallery{m_scheduler};
    SimMedia m_media;
    SimCameras m_cameras;
    SimMicrophones m_microphones;
    SimSoundOutput m_sound;
    SimRecordedVideos m_recordedVideos;
};

} // namespace platform
