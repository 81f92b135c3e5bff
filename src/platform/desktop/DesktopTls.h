#pragma once
// The TLS settings of every secure link of the desktop runtime, web requests and media alike:
// Qt's verification with the system's roots, plus the certificates of the file named by
// TAVRIX_CA_FILE when it is set (a local test service).
#include <QSslConfiguration>
#include <optional>

namespace platform {

// No value when no extra certificate is asked for or none could be read: Qt's defaults then.
std::optional<QSslConfiguration> desktopTlsConfiguration();

} // namespace platform
