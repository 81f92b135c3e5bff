/*
 * Plain-text access to the desktop's clipboard, with no state of its own.
 */
#pragma once
#include "platform/IClipboard.h"

namespace platform {

class DesktopClipboard : public IClipboard {
public:
    void clear() override;
    void setText(const QString& text) override;
    QString text() const override;
};

} // namespace platform
