#include "InitResponse.h"
#include "ServiceReply.h"

InitResponse InitResponse::parse(const QByteArray& body)
{
    InitResponse r;
    const ServiceReply reply = ServiceReply::parse(body);
    if (ServiceReply::hasChild(reply.root(), QStringLiteral("red_url")))
        r.red_url = ServiceReply::childText(reply.root(), QStringLiteral("red_url"));
    return r;
}
