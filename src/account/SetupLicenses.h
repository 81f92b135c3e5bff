#pragma once
// The main screen of a logged-in user: the account's station pairs with a free role, and the
// start of this device as home station or receiver of the selected pair. A role this device
// held and that is free again is resumed at once.
//
// The view's work is spread over four sources by concern: creation, the role evaluation, the
// role start and the lock (SetupLicenses.cpp), the release of roles (SetupLicensesRelease.cpp),
// the first-use steps (SetupLicensesFirstUse.cpp) and the controls with their layout
// (SetupLicensesLayout.cpp).
#include "RoleRelease.h"
#include "core/StationPair.h"
#include "platform/INativeDialogs.h"
#include "platform/IStage.h"
#include "platform/Signal.h"
#include "platform/ui/View.h"
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class AppLock;
class FirstInstallGuide;
class QLabel;
class QListWidget;
class QPushButton;
class QBoxLayout;
class QVBoxLayout;

class SetupLicenses : public ui::View {
    Q_OBJECT
public:
    explicit SetupLicenses(QWidget* parent = nullptr);
    ~SetupLicenses() override;

    // ---- controls ----
    QListWidget* spinlist = nullptr;
    QPushButton* homestatbutton = nullptr;
    QPushButton* receiverbutton = nullptr;
    QPushButton* remoteLogout = nullptr;
    QPushButton* terms = nullptr;
    QPushButton* menudown = nullptr;
    QWidget* menuMain = nullptr;
    QWidget* topMenu = nullptr;
    QWidget* topSpacer = nullptr;
    AppLock* logoutGroup = nullptr; // the unlock panel
    QLabel* appversionlbl = nullptr;
    FirstInstallGuide* guide = nullptr;

    // The pairs listed (those with a free role) and the selected row.
    const QList<StationPair>& pairList() const { return m_pairList; }
    int sellic = 0;
    // Set while the role start under way came from the remote-logout entry.
    bool release = false;

    // ---- handlers ----
    void processLicense();
    void spinlist_changeHandler();
    void homestatbutton_clickHandler();
    void receiverbutton_clickHandler();
    void remoteLogoutHomestation_clickHandler();
    void button6_clickHandler(const QString& role);
    void connectioncallback(bool ok);
    void orientationChangedHandler(platform::DeviceOrientation orientation);

    // role release
    void releaseVerUzorion_clickHandler();
    void releaseReceiver_clickHandler();
    void releaseAllDevices_clickHandler();

    // application lock
    void logoutApp_clickHandler();
    void askToDeactivateApp_Handler(int index);

    // first use: the guide, the terms prompt, the update offer
    void firstInstallTutorial();
    void page03a_clickHandler();
    void showTerms();
    void textViewAlert_closedHandler(int index);
    void terms_clickHandler();

    // Visits every pair of the account; false when it resumed a role (a station view is pushed).
    bool notLoggedIn();
    static QList<StationPair> filterlic(const QList<StationPair>& pairs);

protected:
    void creationComplete() override;
    void stageResized() override;

private:
    // The title of the main screen's notices and questions.
    static inline const QString kInfo = QStringLiteral("INFO");

    void buildControls();
    void evaluateSelectedPair(const StationPair& pair);
    void hideRemoteLogout();
    void offerRolesAgain();
    void offerReleaseAgain(RoleRelease::Roles roles);
    void openReleaseQuestion(std::unique_ptr<platform::INativeDialog>& slot, const char* messageKey,
                             RoleRelease::Roles roles);
    void openReleaseSheet(bool noPairListed);
    void releaseSheet_closedHandler(int index);
    void releaseRoles(RoleRelease::Roles roles);
    // A role starts once the device has what it needs; otherwise the user reads why not, and
    // then the system asks for what is missing.
    void startRole(QPushButton* button, const QString& role, const QString& event);
    void explainMissingPermission(const char* messageKey, std::function<void()> askAgain);
    void chooseFirstUseStep();
    void pushLoginView();
    void openInfo(std::unique_ptr<platform::INativeDialog>& slot, const platform::AlertRequest& request,
                  std::function<void(int)> onClosed);
    void showLock(bool locked);
    void sizeMainPanel();
    void newScreenPortrait();
    void newScreenLandscape();
    void arrange(bool landscape, bool menuInPanel);
    void fitSpacer();
    void setMenuWidth(double share);

    QList<StationPair> m_pairs;
    QList<StationPair> m_pairList;
    bool m_deactivated = false;
    bool m_updatingList = false;
    // The role evaluation resumed a role and pushed its station view.
    bool m_stationPushed = false;
    QVBoxLayout* m_topMenuLayout = nullptr;
    QBoxLayout* m_choiceLayout = nullptr;
    QBoxLayout* m_entriesLayout = nullptr;
    platform::ListenerId m_deactivation = 0;
    platform::ListenerId m_activation = 0;
    platform::ListenerId m_orientation = 0;
    std::unique_ptr<platform::INativeDialog> m_homeReleaseQuestion;
    std::unique_ptr<platform::INativeDialog> m_receiverReleaseQuestion;
    std::unique_ptr<platform::INativeDialog> m_releaseSheet;
    std::unique_ptr<platform::INativeDialog> m_permissionAlert;
    std::unique_ptr<platform::INativeDialog> m_roleInUseAlert;
    std::unique_ptr<platform::INativeDialog> m_remoteLogoutNotice;
    std::unique_ptr<platform::INativeDialog> m_lockQuestion;
    std::unique_ptr<platform::INativeDialog> m_termsPrompt;
};
