#pragma once
// The dimmed layer below a modal pop-up: it covers the top-level container and swallows taps.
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

private:
    PopUp* m_owner;
};

} // namespace ui
