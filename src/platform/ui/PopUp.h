#pragma once
// The base of every pop-up container opened through PopUpManager. It sizes itself against the
// top-level container (percent or explicit width, height from its content) and carries the
// custom style values that its chrome skin reads.
#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

namespace ui {

class PopUp : public QWidget {
    Q_OBJECT
    // Settable from the style sheet (qproperty-backgroundColor / qproperty-backgroundAlpha).
    Q_PROPERTY(QColor backgroundColor READ sheetBackgroundColor WRITE setSheetBackgroundColor)
    Q_PROPERTY(double backgroundAlpha READ backgroundAlpha WRITE setBackgroundAlpha)
public:
    explicit PopUp(QWidget* parent = nullptr);
    ~PopUp() override;

    bool isOpen() const { return m_open; }
    // Opened on the top-level container.
    bool isOnStage() const;
    bool isCreated() const { return m_created; }

    // Percent of the container; a negative value means none. An explicit width replaces it.
    void setPercentWidth(double percent);
    void setPercentHeight(double percent);
    double percentWidth() const { return m_percentWidth; }
    double percentHeight() const { return m_percentHeight; }
    void setExplicitWidth(int px);

    // The `backgroundColor` style: a value set in code outranks the style sheet's.
    std::optional<QColor> backgroundColor() const;
    void setBackgroundColor(const QColor& color);
    QColor sheetBackgroundColor() const { return m_sheetBackground.value_or(QColor()); }
    void setSheetBackgroundColor(const QColor& color);
    double backgroundAlpha() const { return m_backgroundAlpha; }
    void setBackgroundAlpha(double alpha);

    // Applies the percent or explicit width and the content's height; keeps the position
    // once the pop-up has been placed, else keeps it horizontally centred.
    void updateSize();
    // Moves the pop-up; from then on it keeps its position.
    void placeAt(int x, int y);
    bool isPlaced() const { return m_placed; }
    QSize containerSize() const;

signals:
    void styleChanged();

protected:
    friend class PopUpManager;
    // At the first layout pass after the first opening; never within the opener's turn.
    virtual void creationComplete() {}
    // The manager opened the pop-up (start of the fade-in).
    virtual void popUpOpened() {}
    // The manager closed the pop-up; call `remove` once it may disappear (after a fade-out).
    virtual void popUpClosing(std::function<void()> remove) { remove(); }

    bool event(QEvent* event) override;

private:
    void markCreated();
    void fitToContent();

    bool m_open = false;
    bool m_created = false;
    bool m_creationPending = false;
    bool m_placed = false;
    double m_percentWidth = -1;
    double m_percentHeight = -1;
    int m_explicitWidth = -1;
    std::optional<QColor> m_codeBackground;
    std::optional<QColor> m_sheetBackground;
    double m_backgroundAlpha = 1.0;
};

} // namespace ui
