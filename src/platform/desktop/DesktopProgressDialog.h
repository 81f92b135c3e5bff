#pragma once
#include "platform/INativeDialogs.h"
#include <QDialog>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QProgressBar>

namespace platform {

// A window-modal progress dialog: title, message and a bar, or a spinner beside them. A cancelable one may be closed by
// the user; it reports nothing, as there is no one to tell.
class DesktopProgressDialog : public QObject, public IProgressDialog {
    Q_OBJECT
public:
    DesktopProgressDialog(const QString& title, bool cancelable, QWidget* parent, const QPalette& palette,
                          ProgressStyle style = ProgressStyle::Bar);
    ~DesktopProgressDialog() override;

    void show() override;
    void setProgress(double fraction) override;
    void setMessage(const QString& message) override;
    void dismiss() override;

    QDialog* dialog() const { return m_dialog; }
    int progressPermille() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_cancelable;
    QPointer<QDialog> m_dialog;
    QPointer<QLabel> m_message;
    QPointer<QProgressBar> m_bar;
};

} // namespace platform
