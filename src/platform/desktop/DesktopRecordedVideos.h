#pragma once
#include "platform/IRecordedVideo.h"

namespace platform {

class IScheduler;
class ISoundOutput;
class IWebRequests;

// Makes recorded-video players on the desktop's web requests, clock and sound output.
class DesktopRecordedVideos : public IRecordedVideos {
public:
    DesktopRecordedVideos(IWebRequests& web, IScheduler& scheduler, ISoundOutput& sound);
    std::shared_ptr<IRecordedVideo> createPlayer() override;

private:
    IWebRequests& m_web;
    IScheduler& m_scheduler;
    ISoundOutput& m_sound;
};

} // namespace platform
