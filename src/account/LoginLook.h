#pragma once
// How the login view's controls look: the picture buttons of the account question and the
// account-created screen, the text fields, the form's main button and its headings. Kept apart
// from the view so that its behaviour reads without the drawing.
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class LoginLook {
public:
    LoginLook() = delete;

    // A button that is one embedded picture and nothing else, in every state.
    static void pictureButton(QPushButton* button, const QString& picture);
    // The continue arrow with its label below it: white on the start screen's card, in the
    // brand's colours on the light background elsewhere.
    static void skinContinueButton(QPushButton* button);
    static void continueButton(QPushButton* button, bool onCard);
    // The next step of the registration: the round arrow with its label below it.
    static void nextButton(QPushButton* button);
    // The filled button that sends a form.
    static void mainButton(QPushButton* button);
    static void field(QLineEdit* field);
    // A card's title, and a line of text on a light card or on the start screen's gradient.
    static void heading(QLabel* label);
    static void text(QLabel* label);
    static void textOnGradient(QLabel* label, const char* styleClass);
    // The light card with the brand's outline behind a form.
    static void card(QWidget* panel);
    // The rounded card in the brand's gradient that welcomes a new user.
    static QWidget* startCard(QWidget* panel);
};
