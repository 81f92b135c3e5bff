#pragma once
// Every XML document from outside goes through here. DOM parsing runs on the event thread and
// holds the whole tree, so a streaming pass first refuses what is too big, too deeply nested or
// carries a document type (entity definitions); only what passes is built as a tree.
#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QString>

class BoundedXml {
public:
    BoundedXml() = delete;

    static constexpr qsizetype kMaxBytes = 2 * 1024 * 1024;
    static constexpr int kMaxDepth = 64;

    // True when `body` is within the bounds and well formed; then `document` holds it.
    static bool parse(const QByteArray& body, QDomDocument* document);
    static bool withinBounds(const QByteArray& body);

    // The text that the element itself holds (its text and CDATA children), cleaned; empty when
    // it holds elements instead, so that nested markup cannot be joined into a value.
    static QString ownText(const QDomElement& element);
    // Without control characters and the marks that turn the direction of text, which would let a
    // value shown or stored look like another.
    static QString cleaned(const QString& text);
};
