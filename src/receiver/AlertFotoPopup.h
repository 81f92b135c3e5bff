#pragma once
// The snapshot the home station has just taken, with a way to the activities screen and a way
// to close. Only its two rows close it.
#include "platform/IPictures.h"
#include "popups/AlertBase.h"
#include <QString>

class QLabel;
class QPushButton;

class AlertFotoPopup : public AlertBase {
    Q_OBJECT
public:
    explicit AlertFotoPopup(QWidget* parent = nullptr);
    ~AlertFotoPopup() override;

    // The picture's address; set by the opener right after opening, loaded at creation complete.
    QString fotoSource;

    // The address the picture is fetched from: an http or https address unchanged, a relative
    // path as stored media of the web service; null for anything else, which is not loaded.
    static QString pictureAddress(const QString& source);

    QLabel* ttle() const { return m_ttle; }
    QLabel* fotoDisplay() const { return m_fotoDisplay; }
    QPushButton* activitiesRow() const { return m_activitiesRow; }
    QPushButton* closeRow() const { return m_closeRow; }
    // The address being or last loaded; empty when none was taken.
    QString loadedAddress() const { return m_loadedAddress; }

    void activitiesRow_clickHandler();
    void closeRow_clickHandler();

protected:
    void commitFields() override;
    void creationComplete() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void pictureLoaded(const QImage& picture);
    void showPicture();

    QLabel* m_ttle;
    QLabel* m_fotoDisplay;
    QLabel* m_line;
    QPushButton* m_activitiesRow;
    QPushButton* m_closeRow;
    QString m_loadedAddress;
    QImage m_picture;
    platform::PictureLoadId m_load = 0;
};
