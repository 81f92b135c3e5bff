#pragma once
// One member of a pair's shared object on the desktop runtime, for the RTMP tests: its media
// connection, its object and what both reported.
#include "platform/IMedia.h"
#include <QList>
#include <QPair>
#include <QStringList>
#include <memory>

struct RtmpTestMember {
    struct Options {
        QString argument = QStringLiteral("devkey"); // the one connect argument
        bool join = true;                            // join the object once connected
        QString objectName = QStringLiteral("user_42");
        int linkTimeoutMs = 0;                       // 0: the connection's own
    };
    // Connects and, once connected, joins; waits for each step's first answer.
    static std::unique_ptr<RtmpTestMember> connect(platform::IMedia& media, const QString& url, const Options& options);
    static std::unique_ptr<RtmpTestMember> connect(platform::IMedia& media, const QString& url)
    {
        return connect(media, url, Options{});
    }
    // Writes made just before a close still raise their syncs later: not into a freed member.
    ~RtmpTestMember();

    std::shared_ptr<platform::IMediaConnection> connection;
    std::shared_ptr<platform::IRemoteSharedObject> object; // null until joined
    QStringList codes;
    QList<platform::SlotMap> syncs;
    QList<QPair<QString, QVariantList>> messages;
};
