#pragma once
// The turning dots that tell the user the application is busy, moved on the runtime's frames
// while they are visible.
#include <QWidget>
#include <cstdint>

class BusySpinner : public QWidget {
    Q_OBJECT
public:
    explicit BusySpinner(QWidget* parent = nullptr);
    ~BusySpinner() override;

    int step() const { return m_step; }
    static constexpr int kDots = 12;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void stop();

    int m_step = 0;
    std::uint64_t m_frameListener = 0;
};
