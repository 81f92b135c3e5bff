/*
 * Turns the XML reply into records by walking the activity children of the data element and
 * leaving the fields of each to ActivityRecord::fromElement.
 */
#include "ActivityListResponse.h"
#include "core/BoundedXml.h"

ActivityListResponse ActivityListResponse::parse(const QString& reply)
{
    ActivityListResponse response;
    QDomDocument document;
    if (!BoundedXml::parse(reply.toUtf8(), &document))
        return response;
    // A missing data element is null, and so is its first child, so the loop ends at once.
    const QDomElement data = document.documentElement().firstChildElement(QStringLiteral("data"));
    for (QDomElement activity = data.firstChildElement(QStringLiteral("activity")); !activity.isNull();
         activity = activity.nextSiblingElement(QStringLiteral("activity")))
        response.activities.append(ActivityRecord::fromElement(activity));
    return response;
}
