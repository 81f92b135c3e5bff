/*
 * Reduces a variant to null, bool, double, text or a text list, and builds the comparisons and
 * coercions on that reduced form. The other functions normalise their arguments first, so an int 1
 * and a double 1.0 take the same branch and the switches need no integer cases.
 */
#include "MediaValue.h"
#include <cmath>

namespace platform {

MediaValue normaliseMediaValue(const MediaValue& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        const double d = v.toDouble();
        // The comparison holds for -0.0 too, so both zeros leave as +0; NaN fails it and passes
        // through.
        return d == 0.0 ? 0.0 : d;
    }
    case QMetaType::QString:
        return v.toString();
    case QMetaType::QStringList:
        return v.toStringList();
    case QMetaType::QVariantList: {
        QStringList texts;
        for (const auto& item : v.toList())
            texts << item.toString();
        return texts;
    }
    default:
        return {};
    }
}

bool sameMediaValue(const MediaValue& a, const MediaValue& b)
{
    const MediaValue x = normaliseMediaValue(a), y = normaliseMediaValue(b);
    // Null equals only null, so null against 0 counts as a change.
    if (!x.isValid() || !y.isValid())
        return x.isValid() == y.isValid();
    // Types are not coerced here: true and 1.0 differ, although looseEqualsTrue accepts both.
    if (x.typeId() != y.typeId())
        return false;
    if (x.typeId() == QMetaType::Double) {
        const double p = x.toDouble(), q = y.toDouble();
        // NaN is unequal to itself, so without the second test writing NaN over NaN would count as
        // a change.
        return p == q || (std::isnan(p) && std::isnan(q));
    }
    return x == y;
}

bool looseEqualsTrue(const MediaValue& v)
{
    const MediaValue n = normaliseMediaValue(v);
    switch (n.typeId()) {
    case QMetaType::Bool: return n.toBool();
    case QMetaType::Double: return n.toDouble() == 1.0;
    // The text is compared, not parsed: " 1 " matches, "1.0" and "true" do not.
    case QMetaType::QString: return n.toString().trimmed() == QLatin1String("1");
    case QMetaType::QStringList: {
        const auto l = n.toStringList();
        return l.size() == 1 && l.first().trimmed() == QLatin1String("1");
    }
    default: return false;
    }
}

bool looseEqualsFalse(const MediaValue& v)
{
    const MediaValue n = normaliseMediaValue(v);
    switch (n.typeId()) {
    case QMetaType::Bool: return !n.toBool();
    case QMetaType::Double: return n.toDouble() == 0.0;
    case QMetaType::QString: {
        const QString t = n.toString().trimmed();
        return t.isEmpty() || t == QLatin1String("0");
    }
    case QMetaType::QStringList: {
        const auto l = n.toStringList();
        if (l.isEmpty())
            return true;
        // The empty list has already returned, so first() has an element to read.
        const QString t = l.first().trimmed();
        return l.size() == 1 && (t.isEmpty() || t == QLatin1String("0"));
    }
    // Null ends here and in the default of looseEqualsTrue, so it loosely equals neither true nor
    // false.
    default: return false;
    }
}

bool asBoolean(const MediaValue& v)
{
    const MediaValue n = normaliseMediaValue(v);
    switch (n.typeId()) {
    case QMetaType::Bool: return n.toBool();
    case QMetaType::Double: {
        const double d = n.toDouble();
        return d != 0.0 && !std::isnan(d);
    }
    case QMetaType::QString: return !n.toString().isEmpty();
    // Even an empty list is true here, while looseEqualsFalse accepts it as well; the two are not
    // opposites.
    case QMetaType::QStringList: return true;
    default: return false;
    }
}

bool holdsValue(const MediaValue& v)
{
    return normaliseMediaValue(v).isValid();
}

} // namespace platform
