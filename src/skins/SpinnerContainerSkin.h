#pragma once
// The container of a spinner list: a rounded box with the selection band across its middle
// and no visible border or shadow. Its measures follow the screen-density class. The band
// lets taps through to the list beneath it.
#include <QPointer>
#include <QWidget>

class SkinPicture;

class SpinnerContainerSkin : public QWidget {
    Q_OBJECT
public:
    struct Metrics {
        int cornerRadius;
        int borderThickness;
        int selectionHeight;
    };
    static Metrics metricsFor(int densityClass);

    // `container` holds the list; the skin lies behind it and the band above it.
    explicit SpinnerContainerSkin(QWidget* container);
    static SpinnerContainerSkin* apply(QWidget* container) { return new SpinnerContainerSkin(container); }

    const Metrics& metrics() const { return m_metrics; }
    SkinPicture* selection() const { return m_border; }
    SkinPicture* selection2() const { return m_band; }
    SkinPicture* selection_shadow() const { return m_shadow; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutParts();

    QPointer<QWidget> m_host;
    Metrics m_metrics;
    SkinPicture* m_border;
    SkinPicture* m_band;
    SkinPicture* m_shadow;
};
