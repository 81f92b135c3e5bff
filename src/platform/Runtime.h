#pragma once
// The set of platform services, installed once at start-up: main installs the desktop runtime,
// a test fixture the simulated one. Application code reaches every service through platform::rt().
#include "IAnalytics.h"
#include "IAppState.h"
#include "IBiometrics.h"
#include "ICamera.h"
#include "IClipboard.h"
#include "ICredentialStore.h"
#include "IDeviceInfo.h"
#include "IExternalOpener.h"
#include "IGallery.h"
#include "IKeyValueStores.h"
#include "IMedia.h"
#include "IMicrophone.h"
#include "INativeDialogs.h"
#include "IPermissions.h"
#include "IPictures.h"
#include "IPrivateStorage.h"
#include "IPush.h"
#include "IRecordedVideo.h"
#include "IScheduler.h"
#include "ISecureRandom.h"
#include "ISoundOutput.h"
#include "IStage.h"
#include "IStrings.h"
#include "IWallClock.h"
#include "IWebRequests.h"

namespace platform {

class Runtime {
public:
    virtual ~Runtime() = default;
    virtual IScheduler& scheduler() = 0;
    virtual IWallClock& wallClock() = 0;
    virtual IWebRequests& web() = 0;
    virtual IKeyValueStores& stores() = 0;
    virtual ICredentialStore& credentials() = 0;
    virtual IPrivateStorage& privateStorage() = 0;
    virtual ISecureRandom& random() = 0;
    virtual IPictures& pictures() = 0;
    virtual IStrings& strings() = 0;
    virtual INativeDialogs& dialogs() = 0;
    virtual IPush& push() = 0;
    virtual IAnalytics& analytics() = 0;
    virtual IPerformance& performance() = 0;
    virtual IBiometrics& biometrics() = 0;
    virtual IPermissions& permissions() = 0;
    virtual IDeviceInfo& device() = 0;
    virtual IStage& stage() = 0;
    virtual IAppState& appState() = 0;
    virtual IClipboard& clipboard() = 0;
    virtual IExternalOpener& opener() = 0;
    virtual IGallery& gallery() = 0;
    virtual IMedia& media() = 0;
    virtual ICameras& cameras() = 0;
    virtual IMicrophones& microphones() = 0;
    virtual ISoundOutput& sound() = 0;
    virtual IRecordedVideos& recordedVideos() = 0;
};

// Installs the runtime (not owned); nullptr uninstalls it.
void install(Runtime* runtime);
bool installed();
Runtime& rt();

// The text of a key in the installed runtime's "LocalizedStrings" bundle; the key itself when
// the bundle has none.
QString text(const QString& key);
QString text(const char* key);

} // namespace platform
