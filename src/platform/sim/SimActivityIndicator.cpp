/*
 * Turns the indicator's calls and its destruction into flags on a shared record, which can outlive
 * it.
 */
#include "SimActivityIndicator.h"

namespace platform {

SimActivityIndicator::SimActivityIndicator(std::shared_ptr<SimNativeDialogs::Indicator> record)
    : m_record(std::move(record))
{
}

SimActivityIndicator::~SimActivityIndicator() { m_record->released = true; }

void SimActivityIndicator::show()
{
    m_record->shown = true;
    m_record->dismissed = false;
}

// Leaves shown set, so a record can be both shown and dismissed.
void SimActivityIndicator::dismiss() { m_record->dismissed = true; }

} // namespace platform
