#include "RecoverPasswordResponse.h"
#include "core/ServiceReply.h"

RecoverPasswordResponse RecoverPasswordResponse::parse(const QByteArray& body)
{
    const ServiceReply reply = ServiceReply::parse(body);
    const QDomElement data = reply.data();
    RecoverPasswordResponse r;
    r.status = ServiceReply::childText(data, QStringLiteral("status"));
    r.uid = ServiceReply::childText(data, QStringLiteral("uid"));
    return r;
}
