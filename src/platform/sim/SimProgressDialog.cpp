/*
 * Writes each call on the dialog into a shared record, which must not be null. Destruction sets a
 * flag of its own, so a record tells a released dialog from a dismissed one.
 */
#include "SimProgressDialog.h"

namespace platform {

SimProgressDialog::SimProgressDialog(std::shared_ptr<SimNativeDialogs::Progress> record)
    : m_record(std::move(record))
{
}

SimProgressDialog::~SimProgressDialog() { m_record->released = true; }

void SimProgressDialog::show() { m_record->shown = true; }

void SimProgressDialog::setProgress(double fraction) { m_record->progress << fraction; }

void SimProgressDialog::setMessage(const QString& message) { m_record->messages << message; }

void SimProgressDialog::dismiss() { m_record->dismissed = true; }

} // namespace platform
