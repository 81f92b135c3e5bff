#pragma once
// The turning dots of a spinner-style progress dialog: they say "busy" and nothing more.
#include <QTimer>
#include <QWidget>

namespace platform {

class DesktopSpinner : public QWidget {
    Q_OBJECT
public:
    explicit DesktopSpinner(QWidget* parent = nullptr);

    static constexpr int kDots = 12;
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer m_turn;
    int m_step = 0;
};

} // namespace platform
