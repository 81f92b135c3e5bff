#pragma once
// The main screen after a first login step whose reply lists the given pairs.
#include "AccountFixture.h"
#include "account/SetupLicenses.h"
#include "core/HasToUpdate.h"

class MainScreenFixture : public AccountFixture {
protected:
    static constexpr const char* kLogin = "/interfaces/login.xml";

    // A license element; "me" stands for this device's id.
    static QByteArray pair(const char* id, const char* homeDev, const char* homeFree, const char* recDev,
                           const char* recFree)
    {
        auto el = [](const char* name, const char* v) -> QByteArray {
            const QByteArray value = QByteArray(v) == "me" ? GLOB::UID().toUtf8() : QByteArray(v);
            return "<" + QByteArray(name) + ">" + value + "</" + QByteArray(name) + ">";
        };
        return "<license>" + el("id", id) + el("name", id) + el("homestation_devid", homeDev)
               + el("homestation_available", homeFree) + el("receiver_devid", recDev)
               + el("receiver_available", recFree) + "</license>";
    }
    static QByteArray freePair() { return pair("1", "x", "1", "y", "1"); }

    // Past the first use unless a test says otherwise.
    void firstUseDone(bool done = true)
    {
        GLOB::setFirstInstall(done);
        GLOB::setTermsAccepted(done);
        HasToUpdate::setRemindUpdate(!done);
    }
    SetupLicenses* mainScreen(const QByteArray& licenses = freePair())
    {
        GLOB::SER()->firstLogIn(QStringLiteral("rex"), QStringLiteral("pw"), {});
        web().answerNext(QLatin1String(kLogin), loginReply("OK", licenses));
        auto* s = open<SetupLicenses>();
        settle();
        return s;
    }
    QString activeName() { return nav().activeView() ? nav().activeView()->objectName() : QString(); }
    bool busy() const { return GLOB::run.busy != nullptr; }
};
