#include "BoundedXml.h"
#include <QXmlStreamReader>

bool BoundedXml::withinBounds(const QByteArray& body)
{
    if (body.size() > kMaxBytes)
        return false;
    QXmlStreamReader reader(body);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > kMaxDepth)
                return false;
            break;
        case QXmlStreamReader::EndElement: --depth; break;
        case QXmlStreamReader::DTD: return false;
        default: break;
        }
    }
    return !reader.hasError();
}

bool BoundedXml::parse(const QByteArray& body, QDomDocument* document)
{
    if (!withinBounds(body))
        return false;
    QDomDocument parsed;
    if (!parsed.setContent(body))
        return false;
    *document = parsed;
    return true;
}

QString BoundedXml::ownText(const QDomElement& element)
{
    QString text;
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement())
            return QStringLiteral("");
        if (child.isText()) // CDATA sections are text nodes too
            text += child.toText().data();
    }
    return cleaned(text);
}

QString BoundedXml::cleaned(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool control = c.category() == QChar::Other_Control;
        const bool direction = u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E)
            || (u >= 0x2066 && u <= 0x2069);
        if (!control && !direction)
            out.append(c);
    }
    // Present but empty stays apart from missing.
    return out.isNull() ? QStringLiteral("") : out;
}
