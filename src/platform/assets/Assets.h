#pragma once

namespace platform {

// The embedded pictures, fonts, sounds, style sheet and strings live in one resource file of a
// static library; a static library's resources must be registered explicitly before first use.
void initAssets();

} // namespace platform
