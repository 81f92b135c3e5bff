/*
 * Creates dialogs for the application and lets a test inspect and close them through shared
 * records. Each creation passes the same gate, stores a record and returns an object tied to it.
 * Tests find open alerts by show order or title, then choose an option or cancel; both check that
 * the alert is open before they go through one closing step that records the result and fires the
 * dialog's signal.
 */
#include "SimNativeDialogs.h"
#include "SimActivityIndicator.h"
#include "SimNativeDialog.h"
#include "SimProgressDialog.h"
#include <algorithm>

namespace platform {

QStringList SimNativeDialogs::Alert::labels() const
{
    QStringList out;
    for (const auto& o : request.options)
        out << o.label;
    return out;
}

bool SimNativeDialogs::mayCreate()
{
    if (!m_supported)
        return false;
    // With a count of 2, the next two creations fail and the third succeeds. Creations refused for
    // lack of support don't use up the count.
    if (m_failCreations > 0) {
        --m_failCreations;
        return false;
    }
    return true;
}

std::unique_ptr<INativeDialog> SimNativeDialogs::makeAlert(const AlertRequest& request, bool actionSheet)
{
    if (!mayCreate())
        return nullptr;
    auto record = std::make_shared<Alert>();
    record->serial = int(m_alerts.size()) + 1;
    record->actionSheet = actionSheet;
    record->request = request;
    m_alerts.push_back(record);
    return std::make_unique<SimNativeDialog>(*this, record);
}

std::unique_ptr<INativeDialog> SimNativeDialogs::createAlert(const AlertRequest& request) { return makeAlert(request, false); }

std::unique_ptr<INativeDialog> SimNativeDialogs::createActionSheet(const AlertRequest& request) { return makeAlert(request, true); }

std::unique_ptr<IProgressDialog> SimNativeDialogs::createProgress(const QString& title, DialogTheme theme, bool cancelable,
                                                                   ProgressStyle style)
{
    if (!mayCreate())
        return nullptr;
    auto record = std::make_shared<Progress>();
    record->title = title;
    record->theme = theme;
    record->cancelable = cancelable;
    record->style = style;
    m_progress.push_back(record);
    return std::make_unique<SimProgressDialog>(record);
}

std::unique_ptr<IActivityIndicator> SimNativeDialogs::createActivityIndicator(DialogTheme theme)
{
    if (!mayCreate())
        return nullptr;
    auto record = std::make_shared<Indicator>();
    record->theme = theme;
    m_indicators.push_back(record);
    return std::make_unique<SimActivityIndicator>(record);
}

std::vector<SimNativeDialogs::AlertRef> SimNativeDialogs::open() const
{
    std::vector<AlertRef> out;
    for (const auto& a : m_alerts)
        if (a->isOpen())
            out.push_back(a);
    // Records are stored in creation order, which can differ from the stacking order: if A is made
    // first but shown after B, the result is B, A and A is on top.
    std::sort(out.begin(), out.end(), [](const AlertRef& x, const AlertRef& y) { return x->showOrder < y->showOrder; });
    return out;
}

SimNativeDialogs::AlertRef SimNativeDialogs::top() const
{
    const auto list = open();
    return list.empty() ? nullptr : list.back();
}

SimNativeDialogs::AlertRef SimNativeDialogs::withTitle(const QString& title) const
{
    // When several open dialogs share the title, the bottom one, shown first, is returned.
    for (const auto& a : open())
        if (a->request.title == title)
            return a;
    return nullptr;
}

bool SimNativeDialogs::close(const AlertRef& dialog, int index, const QString& text)
{
    // Callers must have checked that the dialog is open, which also guarantees that its object
    // still exists. The record is completed before the signal fires, so a handler that tries to
    // choose or cancel again gets false, and one that destroys the dialog loses no result.
    dialog->closed = true;
    dialog->reportedIndex = index;
    dialog->reportedText = text;
    // The application may destroy the dialog from inside its own closed handler; the signal keeps
    // its listeners alive for the call and nothing here touches the object afterwards.
    dialog->object->closed.fire(index, text);
    return true;
}

bool SimNativeDialogs::choose(const AlertRef& dialog, int position, std::optional<QString> text)
{
    if (!dialog || !dialog->isOpen() || position < 0 || position >= dialog->request.options.size())
        return false;
    QString typed;
    // Text given for a dialog without a field is dropped and reported as empty.
    if (dialog->request.field)
        typed = text ? *text : dialog->request.field->initial;
    // The index reported comes from the option list through optionIndex, so it need not equal the
    // position the test chose.
    return close(dialog, optionIndex(dialog->request.options, position), typed);
}

bool SimNativeDialogs::choose(const AlertRef& dialog, const QString& label, std::optional<QString> text)
{
    if (!dialog)
        return false;
    // An unknown label gives position -1, which the other overload rejects; of two equal labels
    // the first is taken.
    return choose(dialog, int(dialog->labels().indexOf(label)), std::move(text));
}

bool SimNativeDialogs::cancel(const AlertRef& dialog)
{
    if (!dialog || !dialog->isOpen() || !dialog->request.cancelable)
        return false;
    return close(dialog, cancelIndex(dialog->request.options), QString());
}

int SimNativeDialogs::dismissedWithoutShowCount() const
{
    return int(std::count_if(m_alerts.begin(), m_alerts.end(), [](const AlertRef& a) { return a->dismissed && !a->shown; }));
}

int SimNativeDialogs::openIndicatorCount() const
{
    return int(std::count_if(m_indicators.begin(), m_indicators.end(), [](const auto& i) { return i->isOpen(); }));
}

} // namespace platform
