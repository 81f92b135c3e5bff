/*
 * Declares the analytics implementation that writes to a journal it is handed and does not own.
 */
#pragma once
#include "platform/IAnalytics.h"

namespace platform {

class AnalyticsJournal;

// Analytics kept on the machine, in the analytics journal.
class DesktopAnalytics : public IAnalytics {
public:
    explicit DesktopAnalytics(AnalyticsJournal& journal);

    bool isAvailable() const override { return true; }
    void logEvent(const QString& name, const QList<QPair<QString, QString>>& params) override;
    void setCurrentScreen(const QString& name) override;
    void setUserProperty(const QString& name, const QString& value) override;
    void setUserId(const QString& id) override;

private:
    // Held by reference, so the journal must outlive this object.
    AnalyticsJournal& m_journal;
};

} // namespace platform
