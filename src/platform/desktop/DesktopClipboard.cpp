/*
 * Passes plain text to and from the desktop's clipboard through Qt; without an application object,
 * writes do nothing and reads give an empty string.
 */
#include "DesktopClipboard.h"
#include <QClipboard>
#include <QGuiApplication>

namespace platform {

void DesktopClipboard::clear()
{
    if (qGuiApp)
        QGuiApplication::clipboard()->clear();
}

void DesktopClipboard::setText(const QString& text)
{
    if (qGuiApp)
        QGuiApplication::clipboard()->setText(text);
}

QString DesktopClipboard::text() const { return qGuiApp ? QGuiApplication::clipboard()->text() : QString(); }

} // namespace platform
