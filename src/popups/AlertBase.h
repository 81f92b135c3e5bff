#pragma once
// What the application's message pop-ups share: opened modal by an opener of GLOB, which sets
// the public fields right after; the fields reach the controls when creation completes, the
// width then follows the device class, and one frame later the pop-up is centred, once.
#include "platform/ui/PopUp.h"
#include <functional>

class ChromeSkin;
class QVBoxLayout;

class AlertBase : public ui::PopUp {
    Q_OBJECT
public:
    struct Widths {
        double startingPercent; // of the top-level container, until creation completes
        double phone;           // fractions of the stage width
        double tabletPortrait;
        double tabletLandscape;
    };

    ~AlertBase() override;

    ChromeSkin* skin() const { return m_skin; }
    const Widths& widths() const { return m_widths; }
    // Closes through the pop-up manager; ignored when not open.
    void closePopUp();

protected:
    // The skin draws the chrome and holds the content; made once the pop-up exists.
    using SkinMaker = std::function<ChromeSkin*(ui::PopUp* host)>;
    AlertBase(const SkinMaker& makeSkin, const Widths& widths, QWidget* parent = nullptr);

    QVBoxLayout* contentLayout() const;
    // Copies the public fields into their controls (once, at creation complete).
    virtual void commitFields() {}

    void creationComplete() override;
    void popUpOpened() override;
    void popUpClosing(std::function<void()> remove) override;

private:
    void applyDeviceWidth();
    void centre();

    ChromeSkin* m_skin;
    Widths m_widths;
};
