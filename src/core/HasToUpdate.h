#pragma once
// Offers a newer build of the application, at most once per run: it fetches the service's note
// on the newest builds, compares the version of this build and offers the store page.
#include <QByteArray>
#include <QString>

class HasToUpdate {
public:
    HasToUpdate() = delete;

    // Whether the offer may still come in this run; every start sets it again.
    static bool remindUpdate();
    static void setRemindUpdate(bool v);

    // Texts of the offer, filled by the main screen each time it is made.
    static inline QString updateNowText01; // title
    static inline QString updateNowText02; // before the offered version
    static inline QString updateNowText03; // the option that opens the store page
    static inline QString updateNowText04; // the option that declines
    static inline QString updateNowText05; // filled, not shown
    static inline QString updateNowText06; // before the installed version

    // Fetches the document and offers the update when it applies to this build.
    static void checkUserVersion();

    // The store page opens in the store's own application through this scheme.
    static inline const QString storeScheme = QStringLiteral("market");

    // Drops a fetch or an offer under way and empties the texts (tests).
    static void reset();

private:
    struct State;
    static State s;

    static void documentArrived(const QByteArray& body);
    static void offerClosed(int index);
    static bool mayOpen(const QString& address);
};
