#pragma once
// A panel skin showing a picture stretched over the whole panel, in a dark brown frame.
#include "PanelSkin.h"
#include <QPixmap>

class NewIntroSkinBmp : public PanelSkin {
    Q_OBJECT
public:
    explicit NewIntroSkinBmp(QWidget* panel);
    static NewIntroSkinBmp* apply(QWidget* panel) { return new NewIntroSkinBmp(panel); }

    // The picture; made at the first layout pass.
    const QPixmap& imgCls() const { return m_picture; }

protected:
    void layoutPass() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    bool m_made = false;
};
