#pragma once
// Saves the snapshot open on the activities screen into the device's photo gallery: checks the
// gallery's authorisation, asks the user, downloads the picture and hands it over as PNG.
// Static state; one save at a time.
#include "platform/IPictures.h"
#include <QImage>
#include <QString>
#include <memory>
#include <optional>

namespace platform {
class INativeDialog;
class IActivityIndicator;
}

class ImageDownload {
public:
    ImageDownload() = delete;

    // Set by the activities screen before every call.
    static inline QString imageDownloadUrl;
    static inline QString imageName;
    static inline QString imageDownloadText01;
    static inline QString imageDownloadText02;
    static inline QString imageDownloadText03;

    // The save button of an open picture, once the storage permission is granted.
    static void photoLibraryPermission();
    // Downloads and saves at once; only the confirmation calls it.
    static void saveImage();

    // A gallery file name of letters, digits, ".", "_" and "-" only, with no run of dots, never
    // hidden or empty.
    static QString safeFileName(const QString& name);
    static inline const QString fallbackFileName = QStringLiteral("snapshot.png");

    // Back to the start values; drops dialogs, the indicator and a load under way (tests).
    static void reset();

private:
    struct State {
        std::optional<platform::PictureLoadId> load;
        QImage picture;
        std::unique_ptr<platform::IActivityIndicator> indicator;
        std::unique_ptr<platform::INativeDialog> confirmation;
        std::unique_ptr<platform::INativeDialog> success;
        // Raised for every save, so that the reports of a replaced one are not taken.
        unsigned generation = 0;
    };
    static State& state();

    static void saved(unsigned generation);
    static void failed(unsigned generation);
    static void dismissIndicator();
    static void successClosed();
};
