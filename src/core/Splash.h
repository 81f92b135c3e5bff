#pragma once
// The picture that covers the screen while the application starts: the portrait or the
// landscape picture by the stage's orientation at launch, filling the screen with its
// proportions kept and the overflow cut off. The picture is decoded when it is first painted: a
// start that completes before the window's first paint never needs it.
#include <QPixmap>
#include <QWidget>

class Splash : public QWidget {
    Q_OBJECT
public:
    explicit Splash(QWidget* parent = nullptr);

    bool isLandscape() const { return m_landscape; }
    const QPixmap& picture() const;

    // The part of the picture that shows in a widget of `size`, in picture coordinates.
    static QRect visiblePart(const QSize& picture, const QSize& size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_landscape = false;
    mutable QPixmap m_picture;
    mutable bool m_decoded = false;
};
