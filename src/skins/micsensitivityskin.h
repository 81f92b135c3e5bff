#pragma once
// The skin of `HSlide`: from back to front the track, the holder of the progress fill and the
// thumb. The thumb is drawn half again as high as the track and stands above it, so the skin
// lays its parts out in a box of the track's height that starts `boxTop()` below its own top.
#include <QWidget>

class SkinPicture;
class sliderthumbskin;
class slidertrackskin;

class micsensitivityskin : public QWidget {
    Q_OBJECT
public:
    explicit micsensitivityskin(QWidget* parent = nullptr);

    slidertrackskin* track() const { return m_track; }
    QWidget* progressHolder() const { return m_progressHolder; }
    SkinPicture* progress() const { return m_progress; }
    sliderthumbskin* thumb() const { return m_thumb; }

    // Where the box of width w and height h lies inside the skin; the slider sets it.
    void setBox(int top, int w, int h);
    int boxTop() const { return m_top; }
    int boxHeight() const { return m_h; }
    // The track's width after layout (w′): the box width, at least the thumb's preferred width.
    int trackWidth() const { return m_trackWidth; }
    // The room the thumb travels in: the track's width less the thumb's.
    int thumbRange() const;

    // Lays the parts out for the box (track, progress, thumb size and height).
    void layoutSkin();
    // Puts the thumb at x inside the box; the fill ends under the thumb's centre.
    void placeThumb(double x);

private:
    slidertrackskin* m_track;
    QWidget* m_progressHolder;
    SkinPicture* m_progress;
    sliderthumbskin* m_thumb;
    int m_top = 0;
    int m_w = 0;
    int m_h = 0;
    int m_trackWidth = 0;
    double m_thumbX = 0;
};
