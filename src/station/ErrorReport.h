#pragma once
// A failure as the clipboard carries it for a support request: its stack, message, code and
// name, in that order, each only where the failure gave one. Nothing is made up to fill a gap,
// and it holds the failure's own text only, never an address or a key.
#include <QString>
#include <exception>
#include <optional>

struct ErrorReport {
    QString stack;
    QString message;
    std::optional<int> code;
    QString name;

    static ErrorReport withMessage(const QString& message);
    // The exception's own text; a system error also gives its code, and every exception its type.
    static ErrorReport of(const std::exception& e);

    QString text() const;
    // Clears the clipboard, then gives it this one text.
    void putOnClipboard() const;
};
