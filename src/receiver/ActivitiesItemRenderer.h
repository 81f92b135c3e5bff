#pragma once
// One row of the activity list: name and time, an icon that tells a snapshot (its own
// thumbnail), a recorded video and an activity without stored media apart, a decorator on rows
// that open, and a thin rule below.
#include "ActivityRecord.h"
#include "platform/IPictures.h"
#include <QSize>
#include <QWidget>

class QLabel;

class ActivitiesItemRenderer : public QWidget {
    Q_OBJECT
public:
    explicit ActivitiesItemRenderer(QWidget* parent = nullptr);
    ~ActivitiesItemRenderer() override;

    enum class Icon { Default, Video, Stored };

    void setData(const ActivityRecord& record);
    const ActivityRecord& data() const { return m_record; }

    // 100 by 75, larger by a fifth on a tablet or a wider-than-high stage.
    static QSize iconSize();
    static inline const QString defaultIconName = QStringLiteral("activity_icon_default.png");
    static inline const QString videoIconName = QStringLiteral("activity_icon_video.png");
    static inline const QString decoratorName = QStringLiteral("activity_decorator.png");

    Icon icon() const { return m_icon; }
    // The stored picture's address when the icon is the thumbnail; empty otherwise.
    QString iconSource() const { return m_iconSource; }
    bool hasDecorator() const { return m_decoratorShown; }
    QLabel* label() const { return m_label; }
    QLabel* iconLabel() const { return m_iconLabel; }
    QLabel* decorator() const { return m_decorator; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setIconPicture(const QPixmap& picture);

    ActivityRecord m_record;
    QLabel* m_iconLabel;
    QLabel* m_label;
    QLabel* m_decorator;
    Icon m_icon = Icon::Default;
    QString m_iconSource;
    bool m_decoratorShown = false;
    platform::PictureLoadId m_load = 0;
    unsigned m_generation = 0;
};
