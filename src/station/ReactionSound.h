#pragma once
// The numbers that pick the sound played to the pet: 1 to 6 the built-in reaction sounds, 7 the
// owner's own recorded sound, 0 the bark the receiver plays on a new activity.
#include <QString>

class ReactionSound {
public:
    static constexpr int Bark = 0;
    static constexpr int OwnSound = 7;
    static constexpr int BuiltInCount = 6;

    // The embedded sound for a number other than 7; any number out of range gives sound 1.
    static QString resource(int number);
    static QString barkResource() { return QStringLiteral(":/sounds/bark.wav"); }
};
