#pragma once
// The reply of the activity-list request: the activities of the root's first data element, in
// the order the web service gives them.
#include "ActivityRecord.h"
#include <QList>
#include <QString>

class ActivityListResponse {
public:
    QList<ActivityRecord> activities;

    // A reply that is not XML, or has no data element, gives no activities.
    static ActivityListResponse parse(const QString& reply);
};
