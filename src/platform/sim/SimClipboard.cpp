/*
 * Clearing empties the current text but leaves the history alone.
 */
#include "SimClipboard.h"

namespace platform {

void SimClipboard::clear()
{
    m_text.clear();
    ++m_clears;
}

void SimClipboard::setText(const QString& text)
{
    m_text = text;
    m_history << text;
}

} // namespace platform
