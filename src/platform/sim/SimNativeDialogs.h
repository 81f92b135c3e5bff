#pragma once
#include "platform/INativeDialogs.h"
#include <QStringList>
#include <vector>

namespace platform {

class SimNativeDialog;

// Native dialogs that a test reads and closes. Each dialog the application makes leaves a record
// that outlives the dialog, so a test can still see how it ended after the application let go.
class SimNativeDialogs : public INativeDialogs {
public:
    struct Alert {
        int serial = 0;            // creation order, from 1
        bool actionSheet = false;
        AlertRequest request;
        bool shown = false;
        int showOrder = 0;         // the order shown, for the z-order
        bool closed = false;       // closed by an option or a cancel
        bool dismissed = false;    // dismiss() by the application
        bool released = false;     // the application destroyed it
        std::optional<int> reportedIndex;
        QString reportedText;
        SimNativeDialog* object = nullptr; // null once released
        bool isOpen() const { return shown && !closed && !dismissed && !released; }
        QStringList labels() const;        // the options' labels in order
    };
    struct Progress {
        QString title;
        DialogTheme theme = DialogTheme::Unset;
        bool cancelable = false;
        ProgressStyle style = ProgressStyle::Bar;
        bool shown = false;
        bool dismissed = false;
        bool released = false;
        QList<double> progress;    // every fraction set, in order
        QStringList messages;      // every message set, in order
        bool isOpen() const { return shown && !dismissed && !released; }
    };
    struct Indicator {
        DialogTheme theme = DialogTheme::Unset;
        bool shown = false;
        bool dismissed = false;
        bool released = false;
        bool isOpen() const { return shown && !dismissed && !released; }
    };
    using AlertRef = std::shared_ptr<Alert>;

    bool isSupported() const override { return m_supported; }
    std::unique_ptr<INativeDialog> createAlert(const AlertRequest& request) override;
    std::unique_ptr<INativeDialog> createActionSheet(const AlertRequest& request) override;
    std::unique_ptr<IProgressDialog> createProgress(const QString& title, DialogTheme theme, bool cancelable,
                                                    ProgressStyle style = ProgressStyle::Bar) override;
    std::unique_ptr<IActivityIndicator> createActivityIndicator(DialogTheme theme) override;

    // Every alert and action sheet made, in creation order.
    const std::vector<AlertRef>& all() const { return m_alerts; }
    // The alerts and action sheets on screen, bottom first (the last one is on top).
    std::vector<AlertRef> open() const;
    // The topmost open alert or action sheet; null when none.
    AlertRef top() const;
    // The open one with this title; null when none.
    AlertRef withTitle(const QString& title) const;
    // Closes an open dialog with the option at `position` (counted from 0 in the order added),
    // reporting that option's index and `text` (the field's initial text when not given, "" without
    // a field). False when the dialog is not open or there is no such option.
    bool choose(const AlertRef& dialog, int position, std::optional<QString> text = std::nullopt);
    // The same with the option of that label.
    bool choose(const AlertRef& dialog, const QString& label, std::optional<QString> text = std::nullopt);
    // Closes an open cancelable dialog without an option (back key, tap outside); false otherwise.
    bool cancel(const AlertRef& dialog);
    // Alerts and action sheets made so far.
    int createdCount() const { return int(m_alerts.size()); }
    // Those dismissed without ever being shown (the soft-keyboard trick).
    int dismissedWithoutShowCount() const;
    // The next `count` creations of any dialog return null.
    void failCreation(int count = 1) { m_failCreations = count; }
    // Without support every creation returns null.
    void setSupported(bool on) { m_supported = on; }
    // Every progress dialog and activity indicator made, in creation order.
    const std::vector<std::shared_ptr<Progress>>& progressDialogs() const { return m_progress; }
    const std::vector<std::shared_ptr<Indicator>>& indicators() const { return m_indicators; }
    // The activity indicators on screen now.
    int openIndicatorCount() const;

    // Called by the dialogs themselves.
    void noteShown(Alert& alert) { alert.showOrder = ++m_showCounter; }

private:
    bool mayCreate();
    std::unique_ptr<INativeDialog> makeAlert(const AlertRequest& request, bool actionSheet);
    bool close(const AlertRef& dialog, int index, const QString& text);

    bool m_supported = true;
    int m_failCreations = 0;
    int m_showCounter = 0;
    std::vector<AlertRef> m_alerts;
    std::vector<std::shared_ptr<Progress>> m_progress;
    std::vector<std::shared_ptr<Indicator>> m_indicators;
};

} // namespace platform
