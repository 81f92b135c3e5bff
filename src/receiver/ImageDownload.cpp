/*
 * Takes a picture from the web into the device's gallery through a chain of callbacks.
 * photoLibraryPermission checks the authorisation and asks the user, saveImage loads the picture
 * and hands it to the gallery, and saved or failed ends the run. The steps share one static state,
 * so they do not depend on the view that started them. Each run carries a generation number, and a
 * report whose number is no longer current is dropped.
 */
#include "ImageDownload.h"
#include "ActivitiesView.h"
#include "core/AppSettings.h"
#include "core/GLOB.h"
#include "platform/Runtime.h"
#include "platform/ui/Navigator.h"

ImageDownload::State& ImageDownload::state()
{
    static State s;
    return s;
}

void ImageDownload::reset()
{
    State& s = state();
    if (s.load && platform::installed())
        platform::rt().pictures().cancel(*s.load);
    // The number goes on rather than back to 0. Otherwise the next save could get the number of an
    // earlier one, and a late report of that one would be taken for its own.
    const unsigned generation = s.generation + 1;
    s = State{};
    s.generation = generation;
    for (QString* text : {&imageDownloadUrl, &imageName, &imageDownloadText01, &imageDownloadText02,
                          &imageDownloadText03})
        *text = QString();
}

// Characters outside the list are dropped, not replaced: a/..b.png loses the slash and the second
// dot and becomes a.b.png.
QString ImageDownload::safeFileName(const QString& name)
{
    QString safe;
    for (const QChar c : name) {
        const bool allowed = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.')
            || c == QLatin1Char('_') || c == QLatin1Char('-');
        // A run of dots becomes one: ".." is no part of a plain file name.
        if (allowed && !(c == QLatin1Char('.') && safe.endsWith(QLatin1Char('.'))))
            safe.append(c);
    }
    // An empty link makes the name .png; without its dot only png is left, and the fallback name
    // is returned.
    while (safe.startsWith(QLatin1Char('.')))
        safe.remove(0, 1);
    // Nothing but the ending left: no name of its own.
    if (safe.isEmpty() || safe.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0)
        return fallbackFileName;
    return safe;
}

void ImageDownload::photoLibraryPermission()
{
    auto& gallery = platform::rt().gallery();
    if (!gallery.isAvailable())
        return;
    switch (gallery.status()) {
    case platform::GalleryAuthorisation::NotDetermined:
    case platform::GalleryAuthorisation::ShouldExplain:
    case platform::GalleryAuthorisation::Denied:
    case platform::GalleryAuthorisation::Unknown:
        // Not awaited: the next tap on the save button starts again.
        gallery.requestAuthorisation();
        return;
    // Unlike the states above, this one asks for nothing and ends the save without a message.
    case platform::GalleryAuthorisation::Restricted:
        return;
    case platform::GalleryAuthorisation::Authorised:
        break;
    }

    platform::AlertRequest request;
    request.title = QStringLiteral("INFO");
    request.message = imageDownloadText01;
    request.theme = platform::DialogTheme::DeviceLight;
    request.options = {{imageDownloadText02, platform::OptionStyle::Cancel, -1},
                    {QStringLiteral("OK"), platform::OptionStyle::Positive, 0}};
    State& s = state();
    s.confirmation = platform::rt().dialogs().createAlert(request);
    if (!s.confirmation)
        return;
    // Only OK, with index 0, goes on to the download. The texts, address and name stay in the
    // static fields until then, so saveImage reads them as they are when the dialog closes.
    s.confirmation->closed.connect([](int index, const QString&) {
        state().confirmation.reset();
        if (index == 0)
            saveImage();
    });
    s.confirmation->show();
}

void ImageDownload::saveImage()
{
    State& s = state();
    auto& runtime = platform::rt();
    // A save replaced by this one may still have its indicator up; it goes before the new one
    // takes its place.
    dismissIndicator();
    s.indicator = runtime.dialogs().createActivityIndicator(platform::DialogTheme::DeviceLight);
    if (s.indicator)
        s.indicator->show();

    if (s.load)
        runtime.pictures().cancel(*s.load);
    // Cancelling stops only a load. An earlier save may already be with the gallery, and the
    // raised number turns its report away.
    const unsigned generation = ++s.generation;
    // Fixed now and copied into the callback, because imageName is shared and another tap on the
    // save button may rewrite it during the download.
    const QString fileName = safeFileName(imageName);
    // The check comes after the indicator is shown, so a refused address ends through failed,
    // which takes the indicator down again.
    if (!AppSettings::isAcceptableLink(imageDownloadUrl)) {
        failed(generation);
        return;
    }
    s.load = runtime.pictures().load(
        imageDownloadUrl,
        [generation, fileName](const QImage& picture) {
            if (generation != state().generation)
                return;
            state().load.reset();
            state().picture = picture;
            // PNG whatever the web service sent.
            platform::rt().gallery().savePng(
                picture, fileName, [generation] { saved(generation); },
                [generation](const QString&) { failed(generation); });
        },
        [generation](const QString&) {
            if (generation != state().generation)
                return;
            // Nothing else would ever take the indicator down.
            state().load.reset();
            failed(generation);
        });
}

void ImageDownload::saved(unsigned generation)
{
    State& s = state();
    if (generation != s.generation)
        return;
    dismissIndicator();
    platform::AlertRequest request;
    request.title = QStringLiteral("INFO");
    request.message = imageDownloadText03;
    request.theme = platform::DialogTheme::DeviceLight;
    request.options = {{QStringLiteral("OK"), platform::OptionStyle::Positive, 0}};
    s.success = platform::rt().dialogs().createAlert(request);
    if (!s.success) {
        // Without a dialog no closed report would come, so the closing step is taken directly.
        successClosed();
        return;
    }
    s.success->closed.connect([](int, const QString&) { successClosed(); });
    s.success->show();
}

void ImageDownload::successClosed()
{
    State& s = state();
    s.picture = QImage();
    // Reports still to come from this save are no longer listened to.
    ++s.generation;
    // A fresh activities screen is pushed once the success message is closed; without a navigator
    // this step is left out.
    if (GLOB::navig)
        GLOB::navig->pushView(new ActivitiesView());
    s.success.reset();
}

void ImageDownload::failed(unsigned generation)
{
    State& s = state();
    // A late failure of a replaced save must not take down the indicator of the newer one or clear
    // its picture.
    if (generation != s.generation)
        return;
    dismissIndicator();
    s.picture = QImage();
}

void ImageDownload::dismissIndicator()
{
    State& s = state();
    if (s.indicator) {
        s.indicator->dismiss();
        s.indicator.reset();
    }
}
