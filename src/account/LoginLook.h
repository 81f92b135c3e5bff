#pragma once
// How the login view's controls look: the picture buttons of the account question and the
// account-created screen, the text fields, the form's main button and its headings. Kept apart
// from the view so that its behaviour reads without the drawing.
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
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

    // Controls keep the key of their text (the property "textKey"), so that the texts follow the
    // language that the view's creation chooses after the controls were made. A field shows the
    // key's text as its placeholder.
    static QLabel* keyed(QLabel* label, const char* key);
    static QPushButton* keyed(QPushButton* button, const char* key);
    static QLineEdit* keyed(QLineEdit* field, const char* key);
    // A card's title and a form field, keyed and named.
    static QLabel* headline(const char* key, const char* name);
    static QLineEdit* formField(const char* key, const char* name);
    // A form card's layout: the form's margins and the spacing between its rows.
    static QVBoxLayout* cardLayout(QWidget* card, int bottomMargin, int spacing);
    // The rounded card in the brand's gradient that welcomes a new user.
    static QWidget* startCard(QWidget* panel);
};
