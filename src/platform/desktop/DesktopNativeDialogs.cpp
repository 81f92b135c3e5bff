/*
 * Makes alerts, action sheets, progress dialogs and activity indicators as Qt widgets over the
 * stage's window. Each create method first asks isSupported() and returns null if widgets cannot
 * be made, so callers must be ready for null. The theme is turned into a palette by paletteFor()
 * and passed to the widget when it is made. An alert and an action sheet are the same class with a
 * different layout.
 */
#include "DesktopNativeDialogs.h"
#include "DesktopActivityIndicator.h"
#include "DesktopAlert.h"
#include "DesktopProgressDialog.h"
#include "DesktopStage.h"
#include <QApplication>
#include <QPalette>

namespace platform {

DesktopNativeDialogs::DesktopNativeDialogs(DesktopStage& stage)
    : m_stage(stage)
{
}

bool DesktopNativeDialogs::isSupported() const
{
    // The cast gives null both for a bare QGuiApplication and when there is no application object
    // yet. Making a QWidget in either case would abort the process.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

QPalette DesktopNativeDialogs::paletteFor(DialogTheme theme)
{
    // The application's palette is read at the time of the call, so a dialog takes the colours in
    // force when it is made.
    if (theme != DialogTheme::DeviceLight)
        return QApplication::palette();
    // Setting a colour without naming a group covers active, inactive and disabled widgets alike,
    // so disabled text has the same colour here as enabled text.
    QPalette light;
    light.setColor(QPalette::Window, QColor(0xf7, 0xf7, 0xf7));
    light.setColor(QPalette::WindowText, QColor(0x21, 0x21, 0x21));
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::AlternateBase, QColor(0xee, 0xee, 0xee));
    light.setColor(QPalette::Text, QColor(0x21, 0x21, 0x21));
    light.setColor(QPalette::PlaceholderText, QColor(0x75, 0x75, 0x75));
    light.setColor(QPalette::Button, QColor(0xe8, 0xe8, 0xe8));
    light.setColor(QPalette::ButtonText, QColor(0x21, 0x21, 0x21));
    light.setColor(QPalette::Highlight, QColor(0x19, 0x76, 0xd2));
    light.setColor(QPalette::HighlightedText, Qt::white);
    return light;
}

std::unique_ptr<INativeDialog> DesktopNativeDialogs::createAlert(const AlertRequest& request)
{
    if (!isSupported())
        return nullptr;
    return std::make_unique<DesktopAlert>(request, DesktopAlert::Layout::Alert, m_stage.window(), paletteFor(request.theme));
}

std::unique_ptr<INativeDialog> DesktopNativeDialogs::createActionSheet(const AlertRequest& request)
{
    if (!isSupported())
        return nullptr;
    return std::make_unique<DesktopAlert>(request, DesktopAlert::Layout::ActionSheet, m_stage.window(),
                                          paletteFor(request.theme));
}

std::unique_ptr<IProgressDialog> DesktopNativeDialogs::createProgress(const QString& title, DialogTheme theme,
                                                                       bool cancelable, ProgressStyle style)
{
    if (!isSupported())
        return nullptr;
    return std::make_unique<DesktopProgressDialog>(title, cancelable, m_stage.window(), paletteFor(theme), style);
}

std::unique_ptr<IActivityIndicator> DesktopNativeDialogs::createActivityIndicator(DialogTheme theme)
{
    if (!isSupported())
        return nullptr;
    return std::make_unique<DesktopActivityIndicator>(m_stage.window(), paletteFor(theme));
}

} // namespace platform
