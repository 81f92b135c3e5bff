#pragma once
// The one busy overlay: a small white box in the middle of the screen that does not block
// input. GLOB holds at most one.
#include "platform/ui/PopUp.h"

class AlertSkin;
class BusySpinner;

class BusyPopup : public ui::PopUp {
    Q_OBJECT
public:
    explicit BusyPopup(QWidget* parent = nullptr);

    AlertSkin* skin() const { return m_skin; }
    BusySpinner* spinner() const { return m_spinner; }

protected:
    void creationComplete() override;
    void popUpOpened() override;
    void popUpClosing(std::function<void()> remove) override;

private:
    void place();

    AlertSkin* m_skin;
    BusySpinner* m_spinner;
};
