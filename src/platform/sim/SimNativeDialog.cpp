/*
 * Forwards the application's show and dismiss calls to a shared record, which outlives the dialog.
 */
#include "SimNativeDialog.h"

namespace platform {

SimNativeDialog::SimNativeDialog(SimNativeDialogs& owner, std::shared_ptr<SimNativeDialogs::Alert> record)
    : m_owner(owner)
    , m_record(std::move(record))
{
    m_record->object = this;
}

SimNativeDialog::~SimNativeDialog()
{
    m_record->released = true;
    m_record->object = nullptr;
}

void SimNativeDialog::show()
{
    // A dialog is shown at most once, and one dismissed beforehand never appears or takes a place
    // in the show order.
    if (m_record->shown || m_record->closed || m_record->dismissed)
        return;
    m_record->shown = true;
    m_owner.noteShown(*m_record);
}

void SimNativeDialog::dismiss() { m_record->dismissed = true; }

} // namespace platform
