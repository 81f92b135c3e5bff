#pragma once
// The web-service client while a station runs: the paths its requests go to, a logged-in client
// and an activity saved with fixed values.
#include "ServiceFixture.h"
#include "ServiceTestSupport.h"
#include "core/QUEMBOService.h"

const QString kSave = QStringLiteral("/interfaces/saveActivity.xml");
const QString kList = QStringLiteral("/interfaces/myActivities.xml");
const QString kImage = QStringLiteral("/interfaces/saveImage.xml");
const QString kName = QStringLiteral("/interfaces/getNewNameForFile.xml");
const QString kToken = QStringLiteral("/apns/registerNotificationToken.xml");

class QUEMBOServiceStationTest : public ServiceFixture {
protected:
    void loggedIn()
    {
        ser().firstLogIn(QStringLiteral("rex"), QStringLiteral("pw"), {});
        web().answerNext(kLogin, servicetest::okLogin());
    }
    void save(QUEMBOService::TextCompletion completion)
    {
        ser().newActivityIn(QStringLiteral("Noise"), QStringLiteral("loud"), QStringLiteral("ignored"),
                            QStringLiteral("42"), QStringLiteral("bark"), QStringLiteral("s.flv"),
                            QStringLiteral("i.jpg"), std::move(completion), 90);
    }
};
