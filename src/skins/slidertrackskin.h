#pragma once
// The slider's track: the clip "sliderpath2" stretched over the whole track from its top left.
#include <QWidget>

class SkinPicture;

class slidertrackskin : public QWidget {
    Q_OBJECT
public:
    explicit slidertrackskin(QWidget* parent = nullptr);
    SkinPicture* picture() const { return m_picture; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    SkinPicture* m_picture;
};
