#pragma once
// The setup view's texts that the live test and the seconds counter show, by language (any
// language but the four named ones counts as English).
#include <QString>

struct SetupTexts {
    QString countdownPrefix;
    QString noActivity;
    QString secondsSuffix;

    static SetupTexts forLanguage(const QString& language);
    static QString activityRegistered() { return QStringLiteral("Activity registered"); }
};
