#pragma once
// The platform's native dialogs: alerts with options, action sheets, a progress dialog and an
// activity indicator.
#include "Signal.h"
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace platform {

enum class DialogTheme { Unset, DeviceDefault, DeviceLight };
enum class OptionStyle { Default, Positive, Cancel, Neutral, Destructive };
enum class KeyboardKind { Default, EmailAddress, NumberPad };
// A bar that fills with the progress, or a spinner beside the message that only says "busy".
enum class ProgressStyle { Bar, Spinner };

struct DialogOption {
    QString label;
    OptionStyle style = OptionStyle::Default;
    std::optional<int> index; // without one, the option reports its position counted from 1
};

struct DialogTextField {
    QString placeholder;
    KeyboardKind keyboard = KeyboardKind::Default;
    bool hideText = true;
    QString initial;
};

struct AlertRequest {
    QString title;
    QString message;
    DialogTheme theme = DialogTheme::Unset;
    bool cancelable = true;
    QList<DialogOption> options;
    std::optional<DialogTextField> field;
};

// The index an option reports: its own, else its position from 1.
inline int optionIndex(const QList<DialogOption>& options, int position)
{
    const auto& o = options.at(position);
    return o.index ? *o.index : position + 1;
}

// A cancelable dialog closed without an option reports its cancel-style option's index, else -1.
inline int cancelIndex(const QList<DialogOption>& options)
{
    for (int i = 0; i < options.size(); ++i)
        if (options.at(i).style == OptionStyle::Cancel)
            return optionIndex(options, i);
    return -1;
}

class INativeDialog {
public:
    virtual ~INativeDialog() = default; // releases it; closes it silently when still open
    virtual void show() = 0;
    virtual void dismiss() = 0; // closes without reporting; allowed without show()
    // index of the chosen option; the typed text ("" without a field)
    Signal<int, QString> closed;
};

class IProgressDialog {
public:
    virtual ~IProgressDialog() = default;
    virtual void show() = 0;
    virtual void setProgress(double fraction) = 0; // 0..1
    virtual void setMessage(const QString& message) = 0;
    virtual void dismiss() = 0;
};

class IActivityIndicator {
public:
    virtual ~IActivityIndicator() = default;
    virtual void show() = 0;
    virtual void dismiss() = 0;
};

class INativeDialogs {
public:
    virtual ~INativeDialogs() = default;
    virtual bool isSupported() const = 0;
    // Null when unsupported or when the dialog cannot be made.
    virtual std::unique_ptr<INativeDialog> createAlert(const AlertRequest& request) = 0;
    virtual std::unique_ptr<INativeDialog> createActionSheet(const AlertRequest& request) = 0;
    virtual std::unique_ptr<IProgressDialog> createProgress(const QString& title, DialogTheme theme,
                                                            bool cancelable,
                                                            ProgressStyle style = ProgressStyle::Bar) = 0;
    virtual std::unique_ptr<IActivityIndicator> createActivityIndicator(DialogTheme theme) = 0;
};

} // namespace platform
