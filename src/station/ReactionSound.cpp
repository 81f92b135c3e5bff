/*
 * Turns a sound number into a resource path; 7 falls back to reaction1.wav.
 */
#include "ReactionSound.h"

QString ReactionSound::resource(int number)
{
    if (number == Bark)
        return barkResource();
    if (number < 1 || number > BuiltInCount)
        number = 1;
    return QStringLiteral(":/sounds/reaction%1.wav").arg(number);
}
