/*
 * Chooses the three setup texts by comparing the language with four exact locale codes, so a bare
 * "de" gets the English texts, as does an empty string.
 */
#include "SetupTexts.h"

SetupTexts SetupTexts::forLanguage(const QString& language)
{
    if (language == QLatin1String("de_DE"))
        return {QStringLiteral("Zeit bis zur Reaktion: "), QStringLiteral("Keine Aktivität"), QStringLiteral(" Sekunden")};
    if (language == QLatin1String("pt_BR"))
        return {QStringLiteral("Tempo para a intervenção: "), QStringLiteral("Sem atividade"), QStringLiteral(" Segundos")};
    if (language == QLatin1String("fr_FR"))
        return {QStringLiteral("Temps d\u2019attente: "), QStringLiteral("Pas d\u2019activité"), QStringLiteral(" Secondes")};
    if (language == QLatin1String("es_ES"))
        return {QStringLiteral("Tiempo para la intervención: "), QStringLiteral("Sin actividad"), QStringLiteral(" Segundos")};
    // The prefix ends in a space and the suffix begins with one, so a number goes between them as
    // it is: "Time until autom. reaction: " + "5" + " Seconds".
    return {QStringLiteral("Time until autom. reaction: "), QStringLiteral("No activity"), QStringLiteral(" Seconds")};
}
