// Sentences the receiver joins from a bundle text and a value (a time, a count of seconds), read
// whole in each language: the text must leave room for its value and agree with it in number.
#include "ReceiverFixture.h"
#include "platform/sim/SimNativeDialogs.h"

namespace {

struct Sentences {
    const char* preferred; // the system's first preferred language
    const char* firstSecond;
    const char* lastSecond;
    const char* lastActivity;
};
void PrintTo(const Sentences& s, std::ostream* os) { *os << s.preferred; }

class ReceiverSentences : public ReceiverFixture, public ::testing::WithParamInterface<Sentences> {
protected:
    ReceiverSentences()
    {
        // The login view has taken the device's language before any receiver opens.
        sim().device().values().preferredLanguages = {QLatin1String(GetParam().preferred)};
        GLOB::takeDeviceLanguage();
    }
};

TEST_P(ReceiverSentences, TheConnectingDialogCountsTheSecondsFromOneToTwenty)
{
    homeOnline = false;
    open();
    const auto& progress = sim().dialogs().progressDialogs();
    ASSERT_EQ(progress.size(), 1u);
    run(20000);
    const auto& messages = progress.front()->messages;
    ASSERT_EQ(messages.size(), 20);
    EXPECT_EQ(messages.front().toStdString(), GetParam().firstSecond);
    EXPECT_EQ(messages.back().toStdString(), GetParam().lastSecond);
}

TEST_P(ReceiverSentences, TheLastActivityLabelReadsAsASentence)
{
    sim().wallClock().set(QDateTime(QDate(2024, 5, 1), QTime(9, 5, 0)));
    ReceiverStation* v = openOnline();
    peer->write(RED5::NEW_ACTIVITY_COMMAND, QStringLiteral(" - 3"));
    run(50);
    EXPECT_EQ(v->statuslbl->text().toStdString(), GetParam().lastActivity);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ReceiverSentences,
    ::testing::Values(
        Sentences{"en-US", "Waiting for the home station: 1 s", "Waiting for the home station: 20 s",
                  "Last activity: 09:05"},
        Sentences{"de-DE", "Warten auf die Heimstation: 1 s", "Warten auf die Heimstation: 20 s",
                  "Letzte Aktivität: 09:05"},
        Sentences{"fr-FR", "En attente de la station maison : 1 s", "En attente de la station maison : 20 s",
                  "Dernière activité : 09:05"},
        Sentences{"es-ES", "Esperando a la estación de casa: 1 s", "Esperando a la estación de casa: 20 s",
                  "Última actividad: 09:05"},
        Sentences{"pt-BR", "Aguardando a estação de casa: 1 s", "Aguardando a estação de casa: 20 s",
                  "Última atividade: 09:05"}),
    [](const auto& info) { return std::string(info.param.preferred).substr(0, 2); });

} // namespace
