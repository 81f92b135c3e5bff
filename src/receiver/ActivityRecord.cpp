/*
 * Reads one activity element into a plain record: texts from direct children, the medium from the
 * first item of the first storage, the rotation from any depth. A missing part leaves its field at
 * the default, so an incomplete element still gives a record.
 */
#include "ActivityRecord.h"
#include "core/BoundedXml.h"
#include <QDomElement>
#include <QDomNodeList>
#include <cmath>

namespace {
QString firstChildText(const QDomElement& parent, const QString& name)
{
    const QDomElement child = parent.firstChildElement(name);
    return child.isNull() ? QString() : BoundedXml::ownText(child);
}
}

ActivityRecord ActivityRecord::fromElement(const QDomElement& activity)
{
    ActivityRecord r;
    r.name = firstChildText(activity, QStringLiteral("name"));
    r.time = firstChildText(activity, QStringLiteral("time"));
    r.description = firstChildText(activity, QStringLiteral("description"));

    const QDomElement storage = activity.firstChildElement(QStringLiteral("storage"));
    r.hasStorage = !storage.isNull();
    if (r.hasStorage) {
        // Counts each item although only the first is read below: three items give itemCount 3 and
        // the path of the first.
        for (QDomElement item = storage.firstChildElement(QStringLiteral("item")); !item.isNull();
             item = item.nextSiblingElement(QStringLiteral("item")))
            ++r.itemCount;
        const QDomElement first = storage.firstChildElement(QStringLiteral("item"));
        if (!first.isNull()) {
            r.content = firstChildText(first, QStringLiteral("content"));
            r.path = firstChildText(first, QStringLiteral("path"));
            r.securelink = firstChildText(first, QStringLiteral("securelink"));
        }
    }

    const QDomNodeList rotations = activity.elementsByTagName(QStringLiteral("rotation"));
    if (!rotations.isEmpty()) {
        bool ok = false;
        const double value = BoundedXml::ownText(rotations.at(0).toElement()).trimmed().toDouble(&ok);
        if (ok && std::isfinite(value))
            r.rotation = value;
    }
    return r;
}
