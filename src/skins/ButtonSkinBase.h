#pragma once
// What the button skins share: the skin draws one push button in place of the platform's look,
// follows its states ("up", "over", "down", "disabled"), applies the `cornerRadius` style to
// `fill` when it changes, draws the whole skin at half opacity while disabled, and tints all of
// it but the label with a `chromeColor` style set on the button.
#include <QAbstractButton>
#include <QColor>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QString>

class QAbstractButton;
class QPainter;

class ButtonSkinBase : public QObject {
    Q_OBJECT
public:
    ~ButtonSkinBase() override;

    QAbstractButton* button() const { return m_button; }
    QString skinState() const;
    // The skin's opacity: 0.5 while disabled, else 1.
    double skinAlpha() const;
    double fillRadius() const { return m_fillRadius; }
    double fill2Radius() const { return m_fill2Radius; }
    QRectF fillRect() const { return m_fillRect; }
    QRectF fill2Rect() const { return m_fill2Rect; }
    QRectF labelDisplayRect() const { return m_labelRect; }

    // What a layout pass does; it runs before every drawing of the button.
    virtual void layoutPass();

protected:
    ButtonSkinBase(QAbstractButton* button, QSize minimum, double fillRadius, double fill2Radius);

    // The skin's drawing without the label, and the label on top of it.
    virtual void paintSkin(QPainter& p) = 0;
    virtual void paintLabel(QPainter& p) = 0;
    // Step 2 of every layout pass: a changed corner radius style goes to `fill`.
    void applyCornerRadius();

    void setFillRect(const QRectF& r) { m_fillRect = r; }
    void setFill2Rect(const QRectF& r) { m_fill2Rect = r; }
    void setLabelDisplayRect(const QRectF& r) { m_labelRect = r; }
    void drawRounded(QPainter& p, const QRectF& r, double radius, const QColor& fill, const QColor& outline);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paint();

    QPointer<QAbstractButton> m_button;
    double m_fillRadius;
    double m_fill2Radius;
    double m_appliedRadius = 2; // the style's value last applied; 2 before the first pass
    QRectF m_fillRect;
    QRectF m_fill2Rect;
    QRectF m_labelRect;
};
