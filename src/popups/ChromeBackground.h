#pragma once
// The background rectangle of a pop-up's chrome: the fill `bgFill` and, where the skin has one,
// the outline `bgStroke`.
#include <QColor>
#include <QWidget>
#include <optional>

class ChromeBackground : public QWidget {
    Q_OBJECT
public:
    explicit ChromeBackground(QWidget* parent = nullptr);

    QColor fillColor() const { return m_fill; }
    double fillAlpha() const { return m_fillAlpha; }
    void setFill(const QColor& color, double alpha);
    // No outline when unset.
    std::optional<QColor> strokeColor() const { return m_stroke; }
    void setStroke(const std::optional<QColor>& color, double width);
    void setCornerRadius(double radius);
    double cornerRadius() const { return m_radius; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill = Qt::white;
    double m_fillAlpha = 1.0;
    std::optional<QColor> m_stroke;
    double m_strokeWidth = 1.0;
    double m_radius = 0;
};
