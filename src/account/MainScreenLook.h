#pragma once
// How the main screen's controls look: the role buttons as the pictures of the user's language,
// the pair list, the entries below them and the main panel's card. Kept apart from the screen
// so that its behaviour reads without the drawing.
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

class MainScreenLook {
public:
    MainScreenLook() = delete;

    // "button_homestation_<language>.png" or "button_receiver_<language>.png", English for a
    // language without pictures of its own.
    static QString rolePicture(const QString& role, const QString& language);
    static void roleButton(QPushButton* button, const QString& picture);
    static void pairList(QListWidget* list);
    // A secondary entry: its label on a light pill.
    static void entry(QPushButton* button);
    // The lower menu button: the label on the brand's purple.
    static void menuButton(QPushButton* button);
    static void panel(QWidget* panel);
    static void versionLabel(QLabel* label);
};
