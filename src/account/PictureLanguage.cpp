#include "PictureLanguage.h"
#include <QList>
#include <QWidget>

namespace {
const char* const kProperty = "pictureLanguage";
}

QString PictureLanguage::of(const QString& language)
{
    if (language == QLatin1String("de_DE"))
        return QStringLiteral("de");
    if (language == QLatin1String("fr_FR"))
        return QStringLiteral("fr");
    if (language == QLatin1String("pt_BR"))
        return QStringLiteral("pt");
    if (language == QLatin1String("es_ES"))
        return QStringLiteral("es");
    return QStringLiteral("en");
}

void PictureLanguage::mark(QWidget* control, const QString& shortName)
{
    control->setProperty(kProperty, shortName);
}

void PictureLanguage::showOnly(const QList<QWidget*>& controls, const QString& language)
{
    const QString chosen = of(language);
    for (QWidget* control : controls)
        control->setVisible(control->property(kProperty).toString() == chosen);
}
