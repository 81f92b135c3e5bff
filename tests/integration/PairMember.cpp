/*
 * Joins a shared object in two waits of up to eight seconds: first for the connection's status,
 * then for the first sync. From then on broadcasts go to the message list and the optional
 * callback.
 */
#include "PairMember.h"
#include "support/WaitUntil.h"

using namespace platform;

bool PairMember::join(const QString& url, const QString& objectName)
{
    connection = media.createConnection();
    QStringList codes;
    connection->status.connect([&codes](const MediaStatus& s) { codes << s.code; });
    connection->setClientHandler([](const QString&, const QVariantList&) { return MediaValue(); });
    connection->connect(url, {QStringLiteral("peer-key")});
    const bool up = waitUntil([&] { return !codes.isEmpty(); }, 8000)
                    && codes.first() == QLatin1String("NetConnection.Connect.Success");
    // The slot refers to the local list, so it must go before join() returns.
    connection->status.disconnectAll();
    if (!up)
        return false;
    object = media.sharedObject(objectName, url, true);
    bool synced = false;
    object->sync.connect([&synced](const SlotMap&) { synced = true; });
    object->setClientHandler([this](const QString& handler, const QVariantList& args) {
        messages.append({handler, args});
        if (heard)
            heard(handler, args);
    });
    if (!object->connect(*connection))
        return false;
    const bool ok = waitUntil([&] { return synced; }, 8000);
    object->sync.disconnectAll();
    return ok;
}

void PairMember::close()
{
    // The handler captures this member, so it is cleared before the connection closes.
    if (object)
        object->setClientHandler({});
    if (connection)
        connection->close();
    connection.reset();
}
