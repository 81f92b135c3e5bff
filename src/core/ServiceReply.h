#pragma once
// A web-service reply read as XML. The service answers in XML, but a proxy error page, a cut-off
// body or plain garbage must never stop the client: anything that is not well formed, or that the
// bounds of BoundedXml refuse, reads as an empty element named "data", which has no status and no
// fields.
#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QString>

class ServiceReply {
public:
    static ServiceReply parse(const QByteArray& body);

    QDomElement root() const { return m_doc.documentElement(); }
    // The root's first child element named "data" (null when there is none).
    QDomElement data() const { return root().firstChildElement(QStringLiteral("data")); }
    bool wellFormed() const { return m_wellFormed; }

    // The own text of the first child element `name` of `parent` (BoundedXml::ownText): a null
    // QString when the element is missing, an empty (not null) one when it is present but empty
    // or holds elements.
    static QString childText(const QDomElement& parent, const QString& name);
    static bool hasChild(const QDomElement& parent, const QString& name);

    // How many "activity" elements the reply's data holds; -1 when the reply cannot be read or
    // has no data, so that a caller keeps what it shows instead of showing a wrong zero.
    static int activityCount(const QByteArray& body);

private:
    QDomDocument m_doc;
    bool m_wellFormed = false;
};
