#pragma once
// One activity of the list reply: its name and time, and the first stored medium of its first
// storage, which is the one shown and opened.
#include <QString>

class QDomElement;

class ActivityRecord {
public:
    QString name;
    QString time;
    QString description;
    bool hasStorage = false; // the activity carries a storage element
    int itemCount = 0;       // items of the first storage
    // Of the first item; empty when there is none.
    QString content;
    QString path;
    QString securelink;
    // The first rotation anywhere below the activity; 0 when there is none.
    double rotation = 0;

    bool hasItem() const { return itemCount > 0; }
    // Played as a recorded video: the kind names video anywhere.
    bool isVideo() const { return content.contains(QLatin1String("video")); }
    // Drawn with the video icon: the kind begins with video.
    bool beginsWithVideo() const { return content.startsWith(QLatin1String("video")); }

    static ActivityRecord fromElement(const QDomElement& activity);
};
