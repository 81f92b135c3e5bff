#pragma once
// Values carried by the media server: shared-object slots, broadcast arguments, call arguments.
// null is an invalid QVariant; the others are bool, double, QString and QStringList.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace platform {

using MediaValue = QVariant;
using SlotMap = QVariantMap;

// Normalises a value for a slot: ints become doubles, -0 becomes 0, anything else unknown
// becomes null.
MediaValue normaliseMediaValue(const MediaValue& v);
// Equality for "a write that leaves the value unchanged": deep, NaN equals NaN, -0 equals 0.
bool sameMediaValue(const MediaValue& a, const MediaValue& b);

// The three coercions the readers of slots use.
bool looseEqualsTrue(const MediaValue& v); // true, 1, "1", ["1"]
bool looseEqualsFalse(const MediaValue& v); // false, 0, "0", "", [], ["0"], [""]
bool asBoolean(const MediaValue& v);       // non-empty text is true, NaN and 0 false
bool holdsValue(const MediaValue& v);      // present and not null

} // namespace platform
