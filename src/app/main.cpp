// Installs the desktop runtime and starts the application.
#include "account/AccountHooks.h"
#include "core/AppSettings.h"
#include "core/GLOB.h"
#include "core/Tavrix.h"
#include "platform/desktop/DesktopRuntime.h"
#include "platform/desktop/DesktopStage.h"
#include "popups/PopUpOpeners.h"
#include "receiver/ReceiverHooks.h"
#include "station/StationHooks.h"
#include <QApplication>
#include <cstdio>

namespace {

void usage()
{
    std::fputs("usage: tavrix [--origin=URL] [--website=URL] [--support-email=ADDRESS]\n"
               "              [--push-app-id=UUID] [--mail-secret=TEXT] [--closing-line=TEXT]\n"
               "              [--ca-file=PATH] [--test-camera] [--quit-after-first-view]\n"
               "The environment variables TAVRIX_ORIGIN, TAVRIX_WEBSITE, TAVRIX_SUPPORT_EMAIL,\n"
               "TAVRIX_PUSH_APP_ID, TAVRIX_MAIL_SECRET, TAVRIX_CLOSING_LINE, TAVRIX_CA_FILE and\n"
               "TAVRIX_TEST_CAMERA=1 set the same; an option wins.\n",
               stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavrix"));
    QApplication::setOrganizationName(QStringLiteral("tavrix"));

    // Before the runtime exists: its web requests read the extra certificate file's variable.
    const QStringList rest = AppSettings::load(QApplication::arguments());
    bool quitAfterFirstView = false;
    for (qsizetype i = 1; i < rest.size(); ++i) {
        const QString& arg = rest[i];
        if (arg == QLatin1String("--quit-after-first-view")) {
            quitAfterFirstView = true;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            usage();
            return 0;
        } else {
            // Only the option's name: its value could be anything.
            std::fprintf(stderr, "tavrix: unknown option %s ignored\n", qPrintable(arg.section(QLatin1Char('='), 0, 0)));
        }
    }

    // What the lower libraries open from the ones above them.
    PopUpOpeners::install();
    StationHooks::install();
    ReceiverHooks::install();
    AccountHooks::install();

    int rc = 0;
    {
        platform::DesktopRuntime runtime;
        platform::install(&runtime);
        {
            Tavrix tavrix;
            if (quitAfterFirstView) {
                QObject::connect(&tavrix, &Tavrix::firstViewShown, &app, [&app] {
                    std::fputs("tavrix: first view shown\n", stdout);
                    std::fflush(stdout);
                    // exit, not quit: a quit is refused while a message dialog is open, and the
                    // service's first answer may already have opened one.
                    QMetaObject::invokeMethod(&app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
                });
            }
            tavrix.start();
            // From now on the stage is the application's window, not the screen.
            runtime.desktopStage().setWindow(tavrix.window());
            rc = QApplication::exec();
        }
        GLOB::reset();
        platform::install(nullptr);
    }
    return rc;
}
