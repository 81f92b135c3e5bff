#include "DesktopTls.h"
#include <QFile>
#include <QSslCertificate>
#include <cstdio>

namespace platform {

std::optional<QSslConfiguration> desktopTlsConfiguration()
{
    const QString path = qEnvironmentVariable("TAVRIX_CA_FILE");
    if (path.isEmpty())
        return std::nullopt;
    // Said at start, or a test service that is not trusted would look like one that is down;
    // once for a file, although every secure link asks.
    static QString said;
    auto complain = [&path](const char* what) {
        if (said != path)
            std::fprintf(stderr, "tavrix: the extra certificate file (TAVRIX_CA_FILE or --ca-file) %s; only the "
                                 "system's certificates are trusted\n", what);
        said = path;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        complain("cannot be read");
        return std::nullopt;
    }
    const QByteArray pem = file.readAll();
    // The system's roots take some megabytes once read: the web requests and the media links
    // share one list for as long as the extra file says the same.
    static QByteArray lastPem;
    static std::optional<QSslConfiguration> last;
    if (last && pem == lastPem)
        return last;
    const QList<QSslCertificate> extra = QSslCertificate::fromData(pem, QSsl::Pem);
    if (extra.isEmpty()) {
        complain("holds no PEM certificate");
        return std::nullopt;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Setting certificates stops the on-demand loading of the system's roots, so they are named
    // here explicitly next to the extra ones.
    configuration.setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
    lastPem = pem;
    last = configuration;
    return configuration;
}

} // namespace platform
