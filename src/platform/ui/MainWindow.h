#pragma once
// The application's top-level container: the navigator, and above it the pop-ups with their
// modal blocks. It keeps the size of the platform stage.
#include <QWidget>
#include <cstdint>

namespace ui {

class Navigator;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The most recently made window that still exists, else nullptr.
    static MainWindow* instance();

    Navigator* navigator() const { return m_navigator; }

    // Takes the stage's current size (done at construction and on every stage resize).
    void followStage();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Navigator* m_navigator = nullptr;
    std::uint64_t m_stageListener = 0;
};

} // namespace ui
