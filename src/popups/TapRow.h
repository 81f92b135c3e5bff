#pragma once
// A label that takes taps: its press is taken, so that the release comes back to it, and a
// release inside it runs the tap. Whether the release then also reaches the pop-up under the
// label is the pop-up's choice.
#include <QObject>
#include <functional>

class QWidget;

class TapRow : public QObject {
public:
    enum class Release { StopsHere, GoesOn };

    // The filter lives as long as the row.
    static void make(QWidget* row, std::function<void()> tapped, Release release);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TapRow(QWidget* row, std::function<void()> tapped, Release release);

    QWidget* m_row;
    std::function<void()> m_tapped;
    Release m_release;
};
