#pragma once
// Explains, once after the first install, why the application needs the camera, the microphone
// and the gallery; closing it by its close row starts the system's permission requests.
#include "AlertBase.h"

class QLabel;

class AlertPermissions : public AlertBase {
    Q_OBJECT
public:
    explicit AlertPermissions(QWidget* parent = nullptr);

    // Delay between the close and the first permission request, so that the system's dialog
    // does not open over the closing pop-up.
    static constexpr int permissionDelayMs = 100;

    QLabel* ttle() const { return m_ttle; }
    QWidget* cam() const { return m_cam; }
    QWidget* mic() const { return m_mic; }
    QWidget* img() const { return m_img; }
    QLabel* closeRow() const { return m_close; }

    void closeRow_clickHandler();

protected:
    void creationComplete() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* makeRow(const QString& name, const QString& picture, const QString& text);
    void sizeRowPictures(int side);

    QLabel* m_ttle;
    QWidget* m_cam;
    QWidget* m_mic;
    QWidget* m_img;
    QLabel* m_close;
    QList<std::pair<QLabel*, QString>> m_rowPictures;
    bool m_closing = false;
};
