#pragma once
#include "platform/INativeDialogs.h"
#include <QDialog>
#include <QLineEdit>
#include <QObject>
#include <QPointer>

namespace platform {

// An alert or an action sheet as our own dialog: title, message, an optional text field and one
// button per option in the order given (side by side for an alert, one under the other for an
// action sheet). It opens window-modal without blocking; closing it reports the option's index
// and the typed text once.
class DesktopAlert : public QObject, public INativeDialog {
    Q_OBJECT
public:
    enum class Layout { Alert, ActionSheet };

    DesktopAlert(const AlertRequest& request, Layout layout, QWidget* parent, const QPalette& palette);
    ~DesktopAlert() override;

    void show() override;
    void dismiss() override;

    QDialog* dialog() const { return m_dialog; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finish(int index);

    QList<DialogOption> m_options;
    bool m_cancelable;
    bool m_done = false;
    QPointer<QDialog> m_dialog;
    QPointer<QLineEdit> m_field;
};

} // namespace platform
