#pragma once
// Opens pop-ups on the top-level container's pop-up layer, each new one above those before;
// a modal one stands on a block that swallows taps on everything below it.
#include <QList>

namespace ui {

class PopUp;

class PopUpManager {
public:
    PopUpManager() = delete;

    // Opening a pop-up that is already open does nothing. The manager owns an opened pop-up
    // and deletes it after it has been removed.
    static void open(PopUp* popUp, bool modal);
    // Ignored when the pop-up is not open (already closing or closed).
    static void close(PopUp* popUp);

    // Open pop-ups, lowest first.
    static QList<PopUp*> openPopUps();
    static bool isModalOpen();
    static PopUp* topPopUp();

    // The top-level container resized: percent sizes follow, blocks keep covering it.
    static void containerResized();

private:
    static void remove(PopUp* popUp);
};

} // namespace ui
