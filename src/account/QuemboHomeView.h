#pragma once
// The first view, and the one every logout, failure and recovery pushes anew: it logs in with
// the stored credentials, or asks whether an account exists and shows the login form.
#include "platform/INativeDialogs.h"
#include "platform/Signal.h"
#include "platform/ui/View.h"
#include <QPointer>
#include <memory>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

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

protected:
    void creationComplete() override;
    void addedToStage() override;
    void stageResized() override;

private:
    void buildFrame();
    QWidget* addPanel(const QString& state, const QStringList& shownIn = {});
    void chooseLanguage();
    void showAccountQuestion();
    void sizePanels();
    bool registrationPending() const;
    void closeSoftKeyboard();
    void automaticLoginFailed();
    void openWrongDataDialog();
    void showDialog(std::unique_ptr<platform::INativeDialog>& slot, const platform::AlertSpec& spec,
                    void (QuemboHomeView::*handler)(int));

    QVBoxLayout* m_column = nullptr;
    QHash<QString, QWidget*> m_panels;
    bool m_deactivated = false;
    bool m_automaticLogin = false;
    platform::ListenerId m_deactivation = 0;
    platform::ListenerId m_activation = 0;
    std::unique_ptr<platform::INativeDialog> m_emptyFieldsAlert;
    std::unique_ptr<platform::INativeDialog> m_wrongDataAlert;
};
