#pragma once
// The first view, and the one every logout, failure and recovery pushes anew: it logs in with
// the stored credentials, or asks whether an account exists and shows the login form or the
// registration form. A registration waits for the code mailed to the typed address; while it
// waits, even across restarts, the view resumes it instead of logging in.
#include "platform/INativeDialogs.h"
#include "platform/Signal.h"
#include "platform/ui/View.h"
#include <QPointer>
#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpacerItem;
class QVBoxLayout;
class ViewSkinLowTop;

class QuemboHomeView : public ui::View {
    Q_OBJECT
public:
    explicit QuemboHomeView(QWidget* parent = nullptr);
    ~QuemboHomeView() override;

    // ---- controls ----
    QPushButton* button_6 = nullptr; // continue
    QPushButton* yesDE = nullptr;
    QPushButton* noDE = nullptr;
    QPushButton* yesFR = nullptr;
    QPushButton* noFR = nullptr;
    QPushButton* yesPT = nullptr;
    QPushButton* noPT = nullptr;
    QPushButton* yesES = nullptr;
    QPushButton* noES = nullptr;
    QPushButton* yesEN = nullptr;
    QPushButton* noEN = nullptr;
    QLineEdit* username02 = nullptr;
    QLineEdit* pass02 = nullptr;
    QPushButton* button_9 = nullptr; // login
    // registration form
    QScrollArea* firstLoginDataScroller = nullptr;
    QWidget* firstLoginData = nullptr;
    QLineEdit* username2 = nullptr;
    QLineEdit* pass2 = nullptr;
    QLineEdit* email2 = nullptr;
    QLineEdit* dograce = nullptr; // pet type
    QLineEdit* dogsex = nullptr;  // pet breed
    QLineEdit* dogname = nullptr;
    QLineEdit* dogage = nullptr;
    QPushButton* button_4 = nullptr; // next
    // account-created screen
    QLabel* username3 = nullptr;
    QLabel* pass3 = nullptr;
    QLabel* email3 = nullptr;
    QPushButton* homeDE = nullptr;
    QPushButton* homeFR = nullptr;
    QPushButton* homePT = nullptr;
    QPushButton* homeES = nullptr;
    QPushButton* homeEN = nullptr;

    // The panel each state adds below the fixed frame (none for "inits").
    QWidget* panel(const QString& state) const;

    // ---- handlers ----
    void button6_clickHandler();
    void button10_clickHandler();
    void button7_clickHandler();
    void button9_clickHandler();
    void pass_keyDownHandler(int key);
    void logincallback(const QString& reply);
    void alertWrongUserDataPhone_closedHandler(int index);
    void alertWrongUserDataTablet_closedHandler(int index);

    // ---- registration handlers ----
    void username_clickHandler();
    void password_clickHandler();
    void email_clickHandler();
    void dograce_clickHandler();
    void dogsex_clickHandler();
    void dogname_clickHandler();
    void dogage_clickHandler();
    void viewAllFieldsListener(int key);
    void finishFirstLogin(int key);
    void verifyIfEmailExists_clickHandler();
    void verifyEmail_clickHandler();
    void verifyEmailCallback(const QString& reply);
    void codeSendToUser();
    void verifyCode_Handler(int index, const QString& typed);
    void registerUser();
    void registercallback(const QString& reply);
    void buttonFinishLogin_clickhandler();
    void codeAlreadySendToUser();
    void verifyCodeAlreadySent_Handler(int index, const QString& typed);
    void logInDataWrong(const QString& message);

protected:
    void creationComplete() override;
    void addedToStage() override;
    void stageResized() override;
    void stateApplying(const QString& state) override;
    void stateApplied(const QString& state) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The states: the fixed frame, the start screen, the account question, the registration
    // form, the login form and the account-created screen.
    static inline const QString kInits = QStringLiteral("inits");
    static inline const QString kInitState = QStringLiteral("initState");
    static inline const QString kInitState1 = QStringLiteral("initState1");
    static inline const QString kInitState2 = QStringLiteral("initState2");
    static inline const QString kInitState02 = QStringLiteral("initState02");
    static inline const QString kInitState3 = QStringLiteral("initState3");

    // The key that sent a registration, swallowed once; the registration fields' taps and keys.
    bool swallowSentKey(QObject* watched, QEvent* event);
    void registrationFieldEvent(QObject* watched, QEvent* event);
    void buildFrame();
    QWidget* addPanel(const QString& state, const QStringList& shownIn = {});
    void buildStartScreen();
    void buildLoginForm();
    void sizeControls(int panelWidth);
    bool m_resizePending = false;
    void chooseLanguage();
    void bindTexts();
    void showAccountQuestion();
    void sizePanels();
    bool registrationPending() const;
    void closeSoftKeyboard();
    // The first login step, answered through logincallback.
    void logIn(const QString& userName, const QString& password);
    void automaticLoginFailed();
    void openWrongDataDialog();
    void showDialog(std::unique_ptr<platform::INativeDialog>& slot, const platform::AlertRequest& request,
                    void (QuemboHomeView::*handler)(int));
    void fillPasswordResetTexts();

    void buildRegistrationForm(QWidget* panel);
    // The account question, the forms and the account-created screen are built when they are
    // first shown: most starts show none of them, and their controls, polished and measured
    // with the rest, were a good part of building the first view.
    void ensureAccountQuestion();
    void ensureRegistrationForm();
    void ensureLoginForm();
    void ensureAccountCreated();
    void formBuilt();
    bool m_formJustBuilt = false; // by stateApplying, to be sized again once its state applied
    void mailVerificationCode();
    void buildAccountCreated(QWidget* panel);
    QList<QLineEdit*> registrationFields() const;
    void formHeightForTap();
    void formHeightForEnter();
    void applyFormHeight();
    void putFormBack();
    void preventNextKeyPress();
    void copyFormToPending();
    void fillFormFromPending();
    void openCodeDialog(const platform::AlertRequest& request,
                        void (QuemboHomeView::*handler)(int, const QString&));
    void openResumeDialog();
    void showFinishPicture();

    ViewSkinLowTop* m_skin = nullptr;
    QVBoxLayout* m_column = nullptr;
    // Keep the panels clear of the skin's logo; the registration form, which fills the view's
    // height, keeps its fields clear of it with a space of its own.
    QWidget* m_logoSpace = nullptr;
    QSpacerItem* m_formLogoSpace = nullptr;
    QHash<QString, QWidget*> m_panels;
    bool m_deactivated = false;
    bool m_automaticLogin = false;
    platform::ListenerId m_deactivation = 0;
    platform::ListenerId m_activation = 0;
    std::unique_ptr<platform::INativeDialog> m_emptyFieldsAlert;
    std::unique_ptr<platform::INativeDialog> m_wrongDataAlert;

    // The registration form's share of the view's height: (field group, scroller).
    std::pair<double, double> m_formShares{0.8, 1.0};
    bool m_preventNextKey = false;
    std::unique_ptr<platform::INativeDialog> m_codeAlert;
    std::vector<std::unique_ptr<platform::INativeDialog>> m_refusalAlerts;
};
