#pragma once
// What the web-service client tests share: reply documents and the requests' variables.
#include "platform/sim/SimWebRequests.h"
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <initializer_list>

namespace servicetest {

using Fields = std::initializer_list<QPair<const char*, const char*>>;

// <answer><data><name>value</name>...</data></answer>, with `extra` inside data.
inline QByteArray dataReply(Fields fields, const QByteArray& extra = {})
{
    QByteArray xml = "<answer><data>";
    for (const auto& f : fields)
        xml += "<" + QByteArray(f.first) + ">" + QByteArray(f.second) + "</" + QByteArray(f.first) + ">";
    return xml + extra + "</data></answer>";
}

// A successful first login step of user "77" with one pair.
inline QByteArray okLogin(Fields more = {})
{
    QByteArray extra;
    for (const auto& f : more)
        extra += "<" + QByteArray(f.first) + ">" + QByteArray(f.second) + "</" + QByteArray(f.first) + ">";
    return dataReply({{"status", "OK"}, {"uid", "77"}, {"devkey", "k-123"}, {"devid", "d-9"},
                      {"geoip", "DE"}, {"username", "rex"}, {"phonetype", "pt-1"}, {"email", "rex@example.org"}},
                     extra);
}

// `inner` inside `depth` nested elements.
inline QByteArray nested(int depth, const QByteArray& inner = "x")
{
    return QByteArray("<a>").repeated(depth) + inner + QByteArray("</a>").repeated(depth);
}

inline QString form(const platform::SimWebRequests::Request* r, const QString& name)
{
    return r ? r->form(name).value_or(QStringLiteral("<absent>")) : QStringLiteral("<no request>");
}

} // namespace servicetest
