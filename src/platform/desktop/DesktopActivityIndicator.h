#pragma once
#include "platform/INativeDialogs.h"
#include <QPointer>
#include <QWidget>

namespace platform {

// A small frameless busy bar over the middle of the application's window.
class DesktopActivityIndicator : public IActivityIndicator {
public:
    DesktopActivityIndicator(QWidget* parent, const QPalette& palette);
    ~DesktopActivityIndicator() override;

    void show() override;
    void dismiss() override;

    QWidget* widget() const { return m_widget; }

private:
    QPointer<QWidget> m_parent;
    QPointer<QWidget> m_widget;
};

} // namespace platform
