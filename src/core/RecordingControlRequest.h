#pragma once
// The recording start or stop that the media server's recorder takes from the web service:
// one query value made of the recording link and the receiver's command.
#include <QString>

class RecordingControlRequest {
public:
    RecordingControlRequest() = delete;

    // The value of `q`: `recordLink` + "!" + `command`, escaped so that the service decodes the
    // same text. The "!", "=", "/" and ":" of the command stay readable, but "&", "#", "+" and
    // "%" are escaped as well: a stream name holding one of them must not add query fields,
    // cut the value off or turn into a blank.
    static QString encodedValue(const QString& recordLink, const QString& command);
};
