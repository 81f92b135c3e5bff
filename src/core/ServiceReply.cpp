/*
 * Turns a reply body into a document that can be queried, where null elements and null strings
 * stand for whatever is absent, so callers can chain lookups.
 */
#include "ServiceReply.h"
#include "BoundedXml.h"

ServiceReply ServiceReply::parse(const QByteArray& body)
{
    ServiceReply reply;
    // A document without a root element fails too, so an empty body also lands in the fallback.
    if (BoundedXml::parse(body, &reply.m_doc)) {
        reply.m_wellFormed = true;
    } else {
        reply.m_doc = QDomDocument();
        // This "data" is the root itself, while data() looks among the root's children, so data()
        // is null for an unreadable reply.
        reply.m_doc.appendChild(reply.m_doc.createElement(QStringLiteral("data")));
    }
    return reply;
}

QString ServiceReply::childText(const QDomElement& parent, const QString& name)
{
    if (parent.isNull())
        return QString();
    const QDomElement e = parent.firstChildElement(name);
    if (e.isNull())
        return QString();
    return BoundedXml::ownText(e);
}

bool ServiceReply::hasChild(const QDomElement& parent, const QString& name)
{
    return !parent.isNull() && !parent.firstChildElement(name).isNull();
}

int ServiceReply::activityCount(const QByteArray& body)
{
    const ServiceReply parsed = parse(body);
    if (!parsed.wellFormed())
        return -1;
    const QDomElement data = parsed.data();
    if (data.isNull())
        return -1;
    int count = 0;
    // Only direct children count: two activity elements beside one of another name give 2, and a
    // data element without them gives 0.
    for (QDomElement a = data.firstChildElement(QStringLiteral("activity")); !a.isNull();
         a = a.nextSiblingElement(QStringLiteral("activity")))
        ++count;
    return count;
}
