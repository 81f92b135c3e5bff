#include "DesktopTlsWarmUp.h"
#include <QSslConfiguration>

namespace platform {

// The first request's configuration is the default one: taking it loads the backend, the
// library, its random source and its ciphers, as the request would.
DesktopTlsWarmUp::DesktopTlsWarmUp()
    : m_thread([] { QSslConfiguration::defaultConfiguration(); })
{
}

DesktopTlsWarmUp::~DesktopTlsWarmUp()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace platform
