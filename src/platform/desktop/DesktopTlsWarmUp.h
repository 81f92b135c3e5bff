#pragma once
// Qt's TLS backend and OpenSSL take milliseconds to load and set up, and the first secure
// request on the event thread would wait for them: the start-up's first request comes before
// the first view is up. Begun on a thread of its own as the runtime is made, that work runs
// beside the building of the first view. Qt guards the setting up for use from any thread (its
// own HTTP thread takes it so); whoever asks while it runs waits only for what is left.
#include <thread>

namespace platform {

class DesktopTlsWarmUp {
public:
    DesktopTlsWarmUp();  // begins it
    ~DesktopTlsWarmUp(); // waits for it to end

    DesktopTlsWarmUp(const DesktopTlsWarmUp&) = delete;
    DesktopTlsWarmUp& operator=(const DesktopTlsWarmUp&) = delete;

private:
    std::thread m_thread;
};

} // namespace platform
