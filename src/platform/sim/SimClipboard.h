#pragma once
#include "platform/IClipboard.h"
#include <QStringList>

namespace platform {

// The system clipboard, with a record of what was put on it.
class SimClipboard : public IClipboard {
public:
    void clear() override;
    void setText(const QString& text) override;
    QString text() const override { return m_text; }

    // Every text set, in order.
    const QStringList& history() const { return m_history; }
    int clearCount() const { return m_clears; }

private:
    QString m_text;
    QStringList m_history;
    int m_clears = 0;
};

} // namespace platform
