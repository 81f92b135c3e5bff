#include "RecordVideoView.h"
#include "VideoServerTable.h"
#include "core/AppSettings.h"
#include "core/GLOB.h"
#include "core/QUEMBOService.h"
#include "platform/Runtime.h"

void RecordVideoView::loadVideoUrl()
{
    GLOB::showBusy();
    platform::WebRequest request;
    // Always the built-in origin: the table names the media servers of every web server.
    request.url = AppSettings::origin() + VideoServerTable::path;
    // Two screens opened in one run each load once; each answer that matches overwrites.
    platform::rt().web().send(
        request,
        [](const platform::WebReply& reply) {
            GLOB::hideBusy();
            const auto table = VideoServerTable::parse(reply.body);
            if (!table)
                return;
            const auto bases = table->match(QUEMBOService::RED5_PATH);
            if (!bases)
                return;
            // A base that is not secure reads as missing, so that no video is fetched from it.
            auto secure = [](const QString& base) { return AppSettings::isAcceptableBase(base) ? base : QString(); };
            videoViewPath = secure(bases->videoViewPath);
            videoViewPathAlt = secure(bases->videoViewPathAlt);
        },
        [](const QString& error) {
            GLOB::hideBusy();
            GLOB::alert(QStringLiteral("ioErrorHandler: "), error);
        });
}

void RecordVideoView::reset()
{
    videoViewPath = QStringLiteral("");
    videoViewPathAlt = QStringLiteral("");
}
