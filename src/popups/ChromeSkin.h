#pragma once
// What the pop-up chrome skins share: `chrome` holds `background` and, above it,
// `contentGroup` with the pop-up's content. The skin follows its pop-up's state ("normal" while
// open, "closed" while not) and fades between the two on the runtime's frames.
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

class ChromeBackground;
class QGraphicsOpacityEffect;
class QVBoxLayout;
namespace ui {
class PopUp;
}

class ChromeSkin : public QWidget {
    Q_OBJECT
public:
    ~ChromeSkin() override;

    ui::PopUp* hostComponent() const { return m_host; }
    QWidget* chrome() const { return m_chrome; }
    ChromeBackground* background() const { return m_background; }
    QWidget* contentGroup() const { return m_contentGroup; }
    QVBoxLayout* contentLayout() const { return m_contentLayout; }

    // "normal", "disabled", "closed" or "disabledAndClosed". Between an open and a closed state
    // the chrome fades; `done` runs when the new state is fully shown (at once without a fade).
    void setSkinState(const QString& state, std::function<void()> done = {});
    QString skinState() const { return m_state; }
    bool isFading() const { return m_fadeListener != 0; }
    // The chrome's opacity at this moment (0 hidden, 1 fully shown).
    double chromeOpacity() const;

    // Frames a fade takes at the runtime's frame rate (at least one).
    static int fadeFrames();

protected:
    ChromeSkin(ui::PopUp* host, bool outline, QWidget* parent = nullptr);
    // The background follows the host's styles: hidden without a `backgroundColor` style.
    virtual void updateBackground();

    bool event(QEvent* event) override;

private:
    static bool isClosedState(const QString& state);
    void stopFade();
    void onFadeFrame();
    void setOpacity(double opacity);

    ui::PopUp* m_host;
    QWidget* m_chrome;
    ChromeBackground* m_background;
    QWidget* m_contentGroup;
    QVBoxLayout* m_contentLayout;
    QGraphicsOpacityEffect* m_opacity;
    QString m_state = QStringLiteral("closed");
    double m_chromeOpacity = 0;
    double m_fadeFrom = 0;
    double m_fadeTo = 0;
    int m_fadeFrame = 0;
    std::uint64_t m_fadeListener = 0;
    std::function<void()> m_fadeDone;
};
