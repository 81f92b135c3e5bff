#pragma once
// The init document: the media-server URL the application uses until a login names another.
#include <QByteArray>
#include <QString>
#include <optional>

class InitResponse {
public:
    static InitResponse parse(const QByteArray& body);

    // Set only when the document holds the element, even an empty one.
    std::optional<QString> red_url;
};
