#include "DesktopTls.h"
#include <QFile>
#include <QSslCertificate>

namespace platform {

std::optional<QSslConfiguration> desktopTlsConfiguration()
{
    const QString path = qEnvironmentVariable("TAVRIX_CA_FILE");
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QSslCertificate> extra = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    if (extra.isEmpty())
        return std::nullopt;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Setting certificates stops the on-demand loading of the system's roots, so they are named
    // here explicitly next to the extra ones.
    configuration.setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
    return configuration;
}

} // namespace platform
