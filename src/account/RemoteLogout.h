#pragma once
// Logs out, from this device, the device that holds the home-station role of a pair: it waits
// for the home station to be online, asks once, sends the logout command through the pair's
// shared object, waits for the home station to go offline, frees its role and logs this device
// out. Declining simply logs this device out.
#include "platform/INativeDialogs.h"
#include "platform/IScheduler.h"
#include "platform/ui/View.h"
#include <memory>

class QLabel;

class RemoteLogout : public ui::View {
    Q_OBJECT
public:
    explicit RemoteLogout(QWidget* parent = nullptr);
    ~RemoteLogout() override;

    static constexpr int commandMs = 4000;

    // ---- controls ----
    QLabel* infolbl = nullptr;
    QLabel* stationonlinelbl01 = nullptr;
    QLabel* stationonlinelbl02 = nullptr;
    QLabel* stationonlinelbl03 = nullptr;
    QLabel* stationonlinelbl04 = nullptr;
    QLabel* stationonlinelbl05 = nullptr;

    // Frames on which the home station was seen online before the command was confirmed.
    int count = 0;
    // The command went out and was taken back; now the home station is to go offline.
    bool confirmLogout = false;

    // ---- handlers ----
    void question_closedHandler(int index);

protected:
    void creationComplete() override;
    void removedFromStage() override;
    void stageResized() override;

private:
    void start();
    void watch();
    void runTests();
    void askQuestion();
    void commandSent();
    void finish();
    void stopWatch();
    void pushLoginView();
    void logoutFailed();

    // The card below the skin's logo, as wide as the login view's panels.
    void placeCard();
    class ViewSkinBase* m_skin = nullptr;
    class QVBoxLayout* m_column = nullptr;
    QWidget* m_card = nullptr;

    QString m_releaseAddress;
    platform::FrameListenerId m_watch = 0;
    platform::TimerId m_commandTimer = 0;
    bool m_asked = false;
    bool m_finishing = false;
    bool m_errorShown = false;
    std::unique_ptr<platform::INativeDialog> m_question;
};
