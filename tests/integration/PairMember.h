#pragma once
// A member of a pair's shared object on our own RTMP client, as the pair's other device would be,
// for tests that watch a station from outside: it joins, sends and hears the broadcasts.
#include "platform/desktop/DesktopMedia.h"
#include "platform/sim/SimSoundOutput.h"
#include <QList>
#include <QPair>
#include <functional>
#include <memory>

class PairMember {
public:
    explicit PairMember(platform::IScheduler* scheduler) : media(scheduler, &sound) {}
    ~PairMember() { close(); }

    // Connects to `url` and joins `objectName`; true once the join's first sync came.
    bool join(const QString& url, const QString& objectName);
    void close();

    // Every broadcast heard, in order; `heard` also sees each as it comes.
    QList<QPair<QString, QVariantList>> messages;
    std::function<void(const QString& handler, const QVariantList& args)> heard;

    platform::SimSoundOutput sound;
    platform::DesktopMedia media;
    std::shared_ptr<platform::IMediaConnection> connection;
    std::shared_ptr<platform::IRemoteSharedObject> object;
};
