#pragma once
// The frame of a callout: a white rounded body with an arrow towards the button that opened it,
// outlined in orange. The callout's content goes into `contentGroup()`, which keeps clear of
// the arrow and the outline.
#include <QWidget>

class CallSkin : public QWidget {
    Q_OBJECT
public:
    static constexpr int arrowWidth = 35;
    static constexpr int arrowHeight = 35;
    static constexpr int frameThickness = 0;
    static constexpr bool dropShadowVisible = false;
    static constexpr double contentCornerRadius = 20;
    static constexpr double backgroundCornerRadius = 20;
    static constexpr int borderThickness = 3;
    static constexpr bool useBackgroundGradient = false;
    static QColor borderColor();

    explicit CallSkin(QWidget* parent = nullptr);

    QWidget* contentGroup() const { return m_content; }
    // The side the arrow stands on: Qt::TopEdge for a callout below its button.
    Qt::Edge arrowDirection() const { return m_arrowEdge; }
    void setArrowDirection(Qt::Edge edge);
    // Where along its side the arrow's tip points, in the skin's coordinates; centred when unset.
    void setArrowPosition(int position);
    // The body and arrow as one outline.
    QPainterPath outline() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF bodyRect() const;
    void layoutContent();

    QWidget* m_content;
    Qt::Edge m_arrowEdge = Qt::TopEdge;
    int m_arrowPosition = -1;
};
