// libFuzzer target over what the web service controls: the bounded XML reader and every reader of
// the replies built on it (login, init, update document, activity list, video server table).
#include "core/BoundedXml.h"
#include "core/InitResponse.h"
#include "core/LoginResponse.h"
#include "core/ServiceReply.h"
#include "core/UpdateDocument.h"
#include "receiver/ActivityListResponse.h"
#include "receiver/VideoServerTable.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    QDomDocument document;
    if (BoundedXml::parse(body, &document))
        (void)BoundedXml::ownText(document.documentElement());
    (void)LoginResponse::parse(body);
    (void)InitResponse::parse(body);
    (void)UpdateDocument::parse(body);
    (void)ServiceReply::activityCount(body);
    (void)ActivityListResponse::parse(QString::fromUtf8(body));
    if (const auto table = VideoServerTable::parse(body))
        (void)table->match(QStringLiteral("rtmp://media.example/live"));
    return 0;
}
