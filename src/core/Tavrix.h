#pragma once
// The application: the style sheet, the splash picture, the one navigator with the first view,
// the start-up steps once the application is complete and the push set-up at every activation.
#include "platform/Signal.h"
#include "Splash.h"
#include "platform/ui/MainWindow.h"
#include <QObject>
#include <QPointer>


class Tavrix : public QObject {
    Q_OBJECT
public:
    explicit Tavrix(QObject* parent = nullptr);
    ~Tavrix() override;

    // Applies the style sheet, shows the window with the splash picture and pushes the first
    // view; the start-up steps follow at the next frame, once the first view has been created.
    void start();

    ui::MainWindow* window() const { return m_window; }
    bool isComplete() const { return m_complete; }

    // The font size of a style class for a display density, 0 where the sheet's own stays.
    static int fontSizeFor(const QString& styleClass, int dpi);
    // Sets all eleven sizes for the density, then puts them on screen in one update.
    static void applyFontSizes(int dpi);

signals:
    // The start-up steps have run and the first view is on screen.
    void firstViewShown();

private:
    void applicationComplete();
    void activated();

    QPointer<ui::MainWindow> m_window;
    QPointer<Splash> m_splash;
    platform::ListenerId m_activation = 0;
    bool m_started = false;
    bool m_complete = false;
};
