// Puts the receiver's static services back to their start values between tests.
#include "ResetStatics.h"
#include "receiver/ImageDownload.h"
#include "receiver/ReceiverConnect.h"
#include "receiver/RecordVideoView.h"

namespace {
const bool registered = registerStaticReset([] {
    ReceiverConnect::reset();
    ImageDownload::reset();
    RecordVideoView::reset();
});
} // namespace
