#include "StationFixture.h"

namespace {

using Message = platform::SimMediaServer::Message;

class Presence : public StationFixture {
protected:
    bool peerAnswers = true;

    // The peer plays the other role: it answers the question asked of that role.
    void peerIsReceiver()
    {
        peer->onMessage = [this](const QString& handler, const QVariantList& args) {
            if (peerAnswers && handler == QLatin1String("isReceiverOn") && args.value(0) != QVariant(kPeerId))
                peer->broadcast(QStringLiteral("get_message"), {kPeerId, QStringLiteral("receiver")});
        };
    }
    // This device as the home station, its receiver on the object, nothing connected yet.
    void homeStationWithReceiver()
    {
        GLOB::setIsPublisher(true);
        joinPeer();
        peerIsReceiver();
    }
    void peerIsHomeStation()
    {
        peer->onMessage = [this](const QString& handler, const QVariantList& args) {
            if (peerAnswers && handler == QLatin1String("isPublisherOn") && args.value(0) != QVariant(kPeerId))
                peer->broadcast(QStringLiteral("get_message"), {kPeerId, QStringLiteral("publisher")});
        };
    }
    QList<Message> sentBy(int connection, const QString& handler)
    {
        QList<Message> out;
        for (const auto& m : server().messages(kObject))
            if (m.connection == connection && m.handler == handler)
                out << m;
        return out;
    }
};

TEST_F(Presence, HomeStationSeesTheReceiverAtTheFirstCheckFourSecondsAfterSetUp)
{
    homeStationWithReceiver();
    connectRed5();
    sim().advance(3999);
    EXPECT_FALSE(RED5::isReceiverOnline);
    sim().advance(1);
    EXPECT_TRUE(RED5::isReceiverOnline);
    EXPECT_FALSE(RED5::isPublisherOnline);
}

TEST_F(Presence, ThePeerCountsOfflineAtTheFirstCheckAfterItsLastAnswer)
{
    GLOB::setIsPublisher(false);
    joinPeer();
    peerIsHomeStation();
    connectRed5();
    sim().advance(4000);
    ASSERT_TRUE(RED5::isPublisherOnline);

    // the peer answers the question at 6000 ms, then goes away before the one at 9000 ms
    sim().advance(2500); // 6500
    peerAnswers = false;
    sim().advance(2499); // 8999: the check of the 6000 ms question said online
    EXPECT_TRUE(RED5::isPublisherOnline);
    sim().advance(1001); // 10000: the check of the 9000 ms question
    EXPECT_FALSE(RED5::isPublisherOnline);
}

TEST_F(Presence, ADeviceNeverAnswersItselfNorCountsItsOwnAnswer)
{
    // the home station alone with a peer that says nothing: only its own broadcasts go round
    GLOB::setIsPublisher(true);
    joinPeer();
    connectRed5();
    sim().advance(10000);
    EXPECT_FALSE(RED5::isReceiverOnline);
    for (const auto& m : server().messages(kObject)) {
        EXPECT_EQ(m.handler, QStringLiteral("isReceiverOn"));
        EXPECT_EQ(m.args.value(0), QVariant(GLOB::UID()));
    }
    EXPECT_EQ(server().messages(kObject).size(), 3); // at 3000, 6000 and 9000 ms

    // its own answer word in a message with its own id does not count either
    peer->broadcast(QStringLiteral("get_message"), {GLOB::UID(), QStringLiteral("receiver")});
    sim().advance(3000); // question at 12000; the check at 13000 sees nothing new
    sim().advance(1000);
    EXPECT_FALSE(RED5::isReceiverOnline);
}

TEST_F(Presence, EachStationAnswersOnlyTheQuestionForItsRole)
{
    struct Row {
        bool homeStation;
        const char* question;
        const char* answerRole; // nullptr: no answer
    };
    const Row rows[] = {
        {true, "isPublisherOn", "publisher"},
        {true, "isReceiverOn", nullptr},
        {false, "isReceiverOn", "receiver"},
        {false, "isPublisherOn", nullptr},
    };
    joinPeer();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.question);
        GLOB::setIsPublisher(row.homeStation);
        RED5::closeRed5();
        connectRed5();
        const int before = peer->messages().size();
        peer->broadcast(QString::fromLatin1(row.question), {kPeerId});
        settle();
        QList<platform::SimPeerStation::Message> got = peer->messages().mid(before);
        got.removeIf([](const auto& m) { return m.handler != QLatin1String("get_message"); });
        if (!row.answerRole) {
            EXPECT_TRUE(got.isEmpty());
            continue;
        }
        ASSERT_EQ(got.size(), 1);
        EXPECT_EQ(got[0].args, (QVariantList{GLOB::UID(), QString::fromLatin1(row.answerRole)}));
    }
}

TEST_F(Presence, LosingTheConnectionMakesThePeerOfflineAtOnce)
{
    homeStationWithReceiver();
    connectRed5();
    sim().advance(4000);
    ASSERT_TRUE(RED5::isReceiverOnline);
    sim().advance(2500); // a question at 6000 ms is waiting for its check at 7000 ms
    server().drop(server().connections().last()); // this device connected after the peer
    settle();
    EXPECT_FALSE(RED5::isReceiverOnline);
    sim().advance(5000);
    EXPECT_FALSE(RED5::isReceiverOnline);
}

TEST_F(Presence, CloseStopsThePingAndTheFlagsKeepTheirValue)
{
    homeStationWithReceiver();
    connectRed5();
    sim().advance(4000);
    ASSERT_TRUE(RED5::isReceiverOnline);
    peerAnswers = false;
    sim().advance(2500); // question at 6000 ms pending; no answer will come
    RED5::closeRed5();
    const int sent = server().messages(kObject).size();
    sim().advance(10000);
    EXPECT_TRUE(RED5::isReceiverOnline); // the pending check was cancelled with the ping
    EXPECT_EQ(server().messages(kObject).size(), sent);
}

TEST_F(Presence, AnAnswerSlowerThanTheCheckNeverCounts)
{
    homeStationWithReceiver();
    server().setLatency(300); // four hops from question to answer: 1200 ms
    connectRed5();
    sim().advance(20000);
    EXPECT_FALSE(RED5::isReceiverOnline);
    EXPECT_FALSE(sentBy(server().connections().first(), QStringLiteral("get_message")).isEmpty());
}

} // namespace
