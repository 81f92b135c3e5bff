#pragma once
// The form test of an e-mail address before the registration asks the web service about it.
// Deliberately plain: one "@", a local part of the usual characters, a domain with a dot.
#include <QString>

class EmailSyntaxCheck {
public:
    EmailSyntaxCheck() = delete;

    // The description of the first fault found, in the bundle's language; null when none.
    static QString firstFault(const QString& address);
};
