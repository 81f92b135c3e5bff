#pragma once
// The dimmed layer below a modal pop-up: it covers the top-level container and swallows taps,
// and while it is shown no key reaches a widget beneath it.
#include <QWidget>

namespace ui {

class PopUp;

class ModalBlock : public QWidget {
    Q_OBJECT
public:
    explicit ModalBlock(QWidget* container, PopUp* owner);
    PopUp* owner() const { return m_owner; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether `widget` stands above this block: inside its pop-up or one opened later.
    bool isAbove(const QWidget* widget) const;

    PopUp* m_owner;
};

} // namespace ui
