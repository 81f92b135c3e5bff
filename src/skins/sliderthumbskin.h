#pragma once
// The slider's thumb: the clip "sliderthumb", the same in its normal and its pressed look,
// stretched to whatever size the slider's skin gives the thumb. No background.
#include <QWidget>

class SkinPicture;

class sliderthumbskin : public QWidget {
    Q_OBJECT
public:
    static constexpr int pictureSize = 22;

    explicit sliderthumbskin(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {pictureSize, pictureSize}; }
    SkinPicture* picture() const { return m_picture; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    SkinPicture* m_picture;
};
