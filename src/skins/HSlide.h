#pragma once
// The horizontal slider: a thumb that the user drags along a track, the track filled from its
// left end to the thumb's centre. Drawn by its `micsensitivityskin`.
#include <QAbstractSlider>

class micsensitivityskin;

class HSlide : public QAbstractSlider {
    Q_OBJECT
public:
    explicit HSlide(QWidget* parent = nullptr);

    micsensitivityskin* skin() const { return m_skin; }
    // The track's height h: the widget is 1.5 h high, so the thumb fits inside it.
    int trackHeight() const;
    // The thumb's x for the current value, inside the track.
    double thumbPosition() const;

    QSize sizeHint() const override { return {240, 66}; }
    QSize minimumSizeHint() const override { return {60, 36}; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void sliderChange(SliderChange change) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void layoutSkin();
    void placeThumb();
    // The value whose thumb stands at x, snapped to the single step.
    int valueAt(double thumbX) const;

    micsensitivityskin* m_skin;
    double m_grab = -1; // where the thumb was taken, from its left edge; -1 while not dragged
};
