#pragma once
// The application's own message box: a title, a message and the OK picture; a tap anywhere on
// it closes it.
#include "AlertBase.h"
#include <QString>

class QLabel;

class AlertPopup : public AlertBase {
    Q_OBJECT
public:
    explicit AlertPopup(QWidget* parent = nullptr);

    // Set by the opener right after opening; shown from creation complete on.
    QString ttle_text;
    QString msg_text;

    QLabel* ttle() const { return m_ttle; }
    QLabel* msg() const { return m_msg; }
    QLabel* okPicture() const { return m_ok; }

protected:
    void commitFields() override;
    void creationComplete() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void okTapped();
    void sizeOkPicture();

    QLabel* m_ttle;
    QLabel* m_msg;
    QLabel* m_ok;
};
