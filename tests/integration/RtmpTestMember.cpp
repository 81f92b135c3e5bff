/*
 * Connects one client to a media server and, if asked, joins a shared object, while signal
 * handlers record status codes, syncs and client calls in the member. These handlers hold a raw
 * pointer to the member, so the destructor detaches them before the lists go away.
 */
#include "RtmpTestMember.h"
#include "TestRtmpServerProcess.h"
#include "platform/rtmp/RtmpConnection.h"
#include <gtest/gtest.h>

using namespace platform;

std::unique_ptr<RtmpTestMember> RtmpTestMember::connect(IMedia& media, const QString& url, const Options& options)
{
    auto m = std::make_unique<RtmpTestMember>();
    m->connection = media.createConnection();
    if (options.linkTimeoutMs > 0)
        if (auto* rtmp = dynamic_cast<rtmp::RtmpConnection*>(m->connection.get()))
            rtmp->setLinkTimeout(options.linkTimeoutMs);
    // Attached before connecting, so that the first status is not missed. The pointer stays valid
    // when the unique_ptr is returned, as the member itself does not move.
    m->connection->status.connect([p = m.get()](const MediaStatus& s) { p->codes << s.code; });
    m->connection->setClientHandler([](const QString&, const QVariantList&) { return MediaValue(); });
    m->connection->connect(url, {options.argument});
    EXPECT_TRUE(TestRtmpServerProcess::waitFor([&] { return !m->codes.isEmpty(); }, 10000));
    // After a time-out the list is empty and value(0) gives an empty string, so that case returns
    // here too, with a null object.
    if (!options.join || m->codes.value(0) != QLatin1String("NetConnection.Connect.Success"))
        return m;
    m->object = media.sharedObject(options.objectName, url, true);
    m->object->sync.connect([p = m.get()](const SlotMap& all) { p->syncs << all; });
    m->object->setClientHandler([p = m.get()](const QString& h, const QVariantList& a) { p->messages.append({h, a}); });
    QString error;
    EXPECT_TRUE(m->object->connect(*m->connection, &error)) << error.toStdString();
    EXPECT_TRUE(TestRtmpServerProcess::waitFor([&] { return !m->syncs.isEmpty(); }));
    return m;
}

RtmpTestMember::~RtmpTestMember()
{
    if (object) {
        object->sync.disconnectAll();
        object->setClientHandler(nullptr);
    }
    if (connection)
        connection->status.disconnectAll();
}
