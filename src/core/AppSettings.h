#pragma once
// Where the application talks to and what it tells the user about itself: built-in values that
// the environment and then the command line can override, so that a build can be pointed at a
// local service.
#include <QString>
#include <QStringList>

class AppSettings {
public:
    AppSettings() = delete;

    static QString origin();       // the web service, e.g. "https://ws.tavrix.example"
    static QString webSite();      // the web site with the terms and the privacy policy
    static QString supportEmail();
    static QString pushAppId();    // the push service's id of this application, a UUID
    static QString closingLine();  // the last part of the version line of the main screen
    static QString caFile();       // an extra trusted certificate file; empty when none
    // The word the mail pages of the web service expect with every request; not a protection.
    static QString mailSecret();

    static inline const QString defaultOrigin = QStringLiteral("https://ws.tavrix.example");
    static inline const QString defaultWebSite = QStringLiteral("https://www.tavrix.example");
    static inline const QString defaultSupportEmail = QStringLiteral("support@tavrix.example");
    static inline const QString defaultPushAppId = QStringLiteral("5f3c9a2e-8b1d-4e7a-9c60-2d4b7e1f0a93");
    static inline const QString defaultMailSecret = QStringLiteral("qmbv");
    static inline const QString defaultClosingLine = QStringLiteral("Tavrix");

    // Reads the environment, then the options of `arguments` (the program name first, as
    // QCoreApplication::arguments() gives them). A bad value keeps the built-in one and says so
    // on stderr by the name of the variable or option, never with the value. Returns the
    // arguments that are none of these options.
    static QStringList load(const QStringList& arguments);

    // Back to the built-in values (tests).
    static void reset();

    // Addresses from outside that the application fetches or builds on: https, or http on a
    // loopback host only, never with credentials. A link may carry a query; a base, to which paths
    // are appended, has neither query nor fragment; an origin has no path either.
    static bool isAcceptableLink(const QString& value);
    // A link that the peer station wrote: http only while the origin is on a loopback host too.
    static bool isAcceptablePeerLink(const QString& value);
    static bool isAcceptableBase(const QString& value);
    static bool isAcceptableOrigin(const QString& value);
    static bool isAcceptableEmail(const QString& value);
    static bool isAcceptableUuid(const QString& value);
    // One line of printable text, short enough for the version label.
    static bool isAcceptableClosingLine(const QString& value);

private:
    struct State;
    static State s;
};
