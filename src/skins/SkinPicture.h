#pragma once
// An embedded picture drawn into its widget's box: stretched, scaled to cover (cropped), or
// scaled to fit (centred). The skins' clips are pictures too: some hide their artwork, the
// selection band lets taps through to what lies beneath. A picture is decoded when it is first
// shown or asked for, so that one kept hidden (the other orientation's background) costs nothing.
#include <QPixmap>
#include <QString>
#include <QWidget>

class SkinPicture : public QWidget {
    Q_OBJECT
public:
    enum class Fill { Stretch, Cover, Fit };

    explicit SkinPicture(const QString& pictureName, Fill fill = Fill::Stretch, QWidget* parent = nullptr);

    // The clip of that name with what its first frame does: "selection2" stops taking taps,
    // "selection" and "selection_shadow" hide their artwork.
    static SkinPicture* clip(const QString& clipName, QWidget* parent = nullptr);

    QString pictureName() const { return m_name; }
    void setPictureName(const QString& pictureName);
    const QPixmap& pixmap() const;
    Fill fill() const { return m_fill; }
    bool artworkVisible() const { return m_artworkVisible; }
    void setArtworkVisible(bool visible);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString m_name;
    mutable QPixmap m_pixmap;
    mutable bool m_decoded = false;
    Fill m_fill;
    bool m_artworkVisible = true;
};
